// Reconnecting after the link dropped on its own, against the simulated
// controller in virtual time: the port pulled and plugged back, a reply cut
// off as the port goes, a controller that stays silent, and what never
// reconnects.
#include <gtest/gtest.h>

#include "core/link/auto_reconnect.h"
#include "core/files/data_file.h"
#include "sim_session.h"

namespace tavu {
namespace {

constexpr const char* kNoController = "Brak Sterownika";  // the time-out's text in Polish, applied at start-up
constexpr const char* kSaved = "/data/auto.tvu";
constexpr const char* kLoaded = "/data/in.tvu";

class ReconnectTest : public testing::SimSession {
 protected:
  AutoReconnect& Reconnect() { return tool->session().reconnect(); }
  void Strike(const std::string& fault) { ASSERT_TRUE(sim::ParseFault(fault, controller->options())) << fault; }
  void PlugBack() { controller->options().fault = sim::Fault::None; }
  bool Polling() const { return tool->model().Polacz_switch.on && tool->link().LinkState() == link_state::kIdle; }
  // Connected with reconnecting turned on through its menu item, no message shown.
  void ConnectWithReconnect() {
    Connect();
    if (!Reconnect().Enabled()) Reconnect().Lacz_ponownie1Click();
    vp.dialogs.messages.clear();
  }
  std::size_t Greetings() const {
    std::size_t n = 0;
    for (const auto& f : controller->framesSeen())
      if (f == Bytes{0xAA, 0x66, 0x01, 0x11}) ++n;
    return n;
  }
  bool Dropped() const { return !tool->model().Polacz_switch.on; }
  std::string Polish(std::size_t row) const { return LanguageTable().Cell(row, lang_column::kPolish); }
  // The drop's message once the cable is pulled: the device is gone.
  std::string Gone() const { return FillPlaceholders(Polish(lang_row::kPortGone), {sim::kDemoPortName}); }
};

TEST_F(ReconnectTest, ThePortComesBackAndTheToolGreetsTheControllerAgain) {
  struct Case {
    const char* fault;
    bool portGoes;  // the port leaves the list until it is plugged back
  };
  for (const Case& c : {Case{"cable-pulled", true}, Case{"drop-mid-reply", false}}) {
    SCOPED_TRACE(c.fault);
    ConnectWithReconnect();
    Strike(c.fault);
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
    const std::string told = c.portGoes ? Gone() : kNoController;
    EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{told});
    const auto& status = tool->model().Lacz_ponownie_status;
    EXPECT_TRUE(Reconnect().Watching());
    EXPECT_TRUE(status.visible);
    EXPECT_EQ(status.caption, Polish(lang_row::kReconnectWaiting));
    EXPECT_EQ(tool->model().Lacz_ponownie_port, sim::kDemoPortName);
    EXPECT_TRUE(tool->model().inputEnabled);

    if (c.portGoes) {
      // Nothing is tried on a port that is not there.
      const std::size_t greetings = Greetings();
      vp.scheduler.advance(20000);
      EXPECT_EQ(Greetings(), greetings);
      EXPECT_FALSE(port->isOpen());
      EXPECT_TRUE(Reconnect().Watching());
      PlugBack();
    }
    const auto back = vp.scheduler.nowMs();
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Polling(); }, 20000));
    // The next look at the port list finds it, and the greeting connects.
    EXPECT_LE(vp.scheduler.nowMs() - back, reconnect::kPollMs + 3000);
    Settle();
    EXPECT_EQ(tool->link().ControllerVariant, "ver_2");
    EXPECT_TRUE(tool->model().Pliki1.find("Zapis1")->enabled);
    EXPECT_FALSE(Reconnect().Watching());
    EXPECT_FALSE(status.visible);
    EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{told});
  }
}

