// The region editor (Typ 1), the grid editor (Typ 2) and the controls the map
// tab shares: marker rules, the spin button's steps and bounds, the grid's
// zoom and cell writes, the zoom panels, the fuel buttons and the map lock.
#include "core/map/map_editors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "map_fixture.h"

namespace tavu {
namespace {

using testing::MapFixture;
// Mouse states with one button pressed and every other field left at its default, shared by the
// marker and grid tests below.
constexpr MouseState kLeft{.left = true};
constexpr MouseState kRight{.right = true};

// ---- Typ 1 ----

TEST(RegionEditor, MarkerRules) {
  // One press on PaintBox1 at pixel x, with the RegionFrom and RegionTo values expected right
  // after it, so a sequence checks each step.
  struct Click {
    int x;
    MouseState state;
    int from, to;  // the markers afterwards
  };
  // axisMaximum is written to Chart1.bottomMaximum before the clicks: 25.5 is the unzoomed axis
  // and 12.75 the zoomed one, which changes how a pixel maps onto the markers.
  struct Case {
    const char* name;
    double axisMaximum;
    int from, to;  // the markers before
    std::vector<Click> clicks;
  };
  // Right button with shift held; the last case expects it to place the end marker, where a bare
  // right press clears both.
  const MouseState shiftRight{.right = true, .shift = true};
  const Case cases[] = {
      {"first marker has no lower limit, then 26 is the limit", 25.5, 0, 0,
       {{10, kLeft, 10, 0}, {20, kLeft, 10, 0}, {200, kLeft, 10, 200}}},
      {"inside the region moves the start, beyond it the end", 25.5, 100, 400,
       {{300, kLeft, 300, 400}, {500, kLeft, 300, 500}, {50, kLeft, 50, 500}, {20, kLeft, 50, 500}}},
      {"zoomed view converts to the unzoomed scale", 12.75, 0, 0, {{300, kLeft, 143, 0}}},
      {"right click clears both", 25.5, 100, 400, {{300, kRight, 0, 0}}},
      {"a right click with a key held is a placing click", 25.5, 100, 0, {{300, shiftRight, 100, 300}}},
  };
  // A fresh fixture for each case, so markers, chart series and the queue never carry over from
  // the previous case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    f.Flat(100);
    f.m.Chart1.bottomMaximum = c.axisMaximum;
    // Brace order is RegionFrom then RegionTo; zero means that marker is not set.
    f.state.markers = {c.from, c.to};
    for (const auto& click : c.clicks) {
      SCOPED_TRACE(click.x);
      // Markers are checked after every press, and SCOPED_TRACE names the failing press by its x.
      f.tool.mapEditors().PaintBox1MouseDown(click.x, click.state);
      EXPECT_EQ(f.state.markers.RegionFrom, click.from);
      EXPECT_EQ(f.state.markers.RegionTo, click.to);
    }
  }
}

TEST(RegionEditor, AMarkerIsAYellowLineAndARightClickWipesBoth) {
  MapFixture f;
  f.Flat(100);
  auto& editors = f.tool.mapEditors();
  editors.PaintBox1MouseDown(163, kLeft);
  // The box is 652 pixels across 24.6 ms starting at 1.0: pixel 163 is a quarter of the width, so
  // tx = 6.15 + 1.0 = 7.15 ms.
  const double tx = 24.6 * 163 / 652 + 1.0;
  // A marker is drawn as two yellow points at y 0 and 3 at the same x, a vertical line in series 1
  // for the start.
  EXPECT_EQ(f.m.Chart1.series[1].points,
            (std::vector<window::ChartPoint>{{tx, 0.0, colors::kYellow}, {tx, 3.0, colors::kYellow}}));
  EXPECT_EQ(f.m.Panel4.height, window::kPanel4High);
  EXPECT_EQ(f.m.Panel4.color, colors::kYellow);
  // A press at 400, past the start, sets the end marker, which gets its own two-point line in
  // series 2.
  editors.PaintBox1MouseDown(400, kLeft);
  EXPECT_EQ(f.m.Chart1.series[2].points.size(), 2u);
  // Point 100 (cell 101) lies between pixels 163 and 400, so the map curve is painted yellow
  // inside the region.
  EXPECT_EQ(f.m.Chart1.series[0].points[100].color, colors::kYellow);

  // Clearing undoes every visual step: both marker lines, the raised yellow Panel4 and the yellow
  // part of series 0.
  editors.PaintBox1MouseDown(300, kRight);
  EXPECT_TRUE(f.m.Chart1.series[1].points.empty());
  EXPECT_TRUE(f.m.Chart1.series[2].points.empty());
  EXPECT_EQ(f.m.Panel4.height, window::kPanel4Low);
  EXPECT_EQ(f.m.Panel4.color, colors::kButtonFace);
  for (const auto& p : f.m.Chart1.series[0].points) ASSERT_EQ(p.color, colors::kBlue);
  EXPECT_TRUE(f.tool.link().Queue().current.empty());  // marking writes nothing

  // Button3Click is a second way to clear: a fresh start marker is wiped and Panel4 drops back
  // low.
  editors.PaintBox1MouseDown(100, kLeft);
  editors.Button3Click();
  EXPECT_EQ(f.state.markers.RegionFrom, 0);
  EXPECT_EQ(f.m.Panel4.height, window::kPanel4Low);
}

TEST(RegionEditor, TheSpinButtonWorksWithNoneTwoOrAnEndMarker) {
  // With a single marker, 50 and 400 enable the spin button while 70, 200 and 320 do not; no
  // markers or two markers enable it.
  const std::pair<map::RegionMarkers, bool> cases[] = {
      {{0, 0}, true}, {{100, 400}, true}, {{50, 0}, true}, {{400, 0}, true}, {{200, 0}, false}, {{70, 0}, false},
      {{320, 0}, false}};
  for (const auto& [markers, enabled] : cases) {
    MapFixture f;
    f.state.markers = markers;
    // The button starts in the opposite state so the check shows PaintBox1MouseUp set it, not that
    // it kept it.
    f.m.AbSpinButton1.enabled = !enabled;
    f.tool.mapEditors().PaintBox1MouseUp();
    EXPECT_EQ(f.m.AbSpinButton1.enabled, enabled) << markers.RegionFrom << "-" << markers.RegionTo;
  }
}

TEST(RegionEditor, WholeMapStepsWhileTheWriteWaitsAndStopsAtTheBounds) {
  MapFixture f;
  // Cell 1 at 255 and cell 2 at 0 sit on the bounds; every other cell is 100.
  f.Load([](int n) { return n == 1 ? 255 : n == 2 ? 0 : 100; });
  auto& editors = f.tool.mapEditors();
  editors.AbSpinButton1UpClick();
  // With no markers one step moves the whole map, but cell 1 is held at 255; the chart shows value
  // / 100, so 101 reads 1.01.
  EXPECT_EQ(f.v(1), 255);
  EXPECT_EQ(f.v(2), 1);
  EXPECT_EQ(f.v(246), 101);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
  EXPECT_EQ(f.tool.link().Queue().next, map::MapFollowUp());
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[245].y, 1.01);
  EXPECT_DOUBLE_EQ(f.m.Chart2.series[0].points[245].y, 1.0);  // Typ 3 follows on leaving the sub-tab

