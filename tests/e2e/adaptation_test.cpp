// The adaptation against the simulated controller on a warm idling engine, in
// virtual time: a whole run, its refusals, its questions, STOP, and the link
// dropping under it.
#include <gtest/gtest.h>

#include "core/map/adaptation.h"
#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

namespace blk = sim::block;

// Captions the tool puts on Adaptacja_info while a run goes and when it ends well; the tests
// compare whole strings, so any change to these Polish texts breaks them.
constexpr const char* kRunning = "Proszę czekać adaptacja w toku ..";
constexpr const char* kDone = "Adaptacja zakończona pomyślnie";
// Start-up applies Polish, so the texts are the Polish column's.
constexpr const char* kCancelled = "Adaptacja anulowana";
// Upper bound in virtual milliseconds for each wait on the run (400 s). A run that stalls makes
// advanceUntil give up and the assertion fail instead of hanging the test.
constexpr std::int64_t kWholeRunMs = 400'000;

// Fixture over SimSession that adds a connect which waits for a warm idling engine, readers for
// the run's state, and a filter that keeps only the commands sent after warm-up.
class AdaptationTest : public testing::SimSession {
 protected:
  // Connects with the given firmware and engine fault, then waits up to 200 s of virtual time for
  // the dial to pass 50 degrees and the engine to turn. A failed ASSERT here returns from this
  // helper only, so each caller goes on.
  void ConnectWarm(const std::string& firmware = "5.9.11", sim::EngineFault engine = sim::EngineFault::None) {
    Connect(firmware, engine);
    const auto& m = tool->model();
    // The dial shows whole degrees: 50 may stand for 49.7, still too cold to adapt.
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return m.TempWoda.value >= 51 && m.RPM_Edit.value >= 1; }, 200000));
    // Frames before this index belong to connecting and warm-up; Commands starts counting after
    // it.
    seen = controller->framesSeen().size();
  }
  // -1 is the idle state; ExpectUnlocked requires it after every kind of ending.
  int State() const { return tool->adaptationData().AdaptationState; }
  // Returns false if the state is not reached within a whole run's time.
  bool RunUntilState(int state) { return vp.scheduler.advanceUntil([&] { return State() == state; }, kWholeRunMs); }
  // The adaptation's commands since the engine was warm, polls and reads of the service block left out.
  std::vector<Bytes> Commands() const {
    std::vector<Bytes> out;
    const auto& frames = controller->framesSeen();
    // Byte 1 of each frame is the command code, so a frame needs at least two bytes here.
    for (std::size_t i = seen; i < frames.size(); ++i) {
      const Bytes& f = frames[i];
      if (f[1] == 0x55 || f[1] == 0x4E) continue;
      // Keeps the frame without its first and last byte, so a frame {x, 0x25, y, z} becomes {0x25,
      // y}.
      out.emplace_back(f.begin() + 1, f.end() - 1);
    }
    return out;
  }
  // The state every ending must leave: all controls enabled again, progress at zero, the
  // adaptation timer stopped and the state back to -1.
  void ExpectUnlocked() const {
    const auto& m = tool->model();
    EXPECT_TRUE(m.Panel1Gora.enabled);
    EXPECT_TRUE(m.tab_control.enabled);
    EXPECT_TRUE(m.Pliki1.enabled && m.PortCOM.enabled && m.Jazyk.enabled);
    EXPECT_TRUE(m.Button_start.enabled);
    EXPECT_EQ(m.Adaptacja_progres.position, 0);
    EXPECT_FALSE(tool->adaptation().Adaptacja_Timer().isActive());
    EXPECT_EQ(State(), -1);
  }
  std::size_t seen = 0;
};

