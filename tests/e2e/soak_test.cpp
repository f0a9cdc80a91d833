// A day at the bench in virtual time: the tool polls the simulated controller
// for 24 hours while faults strike at random (seeded, so a failure replays) and
// the fitter changes settings, edits the map and saves the settings between
// them. Afterwards the window, as it stands, shows what the controller holds
// (every change of the day reached it, or the reconnect after a fault read it
// back), the tool still polls at its pace, a fresh read shows the controller's
// block, no half-written file is left, and what the tool holds has not grown.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "core/controller/learned_curves.h"
#include "core/files/data_file.h"
#include "core/files/file_compare.h"
#include "sim/settings_block.h"
#include "resident_memory.h"
#include "sim_session.h"

namespace tavu {
namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr const char* kSaved = "/home/fitter/soak.tvu";

// What the tool holds that could grow with time: its recorder, chart points,
// queued commands, files, and the resident memory of the process.
struct Footprint {
  std::size_t recorder = 0;
  std::size_t chartPoints = 0;
  // The learned curves' points: how many depends on what the tables hold (the
  // gas table follows the map), at most one a bin.
  std::size_t learnedPoints = 0;
  std::size_t queued = 0;
  std::size_t files = 0;
  long residentKb = 0;
};

class Soak : public testing::SimSession {
 protected:
  Footprint Measure() {
    Footprint f;
    const auto& m = tool->model();
    f.recorder = m.Oscyloskop.samples.size();
    for (const auto* chart : {&m.Chart1, &m.Chart2})
      for (std::size_t i = 0; i < chart->series.size(); ++i)
        (i >= learned::kGasCurve && i <= learned::kPetrolPoints ? f.learnedPoints : f.chartPoints) +=
            chart->series[i].points.size();
    const auto& q = tool->link().Queue();
    f.queued = q.current.size() + q.next.size() + q.afterNext.size();
    f.files = vp.files.files.size();
    f.residentKb = testing::ResidentMemoryKb();
    return f;
  }
  std::size_t PollsWithin(std::int64_t ms) {
    port->forgetWrites();
    vp.scheduler.advance(ms);
    std::size_t n = 0;
    for (const auto& w : port->writes())
      if (testing::PlainFrame(w) == kPollFrame) ++n;
    return n;
  }
  // The fitter connects again until the link is back (the port may still be
  // gone for a moment after the cable comes back).
  void Reconnect() {
    for (int attempt = 0; attempt < 5 && !tool->model().Polacz_switch.on; ++attempt) {
      tool->session().polaczClick();
      vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 15000);
    }
    ASSERT_TRUE(tool->model().Polacz_switch.on) << tool->link().LinkState();
  }
  // A saved file is whole: it decodes under the firmware's header and holds
  // the full settings image.
  void ExpectSavedFileWhole() {
    for (const auto& [path, bytes] : vp.files.files) ASSERT_EQ(path, kSaved) << "a temporary file was left";
    if (!vp.files.files.count(kSaved)) return;
    const auto decoded = DecodeDataFile(vp.files.files[kSaved], "5.09.11");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size() + 5, tool->link().SettingsImage.size());
  }
};

