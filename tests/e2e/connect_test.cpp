// The tool against the simulated controller, in virtual time: what the window
// shows and what went over the wire.
#include <gtest/gtest.h>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

// Each test calls Start to rebuild the controller, the port and the tool, then drives the tool's
// handlers and advances virtual time through the shared scheduler.
class ConnectTest : public ::testing::Test {
 protected:
  void Start(const std::string& firmware, const std::string& fault = "none") {
    sim::Options options;
    options.firmware = firmware;
    ASSERT_TRUE(sim::ParseFault(fault, options)) << fault;
    // The tool is reset before the port, and the port before the controller is replaced. The tool
    // is built on the port and the port on the controller, so each goes before the object it was
    // built on.
    tool.reset();
    port.reset();
    // Cleared so that each case in a looping test checks only the dialogs it caused itself.
    vp.dialogs.messages.clear();
    controller = std::make_unique<sim::Controller>(options);
    port = std::make_unique<sim::SimulatedPort>(vp.scheduler, *controller);
    tool = std::make_unique<Tool>(vp.with(*port));
    tool->session().FormCreate();
  }
  // Both conditions are needed. A non-empty link state alone can mean a connect still in progress,
  // and the switch alone says nothing about the link.
  bool Connected() { return !tool->link().LinkState().empty() && tool->model().Polacz_switch.on; }
  // Counts each write whose plain frame is exactly this four-byte frame, so Polls() >= 20 means
  // twenty such frames went out. Other traffic on the port does not count.
  std::size_t Polls() const {
    std::size_t n = 0;
    for (const auto& w : port->writes())
      if (testing::PlainFrame(w) == Bytes{0xAA, 0x55, 0x01, 0x00}) ++n;
    return n;
  }

  // vp needs a port when it is constructed, so this one is declared before it. The tools under
  // test get the simulated port through vp.with(*port) instead.
  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  // A reference into vp, valid because vp is declared, and so constructed, above it.
  testing::VirtualScheduler& scheduler = vp.scheduler;
  std::unique_ptr<sim::Controller> controller;
  std::unique_ptr<sim::SimulatedPort> port;
  std::unique_ptr<Tool> tool;
};

TEST_F(ConnectTest, ConnectsToEachGenerationAndPolls) {
  struct Case {
    const char* firmware;
    const char* panel;
    const char* variant;
  };
  // Two firmware generations. The panel is expected to show the firmware with minor and patch
  // padded to two digits (3.7.7 as "3.07.07"), and each generation has its own variant name.
  for (const Case& c : {Case{"3.7.7", "TAVU ver. 3.07.07", "ver_1"}, Case{"5.9.11", "TAVU ver. 5.09.11", "ver_2"}}) {
    Start(c.firmware);
    // Choosing the port is the only step the test takes; the connect follows from it.
    tool->session().zmien_port_COM(sim::kDemoPortName);
    ASSERT_TRUE(scheduler.advanceUntil([&] { return Connected(); }, 10000)) << c.firmware;
    EXPECT_EQ(tool->model().StatusBar1[0].text, c.panel);
    EXPECT_EQ(tool->link().ControllerVariant, c.variant);
    // The tool's copy of the settings block must equal the controller's own answer to the {0x66,
    // 0x00} request.
    EXPECT_EQ(tool->link().SettingsImage, controller->answer({0x66, 0x00}));
    // Twenty polls within 20000 ms show that polling keeps running after the connect, not just
    // once.
    ASSERT_TRUE(scheduler.advanceUntil([&] { return Polls() >= 20; }, 20000)) << c.firmware;
    EXPECT_TRUE(Connected()) << tool->link().LinkState();
    // front() is evaluated only when the expectation fails, which is exactly when the list is
    // non-empty.
    EXPECT_TRUE(vp.dialogs.messages.empty()) << vp.dialogs.messages.front();
    // Disconnects before the next case rebuilds everything.
    tool->session().rozlacz1Click();
  }
}

TEST_F(ConnectTest, FaultsEndAsTheFitterIsTold) {
  struct Case {
    const char* fault;
    bool connects;
    std::vector<std::string> messages;
  };
  // Start-up has applied Polish, the language stored or the default one.
  const std::string timeOut = "Brak Sterownika";
  // chunks=1 must still connect with no dialog. An unknown firmware names the version it met,
  // "3.7.8". Silence ends in the Polish time-out text.
  const Case cases[] = {
      {"chunks=1", true, {}},
      {"unknown-firmware", false,
       {FillPlaceholders(LanguageTable().Cell(lang_row::kUnknownFirmware, lang_column::kPolish), {"3.7.8"})}},
      {"silence", false, {timeOut}},
  };
  for (const auto& c : cases) {
    Start("5.9.11", c.fault);
    tool->session().zmien_port_COM(sim::kDemoPortName);
    // A fixed 20000 ms rather than a condition, so that failing cases have fully played out before
    // the checks.
    scheduler.advance(20000);
    EXPECT_EQ(Connected(), c.connects) << c.fault;
    EXPECT_EQ(vp.dialogs.messages, c.messages) << c.fault;
  }
}

