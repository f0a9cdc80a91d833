// The point editor (Typ 3): adding and selecting nodes, the keys in each mode,
// the flank interpolation on the chart's own fractions, and the map it writes.
#include "core/map/point_editor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map_fixture.h"

namespace tavu {
namespace {

using testing::MapFixture;
using window::ChartPoint;
constexpr MouseState kLeft{.left = true};
constexpr MouseState kRight{.right = true};

// The chart pixel of a time on the unzoomed axis.
int XOf(double ms) { return static_cast<int>(std::lround(42 + (ms - 1.0) * 657 / 24.5)); }

class PointEditorTest : public ::testing::Test {
 protected:
  map::PointEditor& editor() { return f.tool.mapEditors().pointEditor(); }
  std::vector<ChartPoint>& nodes() { return f.m.Chart2.series[1].points; }
  std::vector<ChartPoint>& mark() { return f.m.Chart2.series[2].points; }
  double curve(int k) { return f.m.Chart2.series[0].points[static_cast<std::size_t>(k)].y; }
  std::vector<double> NodeTimes() {
    std::vector<double> times;
    for (const auto& n : nodes()) times.push_back(n.x);
    return times;
  }
  void AddNode(double ms) { editor().Chart2MouseDown(XOf(ms), kRight); }
  void Key(int key) { editor().Ed_chart2KeyDown(key); }
  bool Sent() { return !f.tool.link().Queue().current.empty(); }

  MapFixture f;
};

TEST_F(PointEditorTest, ARightClickAddsANodeOnTheCellAndSelectsIt) {
  f.Flat(100);
  f.state.CorrectionMap.value(41) = 120;
  f.tool.mapRenderer().RenderMap("");
  AddNode(5.04);
  EXPECT_EQ(NodeTimes(), (std::vector<double>{1.0, 5.0, 25.5}));
  EXPECT_EQ(nodes()[1], (ChartPoint{5.0, 1.2, colors::kBlue}));
  EXPECT_EQ(mark(), (std::vector<ChartPoint>{{5.0, 1.2, colors::kRed}}));
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{5.0, 1.2, 40, 1}));
  EXPECT_EQ(f.state.selection, map::SelectionMode::Node);
  EXPECT_EQ(f.m.focused, "Ed_chart2");
  EXPECT_FALSE(Sent());

  AddNode(5.0);  // a node is there already: nothing added, nothing selected
  EXPECT_EQ(nodes().size(), 3u);
  EXPECT_TRUE(mark().empty());
  EXPECT_EQ(f.state.selection, map::SelectionMode::None);

  for (double ms : {2.0, 3.0, 4.0, 6.0, 7.0, 8.0, 9.0}) AddNode(ms);
  ASSERT_EQ(nodes().size(), 10u);
  EXPECT_TRUE(std::is_sorted(nodes().begin(), nodes().end(), [](auto& a, auto& b) { return a.x < b.x; }));
  const auto before = f.state.SelectedPoint;
  AddNode(10.0);  // an eleventh node cannot be added
  EXPECT_EQ(nodes().size(), 10u);
  EXPECT_EQ(f.state.SelectedPoint, before);
  EXPECT_EQ(f.state.selection, map::SelectionMode::Node);
}

TEST_F(PointEditorTest, PressesThatDoNothing) {
  f.Flat(100);
  const std::pair<int, MouseState> presses[] = {{41, kLeft},
                                                {700, kRight},
                                                {XOf(5.0), MouseState{.left = true, .shift = true}},
                                                {XOf(5.0), MouseState{.right = true, .doubleClick = true}},
                                                {XOf(5.0), MouseState{.left = true, .right = true}},
                                                {XOf(5.0), MouseState{.middle = true}}};
  for (const auto& [x, state] : presses) {
    editor().Chart2MouseDown(x, state);
    EXPECT_EQ(f.state.selection, map::SelectionMode::None) << x;
    EXPECT_EQ(nodes().size(), 2u) << x;
  }
  MapFixture empty{false};  // no map shown yet, no link
  empty.tool.mapEditors().Chart2MouseDown(XOf(5.0), kRight);
  EXPECT_TRUE(empty.m.Chart2.series[1].points.empty());
}