  // The queued write has not been answered, so the new map replaces it instead of lining up behind
  // it, and nothing waits.
  editors.AbSpinButton1UpClick();  // the write still waits: the newer map replaces it
  EXPECT_EQ(f.v(246), 102);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
  EXPECT_EQ(f.tool.link().WaitingCount(), 0u);
  // After two ups cell 1 is 255, cell 2 is 2, cell 246 is 102; three downs bring them to 252, 0
  // and 99.
  f.Answered();
  editors.AbSpinButton1DownClick();
  editors.AbSpinButton1DownClick();
  f.Answered();
  editors.AbSpinButton1DownClick();
  EXPECT_EQ(f.v(1), 252);
  EXPECT_EQ(f.v(2), 0);  // 2, 1, 0, then held at 0
  EXPECT_EQ(f.v(246), 99);
}

// Flat 100 before, map cells n..m expected after one step up.
struct Span {
  int first, last, value;
};

// Walks all 246 cells: a cell in no span must still read 100, and when spans overlap the later one
// wins; then the queued bytes must match the map now in the state.
void ExpectMap(MapFixture& f, const std::vector<Span>& spans) {
  for (int n = 1; n <= 246; ++n) {
    int want = 100;
    for (const auto& s : spans)
      if (n >= s.first && n <= s.last) want = s.value;
    ASSERT_EQ(f.v(n), want) << "cell " << n;
  }
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
}

