// The protocol trace against the simulated controller, in virtual time: the
// frames of a connect and of one setting change, in order and named.
#include <gtest/gtest.h>

#include "sim_session.h"

namespace tavu {
namespace {

class TraceSession : public testing::SimSession {
 protected:
  struct Seen {
    FrameDirection direction;
    std::string name;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend void PrintTo(const Seen& s, std::ostream* os) {
      *os << (s.direction == FrameDirection::Out ? "out " : "in ") << s.name;
    }
  };
  // The trace as (direction, name), repeated poll exchanges folded into one.
  std::vector<Seen> Folded() const {
    const auto& trace = tool->trace();
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < trace.size(); ++i) {
      Seen s{trace.at(i).direction, trace.Name(i, tool->texts())};
      const bool poll = s.name == Row(lang_row::kTracePoll);
      if (poll && seen.size() >= 2 && seen[seen.size() - 2] == s) continue;  // the same exchange again
      if (poll && !seen.empty() && seen.back() == s) continue;
      seen.push_back(s);
    }
    return seen;
  }
  std::string Row(std::size_t row) const { return tool->texts().Text(row); }
};

TEST_F(TraceSession, AConnectAndOneSettingChangeAppearInOrderWithTheirNames) {
  // The trace is attached before the connect, as an open trace window does.
  Connect("5.9.11", sim::EngineFault::None, false);
  // The first tool exists only now: attach and connect again so the greeting is seen.
  tool->link().setFrameObserver(&tool->trace());
  tool->session().rozlacz1Click();
  tool->session().polaczClick();
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
  Settle();
  tool->model().Sel_cyl.index = 4;
  tool->commands().Sel_cylChange();
  Settle();
  // Two polls after the change.
  vp.scheduler.advance(600);

  using D = FrameDirection;
  const std::vector<Seen> expected{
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
    if (trace.Name(i, tool->texts()) == "Sel_cyl" && trace.at(i).direction == D::Out) {
      EXPECT_EQ(HexBytes(trace.at(i).bytes), "AA 1B 05 CA");
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(TraceSession, ADetachedTraceRecordsNothing) {
  Connect();
  tool->model().Sel_cyl.index = 4;
  tool->commands().Sel_cylChange();
  Settle();
  EXPECT_EQ(tool->trace().size(), 0u);
  EXPECT_EQ(tool->link().frameObserver(), nullptr);
}

}  // namespace
}  // namespace tavu
