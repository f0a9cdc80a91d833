// Undo and redo of map edits against the simulated controller, in virtual time:
// each step writes the restored map, and a settings reply starts the history anew.
#include <gtest/gtest.h>

#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

class MapUndo : public testing::SimSession {
 protected:
  Bytes ControllerMap() const {
    const Bytes& s = controller->settings();
    return Bytes(s.begin() + sim::block::kMap, s.begin() + sim::block::kMap + sim::block::kMapCells);
  }
  Bytes ToolMap() const { return map::EncodeMapBytes(tool->mapState().CorrectionMap); }
  // The map bytes of the last map write the controller received.
  Bytes LastMapOnWire() const {
    const auto writes = FramesWith(map::kMapWriteCode);
    if (writes.empty()) return {};
    const Bytes& f = writes.back();
    return Bytes(f.begin() + 2, f.begin() + 2 + map::kCells);
  }
  std::size_t MapWrites() const { return FramesWith(map::kMapWriteCode).size(); }
  void ExpectButtons(bool undo, bool redo) const {
    EXPECT_EQ(tool->model().Cofnij_mape_button.enabled, undo);
    EXPECT_EQ(tool->model().Ponow_mape_button.enabled, redo);
  }
  void ExpectViewsShow(const Bytes& cells) const {
    const auto& m = tool->model();
    for (int n = 1; n <= map::kCells; ++n) {
      const int v = cells[static_cast<std::size_t>(n - 1)];
      const auto at = static_cast<std::size_t>(n - 1);
      ASSERT_DOUBLE_EQ(m.Chart1.series[0].points[at].y, v / 100.0) << n;
      ASSERT_DOUBLE_EQ(m.Chart2.series[0].points[at].y, v / 100.0) << n;
      ASSERT_EQ(m.MAPGrid.color(n, 256 - v), colors::kBlue) << n;
    }
  }
  void ReadSettings() {
    tool->link().CommandAttempts = 5;
    tool->link().QueueCommand({0x66, 0x00});
    Settle();
  }
};

TEST_F(MapUndo, ThreeEditsThreeUndosRestoreTheFirstMapAndRedoStepsForward) {
  Connect();
  ExpectButtons(false, false);
  auto& editors = tool->mapEditors();
  std::vector<Bytes> maps{ControllerMap()};

  // Three edits by two editors: the whole map up twice on Typ 1, one cell on the grid.
  editors.PaintBox1MouseUp();
  for (int i = 0; i < 2; ++i) {
    editors.AbSpinButton1UpClick();
    Settle();
    maps.push_back(ControllerMap());
  }
  tool->model().MAPGrid.setCellSize(20, 20);  // zoomed: a click sets the cell
  editors.MAPGridSelectCell(30, 256 - 77);
  Settle();
  maps.push_back(ControllerMap());
  ASSERT_EQ(maps[3][29], 77);
  ASSERT_NE(maps[0], maps[1]);
  ExpectButtons(true, false);

  for (int step = 2; step >= 0; --step) {
    const std::size_t writes = MapWrites();
    editors.Cofnij_mapeClick();
    EXPECT_EQ(ToolMap(), maps[static_cast<std::size_t>(step)]);
    Settle();
    EXPECT_EQ(MapWrites(), writes + 1) << "each step is one map write";
    EXPECT_EQ(LastMapOnWire(), maps[static_cast<std::size_t>(step)]) << step;
    EXPECT_EQ(ControllerMap(), maps[static_cast<std::size_t>(step)]);
  }
  ExpectViewsShow(maps[0]);
  ExpectButtons(false, true);

  // Nothing more to undo: nothing is written.
  const std::size_t writes = MapWrites();
  editors.Cofnij_mapeClick();
  Settle();
  EXPECT_EQ(MapWrites(), writes);

  editors.Ponow_mapeClick();
  Settle();
  EXPECT_EQ(LastMapOnWire(), maps[1]);
  ExpectViewsShow(maps[1]);
  ExpectButtons(true, true);

  // A new edit after an undo drops what could have been redone.
  editors.AbSpinButton1DownClick();
  Settle();
  ExpectButtons(true, false);
}

TEST_F(MapUndo, ASettingsReplyClearsTheHistory) {
  Connect();
  auto& editors = tool->mapEditors();
  editors.PaintBox1MouseUp();
  editors.AbSpinButton1UpClick();
  Settle();
  editors.Cofnij_mapeClick();
  Settle();
  editors.Ponow_mapeClick();
  Settle();
  const Bytes edited = ControllerMap();
  ExpectButtons(true, false);

  ReadSettings();
  ExpectButtons(false, false);
  const std::size_t writes = MapWrites();
  editors.Cofnij_mapeClick();
  editors.Ponow_mapeClick();
  Settle();
  EXPECT_EQ(MapWrites(), writes);
  EXPECT_EQ(ControllerMap(), edited);
  EXPECT_EQ(ToolMap(), edited);
}

TEST_F(MapUndo, TheHistoryIsTheConnectionsAndHoldsOnlyChanges) {
  Connect();
  auto& editors = tool->mapEditors();
  editors.PaintBox1MouseUp();
  editors.AbSpinButton1UpClick();
  Settle();
  const Bytes raised = ControllerMap();

  // A write that changes nothing (any other key in the point editor sends the
  // map as it is) goes to the controller but is no step of its own.
  tool->mapRenderer().RenderMap("");
  const std::size_t writes = MapWrites();
  editors.Ed_chart2KeyDown(kKeyOther);
  Settle();
  EXPECT_EQ(MapWrites(), writes + 1);
  ExpectButtons(true, false);

  // The cylinder count presents the tool's copy of the block again: no reply, the history stays.
  auto& m = tool->model();
  m.Sel_cyl.index = m.Sel_cyl.index == 3 ? 2 : 3;
  tool->commands().Sel_cylChange();
  Settle();
  ExpectButtons(true, false);
  editors.Cofnij_mapeClick();
  Settle();
  ExpectButtons(false, true);
  EXPECT_NE(ControllerMap(), raised);

  // The link goes: no step can be taken, nothing is queued for the closed port.
  tool->session().rozlacz1Click();
  ExpectButtons(false, false);
  editors.Ponow_mapeClick();
  EXPECT_TRUE(tool->link().Queue().current.empty());
}

}  // namespace
}  // namespace tavu