TEST(RegionEditor, BumpAndRampsShapeTheMap) {
  struct Case {
    const char* name;
    map::RegionMarkers markers;
    int step;
    std::vector<Span> after;
  };
  const Case cases[] = {
      // a = 40, b = 60, m = 50; the left flank rounds k / 10, the right one (60 - n) / 10.
      {"bump up", {101, 154}, 1, {{46, 54, 101}}},
      {"bump down", {101, 154}, -1, {{46, 54, 99}}},
      // a = 40, b = 61, m = round(50.5) = 50: the right flank is divided by a - m = -10, not b - m.
      {"bump with an odd width", {101, 157}, 1, {{46, 55, 101}}},
      // b would be cell 248: bounded to 246, which keeps its value.
      {"bump to the right edge", {600, 651}, 1, {{233, 241, 101}}},
      // i = round(50 x 246 / 652) + 2 = 21: cells 2..20 get round(19 / 20 .. 1 / 20).
      {"left ramp", {50, 0}, 1, {{1, 10, 101}}},
      // i = round(400 x 246 / 652) + 2 = 153 keeps its value; cell 246 rises.
      {"right ramp", {400, 0}, 1, {{200, 246, 101}}},
      {"right ramp down", {400, 0}, -1, {{200, 246, 99}}},
      // i = 248, bounded to 246: only cell 246 changes.
      {"right ramp from the last pixel", {651, 0}, 1, {{246, 246, 101}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    f.Flat(100);
    f.state.markers = c.markers;
    // One press per case: a positive step presses up, anything else presses down.
    c.step > 0 ? f.tool.mapEditors().AbSpinButton1UpClick() : f.tool.mapEditors().AbSpinButton1DownClick();
    ExpectMap(f, c.after);
  }
}

TEST(RegionEditor, ABumpBetweenTwoLevelsRisesFromEachEnd) {
  MapFixture f;
  // Each flank starts from its own end: the left from a's 100, the right from b's 140, so the
  // middle and the two sides rise by different amounts.
  f.Load([](int n) { return n <= 50 ? 100 : 140; });  // a = 40 at 100, b = 60 at 140, m = 50
  f.state.markers = {101, 154};
  f.tool.mapEditors().AbSpinButton1UpClick();
  EXPECT_EQ(f.v(40), 100);
  EXPECT_EQ(f.v(50), 101);
  EXPECT_EQ(f.v(45), 100);   // round(1 / 10 x 5) = 0, ties to even
  EXPECT_EQ(f.v(55), 120);   // 140 - round(-39 / -10 x 5) = 140 - round(19.5)
  EXPECT_EQ(f.v(59), 136);   // 140 - round(3.9)
  EXPECT_EQ(f.v(60), 140);

  // b = 61: the right flank is still divided by a - m = -10, not by b - m = 11.
  f.Load([](int n) { return n <= 50 ? 100 : 140; });
  // The first write is answered before the second shape, so the next press starts a new write
  // rather than replacing the pending one.
  f.Answered();
  f.state.markers = {101, 157};
  f.tool.mapEditors().AbSpinButton1UpClick();
  EXPECT_EQ(f.v(51), 101);  // 140 - round(3.9 x 10)
  EXPECT_EQ(f.v(56), 120);  // 140 - round(3.9 x 5)
  EXPECT_EQ(f.v(60), 136);
  EXPECT_EQ(f.v(61), 140);
}

// ---- Typ 2 ----

TEST(GridEditor, ADragOfFiveByFiveOrMoreZoomsIn) {
  // drag is the selection as left, top, right, bottom; columnWidth and rowHeight are the cell size
  // expected after the release, 2 by 1 when nothing zooms.
  struct Case {
    const char* name;
    window::GridRect drag;
    MouseState state;
    bool zooms;
    int columnWidth, rowHeight;
  };
  const Case cases[] = {
      {"4 x 4 is too small", {1, 1, 4, 4}, kLeft, false, 2, 1},
      {"5 x 5", {1, 1, 5, 5}, kLeft, true, 136, 36},
      {"10 columns by 20 rows", {5, 100, 14, 119}, kLeft, true, 68, 9},
      {"the right button does nothing", {5, 100, 14, 119}, kRight, false, 2, 1},
      {"no selection", {}, kLeft, false, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    auto& grid = f.m.MAPGrid;
    grid.selection = c.drag;
    // The scroll count is taken before the release so a zoom can be shown to ask for exactly one
    // scroll, to the drag's top-left cell.
    const auto scrolls = grid.scrollRequests();
    f.tool.mapEditors().MAPGridMouseUp(c.state);
    EXPECT_EQ(grid.columnWidth(), c.columnWidth);
    EXPECT_EQ(grid.rowHeight(), c.rowHeight);
    EXPECT_EQ(grid.zoomed(), c.zooms);
    EXPECT_EQ(grid.drawSelection, !c.zooms);
    EXPECT_EQ(f.m.lupa_button.visible, c.zooms);
    // A left release always drops the selection, zoomed or not; the right-button case leaves it
    // unchecked.
    if (c.state == kLeft) {
      EXPECT_TRUE(grid.selection.empty());
    }
    if (c.zooms) {
      EXPECT_EQ(grid.scrollRequests(), scrolls + 1);
      EXPECT_EQ(grid.topRow(), c.drag.top);
      EXPECT_EQ(grid.leftColumn(), c.drag.left);
    }
  }

  // Once zoomed, a 100 by 100 drag keeps the 68-pixel columns; lupa_button2Click restores the 2 by
  // 1 overview, the drawn selection and the hidden button.
  MapFixture f;  // a zoomed grid does not zoom again, and lupa_button zooms out
  f.m.MAPGrid.selection = {5, 100, 14, 119};
  f.tool.mapEditors().MAPGridMouseUp(kLeft);
  f.m.MAPGrid.selection = {1, 1, 100, 100};
  f.tool.mapEditors().MAPGridMouseUp(kLeft);
  EXPECT_EQ(f.m.MAPGrid.columnWidth(), 68);
  f.tool.mapEditors().lupa_button2Click();
  EXPECT_EQ(f.m.MAPGrid.columnWidth(), 2);
  EXPECT_EQ(f.m.MAPGrid.rowHeight(), 1);
  EXPECT_TRUE(f.m.MAPGrid.drawSelection);
  EXPECT_FALSE(f.m.lupa_button.visible);
}

TEST(GridEditor, AClickInTheZoomedGridSetsTheCellAndWritesTheMap) {
  MapFixture f;
  f.Load([](int n) { return n == 1 ? 0 : 100; });
  auto& grid = f.m.MAPGrid;
  auto& editors = f.tool.mapEditors();

  // At the 2 by 1 overview size a cell pick only selects: no value and no write.
  editors.MAPGridSelectCell(1, 1);  // overview: a selection only
  EXPECT_EQ(f.v(1), 0);
  EXPECT_TRUE(f.tool.link().Queue().current.empty());

  grid.setCellSize(68, 9);
  // Row r sets the value 256 - r, so row 256 would mean 0 and is passed over.
  editors.MAPGridSelectCell(5, 256);  // row 256 is never written
  EXPECT_EQ(f.v(5), 100);
  EXPECT_TRUE(f.tool.link().Queue().current.empty());

  // Row 1 gives 256 - 1 = 255; the hint shows column 1 as 1 ms and the value as 255 / 100 with a
  // comma.
  editors.MAPGridSelectCell(1, 1);
  EXPECT_EQ(f.v(1), 255);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
  EXPECT_EQ(grid.color(1, 1), colors::kBlue);
  EXPECT_EQ(grid.cellHint(1, 1), "(X=1 [ms]) , (Y=2,55)");
  // The old mark goes, even on row 256 (a value of 0).
  EXPECT_EQ(grid.color(1, 256), colors::kWindow);
  EXPECT_EQ(grid.cellHint(1, 256), "");
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[0].y, 0.0);  // the charts follow on leaving the sub-tab

  // A second click replaces the waiting write.
  editors.MAPGridSelectCell(2, 200);
  EXPECT_EQ(f.v(2), 56);
  EXPECT_EQ(f.QueuedMap()[1], 56);

  // The charts only pick up the grid's changes here: 255 and 56 read 2.55 and 0.56.
  editors.TypSExit();
  EXPECT_FALSE(grid.zoomed());
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[0].y, 2.55);
  EXPECT_DOUBLE_EQ(f.m.Chart2.series[0].points[1].y, 0.56);
}

// ---- Shared ----

TEST(MapTabControls, EachZoomPanelTogglesItsOwnChart) {
  MapFixture f;
  auto& editors = f.tool.mapEditors();
  // zoom_S toggles only Chart2 and its own caption, ">> [ms] <<" while zoomed; Chart1 and the zoom
  // caption stay as they were.
  editors.zoomClick("zoom_S");
  EXPECT_EQ(f.m.Chart2.bottomMaximum, 12.75);
  EXPECT_EQ(f.m.zoom_S.caption, ">> [ms] <<");
  EXPECT_EQ(f.m.Chart1.bottomMaximum, 25.5);
  EXPECT_EQ(f.m.zoom.caption, "<< [ms] >>");
  // Each panel flips its chart between 25.5 and 12.75 independently; the lower bound stays at 1.0.
  editors.zoomClick("zoom");
  editors.zoomClick("zoom_S");
  EXPECT_EQ(f.m.Chart1.bottomMaximum, 12.75);
  EXPECT_EQ(f.m.Chart2.bottomMaximum, 25.5);
  EXPECT_EQ(f.m.zoom_S.caption, "<< [ms] >>");
  EXPECT_EQ(f.m.Chart2.bottomMinimum, 1.0);

  // Hovering bolds the panel under the pointer and unbolds the other; moving over Chart1 leaves
  // the last bold panel as it is.
  editors.zoomMouseMove("zoom");
  EXPECT_TRUE(f.m.zoom.bold);
  EXPECT_FALSE(f.m.zoom_S.bold);
  editors.zoomMouseMove("zoom_S");
  editors.Chart1MouseMove("Chart1");
  EXPECT_FALSE(f.m.zoom.bold);
  EXPECT_TRUE(f.m.zoom_S.bold);
}

TEST(MapTabControls, FuelButtonsSendTheirCommand) {
  MapFixture f;
  f.tool.mapEditors().BitBtn1Click();
  // Each button queues its two-byte command, and one send allows four attempts.
  EXPECT_EQ(f.Queued(), (Bytes{0x2A, 0x02}));
  EXPECT_EQ(f.tool.link().CommandAttempts, 4);
  f.tool.mapEditors().BitBtn2Click();
  EXPECT_EQ(f.Queued(), (Bytes{0x2A, 0x01}));
}

TEST(MapTabControls, ThePetrolMapIsUnlockedOnShowAndLockedOnLeaveOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool show;  // TabSheet4Show, else TabSheet4Hide
    bool locked;
    const char* ready;
    bool answer;
    const char* question;  // "" when none is asked
    Bytes command;
    bool lockedAfter;
  };
  // What locking does, then the question.
  const char* unlock = "Odblokowana mapa benzynowa uczy się znowu przy jeździe na benzynie i zastępuje dotychczasowy wzorzec.\n\nodblokować mapę benzynową?";
  const char* lock = "Zablokowana mapa benzynowa przestaje się uczyć: krzywa nauczona na benzynie zostaje jako wzorzec, z którym porównywana jest jazda na gazie.\n\nzablokować mapę benzynową?";
  const Case cases[] = {
      {"show, locked, Yes", true, true, "", true, unlock, {0x29, 0x00}, false},
      {"show, locked, No", true, true, "", false, unlock, {}, true},
      {"show, unlocked", true, false, "gotowy", true, "", {}, false},
      {"leave, curve ready, Yes", false, false, "gotowy", true, lock, {0x29, 0x01}, true},
      {"leave, curve ready, No", false, false, "gotowy", false, lock, {}, false},
      {"leave, no curve yet", false, false, "", true, "", {}, false},
      {"leave, already locked", false, true, "gotowy", true, "", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    f.m.wykres_CheckBox.checked = c.locked;
    f.tool.learnedTables().CurveReadyWord = c.ready;
    // The answer is consumed only if a question is asked.
    f.vp.dialogs.answers = {c.answer};
    // Show asks to unlock only when the map is locked; leaving asks to lock only when it is
    // unlocked and CurveReadyWord is "gotowy". Only Yes sends a command and flips wykres_CheckBox.
    c.show ? f.tool.mapEditors().TabSheet4Show() : f.tool.mapEditors().TabSheet4Hide();
    EXPECT_EQ(f.vp.dialogs.questions, std::string(c.question).empty() ? std::vector<std::string>{}
                                                                       : std::vector<std::string>{c.question});
    EXPECT_EQ(f.Queued(), c.command);
    EXPECT_EQ(f.m.wykres_CheckBox.checked, c.lockedAfter);
  }
}

TEST(MapTabControls, LeavingASubTabZoomsTheGridOutAndRedrawsEverything) {
  MapFixture f;
  f.Flat(100);
  f.m.MAPGrid.setCellSize(68, 9);
  f.m.MAPGrid.drawSelection = false;
  f.m.lupa_button.visible = true;
  f.m.Chart2.series[1].points.insert(f.m.Chart2.series[1].points.begin() + 1, {5.0, 1.0, colors::kBlue});
  f.state.CorrectionMap.value(100) = 150;
  f.tool.mapEditors().TypSExit();
  EXPECT_FALSE(f.m.MAPGrid.zoomed());
  EXPECT_TRUE(f.m.MAPGrid.drawSelection);
  EXPECT_FALSE(f.m.lupa_button.visible);
  EXPECT_EQ(f.m.Chart2.series[1].points.size(), 2u);
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[99].y, 1.5);
  EXPECT_EQ(f.m.MAPGrid.color(100, 106), colors::kBlue);
  EXPECT_EQ(f.m.MAPGrid.color(100, 156), colors::kWindow);
}