TEST_F(PointEditorTest, ALeftClickSelectsTheCurveThenTheNodeNearIt) {
  f.Flat(100);
  AddNode(5.0);
  editor().Chart2MouseDown(XOf(5.1), kLeft);
  EXPECT_EQ(f.state.selection, map::SelectionMode::WholeCurve);
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{5.1, -1.0, 41, -1}));
  EXPECT_TRUE(mark().empty());

  editor().Chart2ClickSeries(0, XOf(5.1), kLeft);  // a click on the curve, not a node
  EXPECT_EQ(f.state.selection, map::SelectionMode::WholeCurve);
  editor().Chart2ClickSeries(1, XOf(5.1), kLeft);
  EXPECT_EQ(f.state.selection, map::SelectionMode::Node);
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{5.0, 1.0, 41, 1}));  // the clicked cell stays
  EXPECT_EQ(mark(), (std::vector<ChartPoint>{{5.0, 1.0, colors::kRed}}));

  editor().Chart2MouseDown(XOf(7.0), kLeft);
  editor().Chart2ClickSeries(1, XOf(7.0), kLeft);  // no node within 0.1 ms
  EXPECT_EQ(f.state.selection, map::SelectionMode::None);
  EXPECT_EQ(f.state.SelectedPoint.time, -1.0);

  // Zoomed, the right edge of the plot is 12.75 ms, on the cell of 12.8 ms.
  f.m.Chart2.bottomMaximum = 12.75;
  editor().Chart2MouseDown(699, kLeft);
  EXPECT_EQ(f.state.SelectedPoint.cell, 118);
  EXPECT_EQ(f.state.SelectedPoint.time, 12.8);
}

TEST_F(PointEditorTest, NodesFindNodeAtTimeAndNear) {
  f.Flat(100);
  for (double ms : {4.9, 5.1, 8.0}) AddNode(ms);
  EXPECT_EQ(editor().FindNodeAtTime(5.1), 2);
  EXPECT_EQ(editor().FindNodeAtTime(5.0), -1);
  EXPECT_EQ(editor().FindNodeNear(8.0), 3);
  EXPECT_EQ(editor().FindNodeNear(5.0), 1);  // both 0.1 away: the first from the left
  EXPECT_EQ(editor().FindNodeNear(8.1), 3);
  EXPECT_EQ(editor().FindNodeNear(8.2), -1);
}

TEST_F(PointEditorTest, SlidingANodeStopsShortOfItsNeighbourAndWritesNothing) {
  f.Load([](int n) { return 100 + n % 7; });
  AddNode(4.8);
  AddNode(5.0);
  Key(kKeyLeft);  // 4.9 would be within 0.1 ms of 4.8
  EXPECT_EQ(NodeTimes(), (std::vector<double>{1.0, 4.8, 5.0, 25.5}));
  EXPECT_EQ(f.state.SelectedPoint.cell, 40);
  EXPECT_EQ(mark(), (std::vector<ChartPoint>{{5.0, 1.0 + 41 % 7 / 100.0, colors::kRed}}));

  Key(kKeyRight);
  EXPECT_EQ(NodeTimes(), (std::vector<double>{1.0, 4.8, 5.1, 25.5}));
  EXPECT_EQ(nodes()[2], (ChartPoint{5.1, curve(41), colors::kRed}));
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{5.1, curve(41), 41, 2}));
  EXPECT_FALSE(Sent());

  // The end nodes never slide, nor does anything in whole-curve mode.
  editor().Chart2MouseDown(XOf(1.0), kLeft);
  editor().Chart2ClickSeries(1, XOf(1.0), kLeft);
  Key(kKeyLeft);
  Key(kKeyRight);
  editor().Chart2MouseDown(XOf(25.5), kLeft);
  Key(kKeyRight);
  editor().Chart2ClickSeries(1, XOf(25.5), kLeft);
  Key(kKeyRight);
  EXPECT_EQ(NodeTimes(), (std::vector<double>{1.0, 4.8, 5.1, 25.5}));
  EXPECT_FALSE(Sent());
}