TEST_F(ReconnectTest, TheFittersOwnDisconnectAndConnectNeverReconnect) {
  // Off by default: a drop stays dropped.
  Connect();
  EXPECT_FALSE(Reconnect().Enabled());
  Strike("drop-mid-reply");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
  vp.scheduler.advance(20000);
  EXPECT_FALSE(Reconnect().Watching());
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(tool->model().Lacz_ponownie_status.visible);

  // On, remembered for the next start.
  ConnectWithReconnect();
  EXPECT_EQ(vp.settings.values["Reconnect/Auto"], "1");
  Connect();
  EXPECT_TRUE(Reconnect().Enabled());

  // The fitter disconnects: no reconnect, however long the port is there.
  tool->session().rozlacz1Click();
  vp.scheduler.advance(20000);
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(Reconnect().Watching());

  // The fitter disconnects while the tool waits: the wait ends.
  Connect();
  Strike("cable-pulled");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
  ASSERT_TRUE(Reconnect().Watching());
  tool->session().Polacz_switchStatusChanged(false);
  PlugBack();
  vp.scheduler.advance(20000);
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(tool->model().Lacz_ponownie_status.visible);

  // Turned off while the tool waits: the wait ends, and the choice is stored.
  Connect();
  Strike("cable-pulled");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
  Reconnect().Lacz_ponownie1Click();
  EXPECT_EQ(vp.settings.values["Reconnect/Auto"], "0");
  PlugBack();
  vp.scheduler.advance(20000);
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(Reconnect().Watching());

  // The fitter chooses the port himself while the tool waits: his connect, and the wait ends.
  ConnectWithReconnect();
  Strike("cable-pulled");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
  PlugBack();
  tool->session().zmien_port_COM(sim::kDemoPortName);
  EXPECT_FALSE(Reconnect().Watching());
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Polling(); }, 10000));
}

TEST_F(ReconnectTest, AGreetingThatFindsNoControllerIsRetriedWithoutAMessage) {
  // The adapter stays plugged in while its cable to the car is out: the port
  // is listed, and the controller does not answer.
  ConnectWithReconnect();
  Strike("silence");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 10000));
  const std::size_t greetings = Greetings();
  int greyedMs = 0;
  for (int ms = 0; ms < 40000; ms += 100) {
    vp.scheduler.advance(100);
    if (!tool->model().inputEnabled) greyedMs += 100;
  }
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{kNoController});
  EXPECT_TRUE(Reconnect().Watching());
  // One greeting a try, with the window free between the tries.
  EXPECT_GE(Greetings() - greetings, 3u);
  EXPECT_LE(Greetings() - greetings, 6u);
  EXPECT_LT(greyedMs, 40000 / 2);

  PlugBack();
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Polling(); }, 20000));
  Settle();
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{kNoController});
  EXPECT_FALSE(Reconnect().Watching());
}

TEST_F(ReconnectTest, ABulkTransferCutByTheDropIsNotResumed) {
  struct Case {
    const char* name;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"a save", [this] {
         vp.dialogs.files.push_back(std::string(kSaved));
         tool->dataFile().Zapis1Click();
       }},
      {"a load", [this] {
         vp.files.files[kLoaded] = EncodeDataFile(controller->settings(), "5.09.11", 42);
         vp.dialogs.files.push_back(std::string(kLoaded));
         tool->dataFile().Odczyt1Click();
       }},
      {"a factory reset", [this] {
         vp.dialogs.answers.push_back(true);
         tool->dataFile().Reset1Click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectWithReconnect();
    vp.files = {};
    c.start();
    ASSERT_FALSE(tool->model().inputEnabled);
    Strike("cable-pulled");
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 20000));
    EXPECT_EQ(vp.dialogs.messages,
              std::vector<std::string>{Gone() + "\n\n" + Polish(lang_row::kReconnectTransferCut)});
    const auto uploads = FramesWith(0x1A).size();
    const auto resets = FramesWith(0x26).size();

    PlugBack();
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Polling(); }, 20000));
    Settle();
    vp.scheduler.advance(10000);
    EXPECT_EQ(FramesWith(0x1A).size(), uploads);
    EXPECT_EQ(FramesWith(0x26).size(), resets);
    EXPECT_EQ(vp.files.files.count(kSaved), 0u);
    EXPECT_TRUE(tool->model().inputEnabled);
    EXPECT_FALSE(tool->link().SlowTick());
    EXPECT_EQ(vp.dialogs.messages.size(), 1u);
  }

  // A drop with no transfer under way says only what the link says.
  ConnectWithReconnect();
  Strike("cable-pulled");
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Dropped(); }, 20000));
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{Gone()});
}

}  // namespace
}  // namespace tavu
