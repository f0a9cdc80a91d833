// The protocol trace against the simulated controller, in virtual time: the
// frames of a connect and of one setting change, in order and named; a reply
// cut short, a silent controller and a reply to another request each appear
// as what they are; the trace records from its switch on to its switch off.
#include <gtest/gtest.h>

#include "sim_session.h"

namespace tavu {
namespace {

class TraceSession : public testing::SimSession {
 protected:
  struct Seen {
    TraceKind kind;
    std::string name;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend void PrintTo(const Seen& s, std::ostream* os) {
      *os << TraceDirection(s.kind) << " " << s.name;
    }
  };
  // The trace as (direction, name), repeated poll exchanges folded into one.
  std::vector<Seen> Folded() const {
    const auto& trace = tool->trace();
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < trace.size(); ++i) {
      Seen s{trace.at(i).kind, trace.Name(i, tool->texts())};
      const bool poll = s.name == Row(lang_row::kTracePoll);
      if (poll && seen.size() >= 2 && seen[seen.size() - 2] == s) continue;  // the same exchange again
      if (poll && !seen.empty() && seen.back() == s) continue;
      seen.push_back(s);
    }
    return seen;
  }
  std::string Row(std::size_t row) const { return tool->texts().Text(row); }
  // The kinds of the entries from `from` on.
  std::vector<TraceKind> Kinds(std::size_t from = 0) const {
    std::vector<TraceKind> kinds;
    for (std::size_t i = from; i < tool->trace().size(); ++i) kinds.push_back(tool->trace().at(i).kind);
    return kinds;
  }
  void Fault(const char* name) { ASSERT_TRUE(sim::ParseFault(name, controller->options())) << name; }
  bool Dropped() { return vp.scheduler.advanceUntil([&] { return tool->link().LinkState().empty(); }, 60000); }
};

TEST_F(TraceSession, AConnectAndOneSettingChangeAppearInOrderWithTheirNames) {
  // The trace is attached before the connect, as an open trace window does.
  Connect("5.9.11", sim::EngineFault::None, false);
  // The first tool exists only now: switch the trace on and connect again so the greeting is seen.
  tool->Podglad1Click();
  tool->session().rozlacz1Click();
  tool->session().polaczClick();
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
  Settle();
  tool->model().Sel_cyl.index = 4;
  tool->commands().Sel_cylChange();
  Settle();
  // Two polls after the change.
  vp.scheduler.advance(600);

  using D = TraceKind;
  const std::vector<Seen> expected{
      {D::On, Row(lang_row::kTraceOn)},
      {D::Out, Row(lang_row::kTraceGreeting)},     {D::In, Row(lang_row::kTraceGreeting)},
      {D::Out, Row(lang_row::kTraceServiceWrite)}, {D::In, Row(lang_row::kTraceServiceWrite)},  // the connect stamp
      {D::Out, "Sel_cyl"},                         {D::In, "Sel_cyl"},
      {D::Out, Row(lang_row::kTracePoll)},         {D::In, Row(lang_row::kTracePoll)},
  };
  const auto seen = Folded();
  EXPECT_EQ(seen, expected);

  // The setting's frame carries its bytes: 0xAA, the code, the value, the checksum.
  const auto& trace = tool->trace();
  bool found = false;
  for (std::size_t i = 0; i < trace.size(); ++i)
    if (trace.Name(i, tool->texts()) == "Sel_cyl" && trace.at(i).kind == D::Out) {
      EXPECT_EQ(HexBytes(trace.at(i).bytes), "AA 1B 05 CA");
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(TraceSession, ATraceSwitchedOffRecordsNothingUntilSwitchedOnAgainAndMarksTheGap) {
  Connect();
  tool->model().Sel_cyl.index = 4;
  tool->commands().Sel_cylChange();
  Settle();
  EXPECT_EQ(tool->trace().size(), 0u);
  EXPECT_EQ(tool->link().frameObserver(), nullptr);

  tool->Podglad1Click();
  vp.scheduler.advance(1000);
  tool->model().Podglad_rejestruj.checked = false;
  tool->Podglad_rejestrujClick();
  const std::size_t atOff = tool->trace().size();
  vp.scheduler.advance(5000);
  EXPECT_EQ(tool->trace().size(), atOff);
  tool->Podglad1Click();  // the menu again switches it back on
  vp.scheduler.advance(1000);
  const auto kinds = Kinds();
  EXPECT_EQ(kinds.front(), TraceKind::On);
  EXPECT_EQ(kinds[atOff - 1], TraceKind::Off);
  EXPECT_EQ(kinds[atOff], TraceKind::On);
  EXPECT_GT(kinds.size(), atOff + 2);
}

TEST_F(TraceSession, ARepliesCutShortASilentControllerAndAWrongEchoEachAppearAsWhatTheyAre) {
  using K = TraceKind;
  {
    SCOPED_TRACE("truncated");
    Connect();
    tool->Podglad1Click();
    Fault("truncated");
    ASSERT_TRUE(Dropped());
    const auto& trace = tool->trace();
    const auto kinds = Kinds();
    ASSERT_GE(kinds.size(), 4u);
    // The poll, the bytes of its reply that came, the time-out, the drop.
    EXPECT_EQ(std::vector<K>(kinds.end() - 4, kinds.end()), (std::vector<K>{K::Out, K::Partial, K::TimeOut, K::Drop}));
    const Bytes& partial = trace.at(trace.size() - 3).bytes;
    ASSERT_GT(partial.size(), 3u);
    EXPECT_EQ(partial[3], 0x55);
    EXPECT_LT(partial.size(), static_cast<std::size_t>(partial[1] << 8 | partial[2]));  // fewer than it announced
  }
  {
    SCOPED_TRACE("silence");
    Connect();
    tool->session().rozlacz1Click();
    Fault("silence");
    tool->Podglad1Click();
    const std::size_t from = tool->trace().size();
    tool->session().polaczClick();
    ASSERT_TRUE(Dropped());
    const auto kinds = Kinds(from);
    // Greeting, time-out, retry ... until the attempts run out and the link drops; nothing came in.
    ASSERT_GE(kinds.size(), 5u);
    EXPECT_EQ(std::vector<K>(kinds.begin(), kinds.begin() + 4), (std::vector<K>{K::Out, K::TimeOut, K::Retry, K::Out}));
    EXPECT_EQ(kinds.back(), K::Drop);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), K::In) + std::count(kinds.begin(), kinds.end(), K::Partial), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), K::Retry), std::count(kinds.begin(), kinds.end(), K::Out) - 1);
  }
  {
    SCOPED_TRACE("wrong-echo");
    Connect();
    tool->Podglad1Click();
    Fault("wrong-echo");
    const std::size_t from = tool->trace().size();
    tool->model().Sel_cyl.index = 4;
    tool->commands().Sel_cylChange();
    ASSERT_TRUE(Dropped());
    const auto& trace = tool->trace();
    std::size_t requeued = 0;
    for (std::size_t i = from; i < trace.size(); ++i) {
      if (trace.at(i).kind != K::Requeue) continue;
      ++requeued;
      // Sel_cyl went out, a reply echoing another code came in, Sel_cyl is queued again.
      EXPECT_EQ(trace.Name(i, tool->texts()), Row(lang_row::kTraceRequeue) + ": Sel_cyl");
      ASSERT_EQ(trace.at(i - 1).kind, K::In);
      EXPECT_NE(trace.at(i - 1).bytes[3], 0x1B);
      EXPECT_EQ(trace.at(i).bytes[1], 0x1B);
    }
    EXPECT_GE(requeued, 2u);
    EXPECT_EQ(Kinds().back(), K::Drop);
  }
}

}  // namespace
}  // namespace tavu