// A full run from START to the final read of settings, checking the locked UI, every step's
// progress, the command order and the map that ends up on both sides.
TEST_F(AdaptationTest, AWholeRunWritesANewMapAndReadsItBack) {
  ConnectWarm();
  auto& m = tool->model();
  // While the run holds the line, only STOP stays usable.
  tool->adaptation().Button_startClick();
  EXPECT_FALSE(m.Panel1Gora.enabled);
  EXPECT_FALSE(m.tab_control.enabled);
  EXPECT_FALSE(m.Pliki1.enabled || m.PortCOM.enabled || m.Jazyk.enabled);
  EXPECT_FALSE(m.Button_start.enabled);
  EXPECT_TRUE(m.Button_stop.enabled);
  EXPECT_EQ(m.Adaptacja_info.caption, kRunning);

  // One step per tick, with the progress each step shows.
  const std::vector<std::pair<int, int>> steps{{1, 7},   {2, 14},  {3, 21},  {4, 29}, {5, 36},
                                               {6, 43},  {7, 50},  {8, 57},  {99, 64}, {9, 64},
                                               {10, 71}, {11, 79}, {12, 86}, {13, 93}, {14, 100}};
  // State 99 falls between 8 and 9 and shares 64 with 9. The other values match state × 100 / 14
  // rounded, so state 4 gives 28.57, shown as 29.
  for (const auto& [state, progress] : steps) {
    ASSERT_TRUE(RunUntilState(state)) << state;
    EXPECT_EQ(m.Adaptacja_progres.position, progress) << state;
    // Only at state 13 does the caption gain a second line with the correction, written with a
    // decimal comma.
    if (state == 13) {
      EXPECT_EQ(m.Adaptacja_info.caption, std::string(kRunning) + "\r\nKorekta =1,12");
    }
  }
  ASSERT_TRUE(RunUntilState(-1));
  Settle();
  EXPECT_EQ(m.Adaptacja_info.caption, kDone);
  ExpectUnlocked();
  // After the run, the timer is back at its 1000 ms interval and the link is not on its slow tick.
  EXPECT_EQ(tool->adaptation().Adaptacja_Timer().interval(), 1000);
  EXPECT_FALSE(tool->link().SlowTick());
  EXPECT_TRUE(vp.dialogs.questions.empty());
  EXPECT_TRUE(vp.dialogs.messages.empty());

  const std::uint8_t M = tool->adaptation().AdaptationMask();
  EXPECT_EQ(M, 0x0F);  // four cylinders on gas
  const auto commands = Commands();
  // Each entry is a prefix matched against the start of a command. 0x4D leads because firmware
  // 5.9.11 gets the service write, which the 3.7.7 test shows is absent there.
  const std::vector<Bytes> heads{{0x4D},       {0x25},       {0x03, 0x02}, {0x03, 0x02}, {0x03, 0x02},
                                 {0x19},       {0x03, 0x03, 0x01},         {0x03, 0x03, 0x05},
                                 {0x03, 0x03, M}, {0x03, 0x02, M}, {0x03, 0x02, M}, {0x19},
                                 {0x03, 0x03, M}, {0x03, 0x02, M}, {0x03, 0x02, M}, {0x19},
                                 {0x03, 0x03, M}, {0x20},       {0x02},       {0x0B},       {0x06},
                                 {0x66, 0x00}};
  // The sizes must match before the loop indexes commands by the positions in heads.
  ASSERT_EQ(commands.size(), heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i)
    EXPECT_TRUE(std::equal(heads[i].begin(), heads[i].end(), commands[i].begin())) << "command " << i;

  // Command 18 is the 0x02 read. Its bytes 2 and 3 feed every later expectation: the follow-up,
  // the map and the step values.
  const Bytes& reference = commands[18];
  const std::uint8_t a2 = reference[2], a3 = reference[3];
  EXPECT_EQ(a3, sim::kMeasuredMultiplier);
  EXPECT_EQ(commands[5][3], 0x80);  // first step values: no reference yet
  EXPECT_EQ(commands[11][3], a3);
  EXPECT_EQ(commands[17], AdaptationFollowUp(a2));
  // The expected map is built from the measured multiplier plus the petrol time offset for a2;
  // command 19 (0x0B) carries it after its code byte.
  const Bytes map = MapTemplate(a3 + *PetrolTimeOffset(a2));
  EXPECT_EQ(Bytes(commands[19].begin() + 1, commands[19].end()), map);
  // Command 20 is 247 bytes long: 0x06 followed by 246 zero bytes.
  EXPECT_EQ(commands[20], Bytes(247, 0x00) = [] { Bytes c(247, 0x00); c[0] = 0x06; return c; }());
  // The map the controller now holds came back in the settings read.
  const auto& image = tool->link().SettingsImage;
  EXPECT_EQ(Bytes(image.begin() + blk::kMap, image.begin() + blk::kMap + blk::kMapCells), map);
  EXPECT_EQ(Bytes(controller->settings().begin() + blk::kMap, controller->settings().begin() + blk::kMap + blk::kMapCells), map);

  // The service block now holds the adaptation's date.
  const Bytes block = blk::ServiceBlock(controller->settings());
  // The last-adaptation field holds the code of the virtual clock's day.
  EXPECT_EQ(blk::ReadLe32(block, blk::service::kLastAdaptation), CodeOfDayCount(DayCount(vp.clock.when)));
}