TEST_F(Soak, ADayOfPollingWithFaultsAndEditsLeavesTheToolAsItWas) {
  Connect();
  std::mt19937 random(20261211);
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const sim::Fault faults[] = {sim::Fault::Silence,        sim::Fault::TruncatedReply,   sim::Fault::OverlongReply,
                               sim::Fault::GarbageFirstByte, sim::Fault::WrongEcho,      sim::Fault::Delay,
                               sim::Fault::UnknownFirmware,  sim::Fault::CablePulled};

  // The recorder draws petrol and gas times all day. An hour first, so it has
  // filled its history and the charts hold their curves; then the day.
  tool->oscilloscope().OSC_PETROL_LPGClick();
  vp.scheduler.advance(kHour);
  const std::size_t pace = PollsWithin(kMinute);
  ASSERT_GT(pace, 150u);  // a poll each tick after the reply: about 180 a minute
  const Footprint start = Measure();
  int faultsStruck = 0, saves = 0, edits = 0, changes = 0;
  std::size_t polls = 0;  // polls the controller answered

  for (std::int64_t elapsed = 0; elapsed < 24 * kHour; elapsed += 5 * kMinute) {
    vp.dialogs.messages.clear();
    for (const auto& f : controller->framesSeen()) polls += f.size() > 1 && f[1] == 0x55;
    controller->forgetFramesSeen();
    port->forgetWrites();
    auto& m = tool->model();
    switch (below(6)) {
      case 0: {  // a fault for up to a minute, then the line is sound again
        const sim::Fault fault = faults[below(std::size(faults))];
        controller->options().fault = fault;
        vp.scheduler.advance(1000 + static_cast<std::int64_t>(below(60'000)));
        controller->options().fault = sim::Fault::None;
        vp.scheduler.advance(10'000);
        // An unknown firmware shows only in a greeting, and none is sent while polling.
        if (fault != sim::Fault::UnknownFirmware) ++faultsStruck;
        break;
      }
      case 1: {
        if (!m.inputEnabled) break;
        m.Sel_Impuls.index = static_cast<int>(below(m.Sel_Impuls.items.size()));
        tool->commands().Sel_ImpulsChange();
        m.Sel_cyl.index = static_cast<int>(below(m.Sel_cyl.items.size()));
        tool->commands().Sel_cylChange();
        ++changes;
        break;
      }
      case 2: {
        if (!m.inputEnabled) break;
        tool->mapEditors().PaintBox1MouseUp();
        if (below(2)) tool->mapEditors().AbSpinButton1UpClick();
        else tool->mapEditors().AbSpinButton1DownClick();
        ++edits;
        break;
      }
      case 3: {
        if (!m.inputEnabled) break;
        vp.dialogs.files.push_back(std::string(kSaved));
        tool->dataFile().Zapis1Click();
        ++saves;
        break;
      }
      default:
        break;
    }
    vp.scheduler.advance(30'000);
    if (!tool->model().Polacz_switch.on) Reconnect();
    ASSERT_TRUE(tool->model().inputEnabled) << "the window stayed greyed at " << elapsed / kMinute << " min";
    ExpectSavedFileWhole();
    vp.scheduler.advance(5 * kMinute - 30'000);
  }
  std::printf("[ soak     ] %zu polls, %d faults, %d settings changes, %d map edits, %d saves\n", polls, faultsStruck,
              changes, edits, saves);
  // The day was spent polling, faults and the fitter's work aside.
  EXPECT_GT(static_cast<double>(polls), 0.9 * 24 * 60 * static_cast<double>(pace));

  // The window as it stands shows the controller's settings and the tool holds
  // its map: no change of the day was dropped on the way.
  if (!tool->model().Polacz_switch.on) Reconnect();
  Settle();
  const ImageComparison day = CompareWithWindow(controller->answer({0x66, 0x00}), "ver_2", tool->model(),
                                                tool->mapState().CorrectionMap, vp.locale, tool->texts());
  for (const auto& d : day.settings)
    ADD_FAILURE() << d.name << ": the window shows " << d.inController << ", the controller holds " << d.inFile;
  EXPECT_TRUE(day.cells.empty()) << day.cells.size() << " map cells differ from the controller's";

  // Still polling at its pace, and a fresh read shows the controller's block
  // on the tool's map and controls.
  EXPECT_NEAR(static_cast<double>(PollsWithin(kMinute)), static_cast<double>(pace), 1.0);
  tool->link().CommandAttempts = 5;
  tool->link().QueueCommand({0x66, 0x00});
  Settle();
  EXPECT_EQ(tool->link().SettingsImage, controller->answer({0x66, 0x00}));
  const Bytes& block = controller->settings();
  EXPECT_EQ(map::EncodeMapBytes(tool->mapState().CorrectionMap),
            Bytes(block.begin() + sim::block::kMap, block.begin() + sim::block::kMap + sim::block::kMapCells));
  testing::RecordingPort fresh;
  testing::VirtualPlatform freshVp{fresh};
  Tool reference(freshVp.view);
  reference.settingsDecoder().DecodeSettingsImage(controller->answer({0x66, 0x00}), "ver_2");
  EXPECT_EQ(tool->model().Sel_Impuls.index, reference.model().Sel_Impuls.index);
  EXPECT_EQ(tool->model().Sel_cyl.index, reference.model().Sel_cyl.index);
  EXPECT_EQ(tool->model().P_pracy_changer.value, reference.model().P_pracy_changer.value);
  EXPECT_TRUE(tool->model().inputEnabled);

  // A last save still writes the whole file.
  vp.dialogs.files.push_back(std::string(kSaved));
  tool->dataFile().Zapis1Click();
  Settle();
  ASSERT_TRUE(vp.files.files.count(kSaved));
  EXPECT_EQ(DecodeDataFile(vp.files.files[kSaved], "5.09.11")->size() + 5, tool->link().SettingsImage.size());

  const Footprint end = Measure();
  std::printf("[ soak     ] recorder %zu -> %zu samples, chart points %zu -> %zu, queued bytes %zu -> %zu, "
              "files %zu -> %zu, resident %ld -> %ld kB\n",
              start.recorder, end.recorder, start.chartPoints, end.chartPoints, start.queued, end.queued, start.files,
              end.files, start.residentKb, end.residentKb);
  EXPECT_EQ(start.recorder, window::Recorder::kHistory);
  EXPECT_EQ(end.recorder, start.recorder);
  EXPECT_LE(end.chartPoints, start.chartPoints);
  EXPECT_LE(end.learnedPoints, 2u * 4u * 256u);
  EXPECT_EQ(end.queued, 0u);
  EXPECT_LE(end.files, 1u);
  // The allocator may keep a little more after a day of churn; a leak of six
  // bytes a poll (360 000 polls) would already break this bound.
  EXPECT_LT(end.residentKb - start.residentKb, 2048);
  EXPECT_GE(faultsStruck, 30);
}

}  // namespace
}  // namespace tavu
