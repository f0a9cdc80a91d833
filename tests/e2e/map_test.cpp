// The map tab against the simulated controller, in virtual time: every editor's
// change reaches the controller, a fresh read of the settings shows the same
// map in all three views, and the learned curves appear while the engine runs.
#include <gtest/gtest.h>

#include <cmath>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/settings_block.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

constexpr MouseState kLeft{.left = true};
constexpr MouseState kRight{.right = true};

class MapEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = std::make_unique<sim::Controller>();
    port = std::make_unique<sim::SimulatedPort>(vp.scheduler, *controller);
    tool = std::make_unique<Tool>(vp.with(*port));
    tool->session().FormCreate();
    tool->session().zmien_port_COM(sim::kDemoPortName);
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
  }
  bool QueueEmpty() const {
    const auto& q = tool->link().Queue();
    return q.current.empty() && q.next.empty() && q.afterNext.empty() && tool->link().WaitingCount() == 0 && tool->link().LinkState() == "count";
  }
  void Settle() { ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return QueueEmpty(); }, 10000)); }
  void ReadSettings() {
    tool->link().CommandAttempts = 5;
    tool->link().QueueCommand({0x66, 0x00});
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return QueueEmpty() && tool->link().LastCommandByte == -1; }, 10000));
  }
  Bytes ControllerMap() const {
    const Bytes& s = controller->settings();
    return Bytes(s.begin() + sim::block::kMap, s.begin() + sim::block::kMap + sim::block::kMapCells);
  }
  Bytes ToolMap() const { return map::EncodeMapBytes(tool->mapState().CorrectionMap); }
  // The map on the Typ 1 chart, the Typ 3 chart and the grid.
  void ExpectViewsShow(const Bytes& cells) const {
    const auto& m = tool->model();
    for (int n = 1; n <= 246; ++n) {
      const int v = cells[static_cast<std::size_t>(n - 1)];
      const auto at = static_cast<std::size_t>(n - 1);
      ASSERT_DOUBLE_EQ(m.Chart1.series[0].points[at].y, v / 100.0) << n;
      ASSERT_DOUBLE_EQ(m.Chart2.series[0].points[at].y, v / 100.0) << n;
      for (int r = 1; r <= 256; ++r) ASSERT_EQ(m.MAPGrid.color(n, r) == colors::kBlue, r == 256 - v) << n << "," << r;
    }
  }
  int XOf(double ms) const { return static_cast<int>(std::lround(42 + (ms - 1.0) * 657 / 24.5)); }

  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  std::unique_ptr<sim::Controller> controller;
  std::unique_ptr<sim::SimulatedPort> port;
  std::unique_ptr<Tool> tool;
};

TEST_F(MapEndToEnd, EachEditorWritesTheMapAndAReadShowsItInAllThreeViews) {
  ExpectViewsShow(ControllerMap());
  auto& editors = tool->mapEditors();
  Bytes expected = ControllerMap();

  // Typ 1: the whole map up one step.
  editors.PaintBox1MouseUp();
  editors.AbSpinButton1UpClick();
  for (auto& v : expected) v = static_cast<std::uint8_t>(std::min(255, v + 1));
  EXPECT_EQ(ToolMap(), expected);
  Settle();
  EXPECT_EQ(ControllerMap(), expected);

  // Typ 1: a bump between cells 40 and 60.
  editors.PaintBox1MouseDown(101, kLeft);
  editors.PaintBox1MouseDown(154, kLeft);
  editors.PaintBox1MouseUp();
  ASSERT_TRUE(tool->model().AbSpinButton1.enabled);
  editors.AbSpinButton1UpClick();
  editors.AbSpinButton1UpClick();  // the first write still waits: this one follows it
  EXPECT_EQ(ToolMap()[49], expected[49] + 2);
  Settle();
  expected = ToolMap();
  EXPECT_EQ(ControllerMap(), expected);
  editors.Button3Click();

  // Typ 2: zoom into the grid and click a cell.
  editors.TypSExit();
  tool->model().MAPGrid.selection = {5, 100, 14, 119};
  editors.MAPGridMouseUp(kLeft);
  editors.MAPGridSelectCell(10, 106);
  expected[9] = 150;
  Settle();
  EXPECT_EQ(ControllerMap(), expected);

  // Typ 3: a node at 5.0 ms, raised twice.
  editors.TypSExit();
  editors.Chart2MouseDown(XOf(5.0), kRight);
  editors.Ed_chart2KeyDown(kKeyUp);
  Settle();
  editors.Ed_chart2KeyDown(kKeyUp);
  Settle();
  EXPECT_EQ(ToolMap()[40], expected[40] + 2);
  expected = ToolMap();
  EXPECT_EQ(ControllerMap(), expected);

  ReadSettings();
  EXPECT_EQ(ToolMap(), expected);
  ExpectViewsShow(expected);
  EXPECT_TRUE(vp.dialogs.messages.empty()) << vp.dialogs.messages.front();

  // Every write went out with its follow-up.
  std::size_t writes = 0, followUps = 0;
  for (const auto& frame : controller->framesSeen()) {
    if (frame.size() == 249 && frame[1] == 0x0B) ++writes;
    if (frame.size() == 23 && frame[1] == 0x20) ++followUps;
  }
  EXPECT_EQ(writes, 5u);
  EXPECT_EQ(followUps, 5u);
}

TEST_F(MapEndToEnd, LearnedCurvesAppearAndChangeWithTheCurvesAskedFor) {
  auto& learned = tool->learnedTables();
  const auto& m = tool->model();
  const auto untilSweep = [&](int index) {
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return learned.LastSweepIndex == index; }, 120000)) << index;
  };
  untilSweep(135);  // past the first rebuild: the petrol curve with the raw points
  EXPECT_EQ(learned.CurveReadyWord, "gotowy");
  EXPECT_GE(m.Chart1.series[5].points.size(), 10u);
  EXPECT_TRUE(m.Chart1.series[4].points.empty());
  EXPECT_GE(m.Chart1.series[7].points.size(), 40u);  // the tables fill as the engine runs
  EXPECT_EQ(m.Chart2.series[5].points, m.Chart1.series[5].points);
  ASSERT_EQ(m.Chart1.series[3].points.size(), 4u);
  EXPECT_NEAR(m.Chart1.series[3].points[0].y, 35, 3);  // the cursor at idle
  EXPECT_NEAR(m.Chart1.series[3].points[0].x, 2.6, 0.4);

  untilSweep(0);
  untilSweep(135);  // select 2: the gas curve
  EXPECT_GE(m.Chart1.series[4].points.size(), 10u);
  EXPECT_TRUE(m.Chart1.series[5].points.empty());
  EXPECT_EQ(learned.CurveReadyWord, "");

  untilSweep(0);
  untilSweep(135);  // select 3: both curves, no raw points
  EXPECT_FALSE(m.Chart1.series[4].points.empty());
  EXPECT_FALSE(m.Chart1.series[5].points.empty());
  EXPECT_TRUE(m.Chart1.series[6].points.empty());
  EXPECT_TRUE(m.Chart1.series[7].points.empty());
  EXPECT_EQ(learned.CurveReadyWord, "gotowy");
  EXPECT_TRUE(vp.dialogs.messages.empty()) << vp.dialogs.messages.front();
}

}  // namespace
}  // namespace tavu