// With the first-adaptation date unset, START fills in today's date and the virtual clock's time
// of day. By state 1 the controller's service block also holds that day in its first-adaptation
// field.
TEST_F(AdaptationTest, AFirstAdaptationIsDatedToo) {
  ConnectWarm();
  auto& m = tool->model();
  m.Data_Pierwsza_Pick.value = window::kNeverDate;
  tool->adaptation().Button_startClick();
  EXPECT_EQ(m.Data_Pierwsza_Pick.value, DayCount(vp.clock.when));
  EXPECT_EQ(m.Data_Pierwsza_time.text, " 10:30:00");
  ASSERT_TRUE(RunUntilState(1));
  const Bytes block = blk::ServiceBlock(controller->settings());
  EXPECT_EQ(blk::ReadLe32(block, blk::service::kFirstAdaptation), CodeOfDayCount(DayCount(vp.clock.when)));
}

// Each case reconnects and lets 120 s pass so the engine values settle, then presses START. It
// expects the listed messages (none for a shown error), START still enabled, state -1 and no
// command in the next 10 s.
TEST_F(AdaptationTest, StartIsRefusedOnAColdOrStoppedEngineOrAnError) {
  struct Case {
    const char* name;
    sim::EngineFault engine;
    bool error;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"engine off", sim::EngineFault::EngineOff, false, {"Uruchom silnik"}},
      {"cold engine", sim::EngineFault::ColdEngine, false, {"Temperatura zbyt niska poczekaj na 50 stopni"}},
      {"an error shown", sim::EngineFault::None, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Connect("5.9.11", c.engine);
    vp.scheduler.advance(120000);
    vp.dialogs.messages.clear();
    seen = controller->framesSeen().size();
    // Sets the error LED directly so the refusal is driven by the LED alone, with no real error
    // from the controller.
    tool->model().Error_Led.visible = c.error;
    tool->adaptation().Button_startClick();
    EXPECT_EQ(vp.dialogs.messages, c.messages);
    EXPECT_TRUE(tool->model().Button_start.enabled);
    EXPECT_EQ(State(), -1);
    vp.scheduler.advance(10000);
    EXPECT_TRUE(Commands().empty());
  }
}

// Each case answers one question about an out-of-range average. No cancels the run with a single
// 0x05 and no map write; Yes lets the run finish and write the map.
TEST_F(AdaptationTest, ImplausibleAveragesAreQuestioned) {
  struct Case {
    const char* name;
    sim::EngineFault engine;
    bool goOn;
    const char* question;
    const char* info;
  };
  const Case cases[] = {
      {"MAP out of range, No", sim::EngineFault::MapOutOfRange, false, "Błędna wartość P MAP  - dalej ?", kCancelled},
      {"P1 out of range, No", sim::EngineFault::P1OutOfRange, false, "Błędna wartość P1  - dalej ?", kCancelled},
      {"P1 out of range, Yes", sim::EngineFault::P1OutOfRange, true, "Błędna wartość P1  - dalej ?", kDone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case because each case expects exactly one question of its own.
    vp.dialogs.questions.clear();
    ConnectWarm("5.9.11", c.engine);
    // The link goes on polling while the question is open.
    std::size_t pollsDuringQuestion = 0;
    // Runs while the dialog is open. More than 10 polls in these 5 s shows the link keeps polling
    // during the question.
    vp.dialogs.whileAsking = [&] {
      const auto before = FramesWith(0x55).size();
      vp.scheduler.advance(5000);
      pollsDuringQuestion = FramesWith(0x55).size() - before;
    };
    vp.dialogs.answers.push_back(c.goOn);
    tool->adaptation().Button_startClick();
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return State() == -1; }, kWholeRunMs));
    Settle();
    EXPECT_EQ(vp.dialogs.questions, std::vector<std::string>{c.question});
    EXPECT_GT(pollsDuringQuestion, 10u);
    EXPECT_EQ(tool->model().Adaptacja_info.caption, c.info);
    EXPECT_EQ(FramesWith(0x05).size(), c.goOn ? 0u : 1u);
    EXPECT_EQ(FramesWith(0x0B).empty(), !c.goOn);
    ExpectUnlocked();
  }
}