// ---- The map proposed from a drive ----

// A proposal over a flat map of 100 that raises cells 50..60 to 110.
map::Proposal Raising(const map::TCorrectionMap& current) {
  // Eleven cells, 50 to 60, go from the current value to 110, hence changed = 11.
  map::Proposal p;
  p.current = current;
  p.proposed = current;
  for (int n = 50; n <= 60; ++n) p.proposed.value(n) = 110;
  p.changed = 11;
  return p;
}

TEST(MapProposal, ApplyIsOneMapWriteOfTheChangedCellsOnlyWhenTheControllerCanTakeIt) {
  struct Case {
    const char* name;
    bool up = true;
    bool adaptation = false;
    map::Refusal refusal = map::Refusal::None;
    bool nothingChanged = false;
    bool written = true;
  };
  // Only the connected case writes: no link, an adaptation holding the line, a refusal or an
  // unchanged proposal each return false.
  const Case cases[] = {
      {"connected", true, false, map::Refusal::None, false, true},
      {"no link", false, false, map::Refusal::None, false, false},
      {"an adaptation holds the line", true, true, map::Refusal::None, false, false},
      {"a refused proposal", true, false, map::Refusal::NoOverlap, false, false},
      {"a proposal that changes nothing", true, false, map::Refusal::None, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f(c.up);
    f.Flat(100);
    f.tool.link().HoldLine(c.adaptation);
    map::Proposal p = Raising(f.state.CorrectionMap);
    p.refusal = c.refusal;
    if (c.nothingChanged) p.proposed = p.current;
    const map::TCorrectionMap before = f.state.CorrectionMap;
    EXPECT_EQ(f.tool.mapEditors().ApplyProposal(p), c.written);
    // A refused apply must leave both the link queue and the map in the state untouched.
    if (!c.written) {
      EXPECT_TRUE(f.tool.link().Queue().current.empty());
      EXPECT_TRUE(f.state.CorrectionMap == before);
      continue;
    }
    EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(p.proposed));
    EXPECT_TRUE(f.state.CorrectionMap == p.proposed);
    // The applied map is one write of the whole encoded map and becomes a step that can be undone.
    EXPECT_TRUE(f.m.Cofnij_mape_button.enabled);  // a step in the history
  }
}