TEST_F(PointEditorTest, DeleteRemovesAMiddleNodeAndSelectsTheNextOne) {
  f.Flat(100);
  AddNode(10.0);
  AddNode(5.0);
  Key(kKeyDelete);
  EXPECT_EQ(NodeTimes(), (std::vector<double>{1.0, 10.0, 25.5}));
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{10.0, 1.0, 90, 1}));
  EXPECT_EQ(f.state.selection, map::SelectionMode::Node);
  EXPECT_EQ(f.QueuedMap(), Bytes(246, 100));  // the map again, unchanged
}

TEST_F(PointEditorTest, DeleteSendsNothingForAnEndNodeOrWithTwoNodes) {
  f.Flat(100);
  Key(kKeyDelete);  // nothing selected
  editor().Chart2MouseDown(XOf(8.0), kLeft);
  Key(kKeyDelete);  // whole curve, only two nodes
  EXPECT_EQ(f.state.selection, map::SelectionMode::None);
  AddNode(5.0);
  editor().Chart2MouseDown(XOf(1.0), kLeft);
  editor().Chart2ClickSeries(1, XOf(1.0), kLeft);
  Key(kKeyDelete);  // the node at 1.0 ms
  EXPECT_EQ(nodes().size(), 3u);
  EXPECT_TRUE(mark().empty());
  EXPECT_FALSE(Sent());

  editor().Chart2MouseDown(XOf(8.0), kLeft);
  Key(kKeyDelete);  // whole curve with three nodes: no node goes, the map is sent
  EXPECT_EQ(nodes().size(), 3u);
  EXPECT_TRUE(Sent());
}

// A node at 5.0 ms between nodes at 1.0 and 10.0 ms on a flat curve at 1.00.
TEST_F(PointEditorTest, UpOnANodeDrawsBothFlanksStraightToItsNeighbours) {
  f.Flat(100);
  AddNode(10.0);
  AddNode(5.0);
  Key(kKeyUp);
  EXPECT_DOUBLE_EQ(nodes()[1].y, 1.01);
  EXPECT_EQ(nodes()[1].color, colors::kRed);
  EXPECT_DOUBLE_EQ(f.state.SelectedPoint.value, 1.01);
  EXPECT_DOUBLE_EQ(curve(0), 1.0);
  for (int j = 1; j <= 40; ++j) ASSERT_NEAR(curve(j), 1.0 + 0.00025 * j, 1e-12) << j;
  for (int j = 40; j <= 89; ++j) ASSERT_NEAR(curve(j), 1.0 + 0.0002 * (90 - j), 1e-12) << j;
  EXPECT_DOUBLE_EQ(curve(90), 1.0);
  const Bytes sent = f.QueuedMap();
  ASSERT_EQ(sent.size(), 246u);
  for (int k = 0; k < 246; ++k) ASSERT_TRUE(sent[k] == 100 || sent[k] == 101) << k;
  EXPECT_EQ(sent[10], 100);
  EXPECT_EQ(sent[40], 101);
  EXPECT_EQ(sent[60], 101);
  EXPECT_EQ(sent[85], 100);
  EXPECT_EQ(f.v(41), 101);

  // Later edits start from the unrounded fractions.
  f.Answered();
  Key(kKeyDown);
  for (int j = 0; j <= 90; ++j) ASSERT_NEAR(curve(j), 1.0, 1e-12) << j;
  EXPECT_EQ(f.QueuedMap(), Bytes(246, 100));
}

TEST_F(PointEditorTest, ANodeAtTheSecondCellIsHandledAsTheFirst) {
  f.Flat(100);
  AddNode(1.1);
  ASSERT_EQ(f.state.SelectedPoint.cell, 1);
  Key(kKeyUp);
  EXPECT_EQ(f.state.SelectedPoint.cell, 0);
  EXPECT_DOUBLE_EQ(curve(0), 1.01);
  EXPECT_EQ(f.v(1), 101);
  EXPECT_NEAR(curve(244), 1.0 + 0.01 / 245, 1e-12);
}