TEST_F(ConnectTest, PulledCableEndsInTheTimeOutNamingTheDeviceGone) {
  Start("5.9.11");
  tool->session().zmien_port_COM(sim::kDemoPortName);
  ASSERT_TRUE(scheduler.advanceUntil([&] { return Connected(); }, 10000));
  // The fault is switched on in the running controller's options, so it strikes while the link is
  // already up.
  controller->options().fault = sim::Fault::CablePulled;
  scheduler.advance(4000);
  EXPECT_FALSE(Connected());
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{"Urządzenie demo zniknęło: zostało odłączone. Podłącz je ponownie i połącz się."});
  // After the failure the window takes input again.
  EXPECT_TRUE(tool->model().inputEnabled);
}

TEST_F(ConnectTest, ConnectingWithNoPortChosenAsksForOne) {
  Start("5.9.11");
  const std::string ask = tool->texts().Text(lang_row::kChooseComPort);
  ASSERT_FALSE(ask.empty());
  // The click and the switch turned on each ask once, hence two identical messages at the check
  // below.
  tool->session().polaczClick();
  tool->session().Polacz_switchStatusChanged(true);
  EXPECT_EQ(vp.dialogs.messages, (std::vector<std::string>{ask, ask}));
  EXPECT_FALSE(tool->model().Polacz_switch.on);
  scheduler.advance(5000);
  // Five seconds pass and not one byte is written: without a port nothing is opened.
  EXPECT_TRUE(port->writes().empty());
  EXPECT_TRUE(tool->link().LinkState().empty());
}

TEST_F(ConnectTest, WritesWithNoLinkSendNothingAndDropNothing) {
  Start("5.9.11");
  tool->session().zmien_port_COM(sim::kDemoPortName);
  // IsSettled is waited for as well, so the error list has been filled before the disconnect
  // (checked two lines on).
  ASSERT_TRUE(scheduler.advanceUntil([&] { return Connected() && tool->link().IsSettled(); }, 10000));
  tool->session().rozlacz1Click();
  // Messages from the disconnect itself are dropped, so only those from the writes below are
  // judged.
  vp.dialogs.messages.clear();
  const auto frames = controller->framesSeen().size();
  auto& m = tool->model();
  const int engine = m.Sel_Typ_silnika.index;
  const auto recorded = m.Register_errors_memo.lines;
  ASSERT_FALSE(recorded.empty());
  // Flips index 0 to 1 and 1 to 0.
  m.Sel_Typ_silnika.index = 1 - engine;
  tool->commands().Sel_Typ_silnikaChange();
  EXPECT_EQ(m.Sel_Typ_silnika.index, engine) << "the list goes back to what the controller said";
  vp.dialogs.answers.push_back(true);
  tool->errors().Button2Click();
  EXPECT_EQ(m.Register_errors_memo.lines, recorded) << "the lists are kept";
  EXPECT_TRUE(vp.dialogs.questions.empty()) << "nothing to ask with no controller to tell";
  scheduler.advance(10000);
  // Over ten seconds the controller receives no further frame.
  EXPECT_EQ(controller->framesSeen().size(), frames);
  EXPECT_TRUE(vp.dialogs.messages.empty()) << vp.dialogs.messages.front();
  EXPECT_TRUE(tool->link().LinkState().empty()) << "no reconnect";
}

TEST_F(ConnectTest, CommandWithAWrongEchoRunsOutOfAttempts) {
  Start("5.9.11");
  tool->session().zmien_port_COM(sim::kDemoPortName);
  ASSERT_TRUE(scheduler.advanceUntil([&] { return Connected() && tool->link().IsSettled(); }, 10000));
  controller->options().fault = sim::Fault::WrongEcho;
  const auto before = controller->framesSeen().size();
  // With five attempts the test expects the frame to reach the controller four times. A change to
  // either number needs the other.
  tool->link().CommandAttempts = 5;
  tool->link().QueueCommand({0x13, 0x02});
  scheduler.advance(20000);
  std::size_t sent = 0;
  // Only frames after `before` are looked at, and only this exact frame counts, so polls and the
  // connect's traffic are left out.
  for (std::size_t i = before; i < controller->framesSeen().size(); ++i)
    if (controller->framesSeen()[i] == Bytes{0xAA, 0x13, 0x02, 0xBF}) ++sent;
  EXPECT_EQ(sent, 4u);
  // Running out of attempts ends in this one message and takes the link down (switch off below).
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{"Przekroczony czas - Błąd1"});
  EXPECT_FALSE(tool->model().Polacz_switch.on);
}

}  // namespace
}  // namespace tavu