TEST(MapProposal, ACellEditedAfterTheProposalKeepsTheFittersValueUnlessTheProposalMovesIt) {
  MapFixture f;
  f.Flat(100);
  const map::Proposal p = Raising(f.state.CorrectionMap);
  // Cells are edited after the proposal was made: one it leaves alone, one it raises.
  f.state.CorrectionMap.value(10) = 95;   // edited since, not proposed
  f.state.CorrectionMap.value(55) = 97;   // edited since, proposed
  ASSERT_TRUE(f.tool.mapEditors().ApplyProposal(p));
  // Cell 10 keeps the fitter's 95 and cell 55 takes the proposed 110; cell 61 is outside the
  // proposal and stays 100.
  EXPECT_EQ(f.v(10), 95);
  EXPECT_EQ(f.v(55), 110);
  EXPECT_EQ(f.v(61), 100);
}

TEST(MapProposal, TheDriveFromTheLearnedCurvesIsShownUntilTheMapChangesAndRefusalsAreInTheWindowsLanguage) {
  MapFixture f;
  f.Flat(100);
  auto& editors = f.tool.mapEditors();
  ASSERT_TRUE(f.tool.languages().Check_jazyk("AngielskiGB"));
  // Empty learned tables: nothing to fit, and the refusal comes from the English column chosen
  // above.
  editors.ProposeFromDrive();
  ASSERT_FALSE(f.vp.dialogs.messages.empty());
  EXPECT_EQ(f.vp.dialogs.messages.back(), f.tool.texts().Cell(lang_row::kProposalNoPetrol, lang_column::kEnglish));
  EXPECT_FALSE(f.state.proposal);

  // The car needs 10 % more gas than the map gives: on gas the petrol
  // controller's time is 10 % longer at every pressure.
  auto& learned = f.tool.learnedTables();
  for (int kpa = 20; kpa <= 90; ++kpa) {
    // Petrol times rise linearly from 25 tenths at 20 kPa to 25 + 115 = 140 at 90 kPa.
    const int tenths = 25 + (kpa - 20) * 115 / 70;  // 2.5 .. 14.0 ms
    learned.LearnedPetrolTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(tenths);
    // Gas is 10 % longer, rounded half away from zero: at 20 kPa lround(27.5) = 28.
    learned.LearnedGasTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(tenths * 1.1));
  }
  editors.ProposeFromDrive();
  ASSERT_TRUE(f.state.proposal);
  const int changed = f.state.proposal->changed;
  EXPECT_GT(changed, 50);
  // Around 8.0 ms the 10 % shortfall shows as a cell moving from 100 to about 110.
  EXPECT_NEAR(f.state.proposal->proposed.value(map::CellOfTime(8.0)), 110, 1);
  // The proposal draws one chart point per changed cell, and its count appears in the label.
  EXPECT_EQ(f.m.Chart1.series[9].points.size(), static_cast<std::size_t>(changed));
  EXPECT_EQ(f.m.Propozycja_label.caption, "Cells changed: " + std::to_string(changed));
  EXPECT_TRUE(f.m.Zastosuj_button.visible && f.m.Odrzuc_button.visible && f.m.Propozycja_label.visible);
  EXPECT_TRUE(f.tool.link().Queue().current.empty());  // proposing writes nothing

  // A settings reply with another map: the proposal was for the old one.
  f.Flat(101);
  // A new map clears the proposal, its drawn points and the apply button.
  EXPECT_FALSE(f.state.proposal);
  EXPECT_TRUE(f.m.Chart1.series[8].points.empty());
  EXPECT_FALSE(f.m.Zastosuj_button.visible);

  // While an adaptation holds the line, nothing is proposed and the fitter is told why.
  f.tool.link().HoldLine(true);
  // With the line held, ProposeFromDrive refuses before fitting, with its own message.
  editors.ProposeFromDrive();
  EXPECT_FALSE(f.state.proposal);
  EXPECT_EQ(f.vp.dialogs.messages.back(), f.tool.texts().Cell(lang_row::kProposalNeedsLink, lang_column::kEnglish));
}

}  // namespace
}  // namespace tavu