// STOP before state 13 sets the cancelled caption, while STOP at 13 or 14 leaves the caption as it
// was. In every case exactly one 0x05 follows within 60 s, and the run does not restart.
TEST_F(AdaptationTest, StopSendsStopAndKeepsTheTextOnceTheMapIsQueued) {
  const std::pair<int, const char*> cases[] = {
      {1, kCancelled}, {5, kCancelled}, {99, kCancelled}, {10, kCancelled}, {11, kCancelled}, {12, kCancelled},
      {13, nullptr},   {14, nullptr}};
  for (const auto& [state, text] : cases) {
    SCOPED_TRACE(state);
    ConnectWarm();
    tool->adaptation().Button_startClick();
    ASSERT_TRUE(RunUntilState(state));
    const std::string shown = tool->model().Adaptacja_info.caption;
    tool->adaptation().Button_stopClick();
    EXPECT_EQ(tool->model().Adaptacja_info.caption, text ? std::string(text) : shown);
    ExpectUnlocked();
    // Counted right after the click, so the expectation covers a 0x05 sent at or after that point.
    const auto stops = FramesWith(0x05).size();
    vp.scheduler.advance(60000);
    EXPECT_EQ(FramesWith(0x05).size(), stops + 1);
    EXPECT_EQ(State(), -1);
  }
}

// At state 4 a command control and the error reset are triggered. Neither may send its own frame
// (0x0F or 0x10) while the run owns the line, and the run still completes.
TEST_F(AdaptationTest, NothingButTheRunWritesWhileItHoldsTheLine) {
  ConnectWarm();
  tool->adaptation().Button_startClick();
  ASSERT_TRUE(RunUntilState(4));  // the state-3 step values are on their way
  // A control on a hidden page, set by assistive technology, and the error reset.
  auto& m = tool->model();
  m.Temp_LPG_changer.value = 60;
  tool->commands().Temp_LPG_changerRelease();
  tool->errors().ClearErrors();
  ASSERT_TRUE(RunUntilState(5));
  EXPECT_TRUE(FramesWith(0x0F).empty());
  EXPECT_TRUE(FramesWith(0x10).empty());
  EXPECT_FALSE(controller->adaptation().stepValues.empty());
  ASSERT_TRUE(RunUntilState(-1));
  EXPECT_EQ(m.Adaptacja_info.caption, kDone);
}

// Firmware 3.7.7 starts the run at 0x25, and no 0x4D appears anywhere in it.
TEST_F(AdaptationTest, AnOlderControllerGetsNoServiceWrite) {
  ConnectWarm("3.7.7");
  tool->adaptation().Button_startClick();
  ASSERT_TRUE(RunUntilState(-1));
  const auto commands = Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0][0], 0x25);
  for (const auto& c : commands) EXPECT_NE(c[0], 0x4D);
  EXPECT_EQ(tool->model().Adaptacja_info.caption, kDone);
}

TEST_F(AdaptationTest, TheRunEndsWithTheLink) {
  // Once the new map is queued (state 13) it may already be in the controller:
  // the text that says so stays, as STOP leaves it. Before, the run was cancelled.
  for (const int state : {5, 99, 11, 12, 13, 14}) {
    SCOPED_TRACE(state);
    ConnectWarm();
    tool->adaptation().Button_startClick();
    ASSERT_TRUE(RunUntilState(state));
    const std::string shown = tool->model().Adaptacja_info.caption;
    // Silence stops the controller from answering, and the tool must notice within 10 s that the
    // link is down.
    controller->options().fault = sim::Fault::Silence;
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return !tool->model().Polacz_switch.on; }, 10000));
    EXPECT_EQ(tool->model().Adaptacja_info.caption, state == 13 || state == 14 ? shown : std::string(kCancelled));
    ExpectUnlocked();
    const auto frames = controller->framesSeen().size();
    // After the drop, no frame at all reaches the controller for a whole run's time.
    vp.scheduler.advance(kWholeRunMs);
    EXPECT_EQ(controller->framesSeen().size(), frames);
    EXPECT_TRUE(FramesWith(0x05).empty());  // nothing is sent to a controller that is gone
  }
}

// The link drops while the question is open. Answering Yes afterwards must not resume the run or
// queue anything for the link.
TEST_F(AdaptationTest, AnAnswerAfterTheLinkDroppedChangesNothing) {
  ConnectWarm("5.9.11", sim::EngineFault::MapOutOfRange);
  // Silences the controller and lets 5 s pass before the answer is returned, so the disconnect
  // happens first.
  vp.dialogs.whileAsking = [&] {
    controller->options().fault = sim::Fault::Silence;
    vp.scheduler.advance(5000);
  };
  vp.dialogs.answers.push_back(true);
  tool->adaptation().Button_startClick();
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return !vp.dialogs.questions.empty(); }, 20000));
  EXPECT_FALSE(tool->model().Polacz_switch.on);
  EXPECT_EQ(tool->model().Adaptacja_info.caption, kCancelled);
  ExpectUnlocked();
  vp.scheduler.advance(60000);
  EXPECT_EQ(State(), -1);
  EXPECT_TRUE(tool->link().Queue().current.empty());
}

}  // namespace
}  // namespace tavu