TEST_F(PointEditorTest, RefusedSteps) {
  struct Case {
    const char* name;
    int cell41;  // the value of cell 41 (5.0 ms); the rest of the map is 100
    int top;     // the highest value elsewhere
    bool node;   // a node at 5.0 ms, else the whole curve
    int key;
    bool sent;
  };
  const Case cases[] = {
      {"node at 2.55 up", 255, 100, true, kKeyUp, false},
      {"node at 2.54 up", 254, 100, true, kKeyUp, true},
      {"node at 0 down", 0, 100, true, kKeyDown, false},
      {"node at 0.01 down", 1, 100, true, kKeyDown, true},
      {"curve up with a cell at 2.55", 100, 255, false, kKeyUp, false},
      {"curve up with 2.54 at most", 100, 254, false, kKeyUp, true},
      {"curve down with a cell at 0.01", 1, 100, false, kKeyDown, false},
      {"curve down with 0.02 at least", 2, 100, false, kKeyDown, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture g;
    g.Load([&c](int n) { return n == 41 ? c.cell41 : n == 200 ? c.top : 100; });
    auto& e = g.tool.mapEditors();
    if (c.node)
      e.Chart2MouseDown(XOf(5.0), kRight);
    else
      e.Chart2MouseDown(XOf(5.0), kLeft);
    e.Ed_chart2KeyDown(c.key);
    EXPECT_EQ(!g.tool.link().Queue().current.empty(), c.sent);
  }
}

TEST_F(PointEditorTest, WholeCurveStepsShiftEveryCellAndNode) {
  f.Load([](int n) { return n; });
  AddNode(5.0);
  editor().Chart2MouseDown(XOf(8.0), kLeft);
  Key(kKeyUp);
  for (int n = 1; n <= 246; ++n) ASSERT_EQ(f.v(n), n + 1) << n;
  EXPECT_DOUBLE_EQ(nodes()[1].y, 0.42);
  EXPECT_DOUBLE_EQ(nodes()[2].y, 2.47);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
}

TEST_F(PointEditorTest, AnyOtherKeyAndUpWithNothingSelectedSendTheMapAgain) {
  f.Load([](int n) { return n % 256; });
  for (int key : {kKeyOther, kKeyUp, kKeyDown}) {
    f.Answered();
    Key(key);
    EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap)) << key;
    EXPECT_EQ(f.v(100), 100);
  }
  f.Answered();
  Key(kKeyLeft);
  EXPECT_FALSE(Sent());
}

// A key held down moves the curve at every repeat; the map goes once, at the
// release, and only over a link: a release that finds the link gone brings
// back the map last written, and with no link the keys that write do nothing.
TEST_F(PointEditorTest, AHeldKeyWritesAtTheReleaseOverALinkOnly) {
  auto& editors = f.tool.mapEditors();
  f.Flat(100);
  editors.Chart2MouseDown(XOf(8.0), kLeft);
  for (int i = 0; i < 3; ++i) editors.Ed_chart2KeyDown(kKeyUp, true);
  EXPECT_NEAR(curve(99), 1.03, 1e-9);
  EXPECT_FALSE(Sent());
  editors.Ed_chart2KeyUp();
  EXPECT_EQ(f.v(100), 103);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));

  f.Answered();
  for (int i = 0; i < 2; ++i) editors.Ed_chart2KeyDown(kKeyUp, true);
  f.tool.link().ResetLink();  // the link drops with the key down
  editors.Ed_chart2KeyUp();
  EXPECT_NEAR(curve(99), 1.03, 1e-9);
  EXPECT_EQ(f.v(100), 103);
  EXPECT_FALSE(Sent());

  editors.Chart2MouseDown(XOf(8.0), kLeft);  // the redraw cleared the selection
  for (int key : {kKeyUp, kKeyDown, kKeyDelete, kKeyOther}) {
    editors.Ed_chart2KeyDown(key);
    EXPECT_NEAR(curve(99), 1.03, 1e-9) << key;
    EXPECT_EQ(f.v(100), 103) << key;
  }
}

}  // namespace
}  // namespace tavu
