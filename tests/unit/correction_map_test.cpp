// The correction map: its byte layout both ways, the write command, and the
// three views a redraw draws from it.
#include "core/map/correction_map.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/map/map_render.h"
#include "map_fixture.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using testing::MapFixture;

// The image's bytes 66 to 311 count down from 255, so cell n must decode to 256 - n; bytes 65 and
// 312 get other values so that any shift of the map window by one byte fails the test.
TEST(CorrectionMapBytes, ImageByteSixtySixPlusKIsCellKPlusOneBothWays) {
  MapFixture f;
  Bytes image = testing::Reply(0x66, 760);
  // For k = 0 this gives 255 in byte 66 and cell 1; for k = 245 it gives 10 in byte 311 and cell
  // 246.
  for (std::size_t k = 0; k < 246; ++k) image[66 + k] = static_cast<std::uint8_t>(255 - k);
  image[65] = 7;  // the bytes around the map are not map cells
  image[312] = 9;
  f.tool.settingsDecoder().DecodeSettingsImage(image, "ver_2");

  // Cell numbers run from 1 to 246 and sit at index n - 1, both in the map and in the first
  // chart's points.
  for (int n = 1; n <= 246; ++n) {
    const auto& cell = f.state.CorrectionMap.cells[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(cell.number, n);
    ASSERT_EQ(cell.value, 256 - n) << n;
    const auto& point = f.m.Chart1.series[0].points[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(point.x, map::CellTime(n));
    // The chart plots each value divided by 100, so cell 1's 255 lands at y = 2.55.
    ASSERT_DOUBLE_EQ(point.y, (256 - n) / 100.0);
  }
  EXPECT_EQ(f.m.Chart1.series[0].points.back().x, 25.5);  // byte 311 is cell 246 at 25.5 ms
  // Encoding the decoded map must give back exactly the 246 map bytes, from 66 up to but not
  // including 312.
  EXPECT_EQ(map::EncodeMapBytes(f.state.CorrectionMap), Bytes(image.begin() + 66, image.begin() + 312));
  // CellOfTime inverts CellTime at both ends: 1.0 ms is cell 1 and 25.5 ms is cell 246.
  EXPECT_EQ(map::CellOfTime(1.0), 1);
  EXPECT_EQ(map::CellOfTime(25.5), 246);
}

// SendMap puts the map command in the current slot and the follow-up in the next one, leaves the
// slot after empty, and sets its own attempt count.
TEST(CorrectionMapBytes, SendMapQueuesTheMapAndItsFollowUp) {
  MapFixture f;
  // Cell n holds n % 200, so cells 200 to 246 wrap round to 0 to 46, and the values differ across
  // the map.
  f.Load([](int n) { return n % 200; });
  auto& link = f.tool.link();
  // Starting from 1 means a count of 6 afterwards can only come from SendMap setting its own
  // value.
  link.CommandAttempts = 1;  // SendMap sets its own attempts
  map::SendMap(link, f.state.CorrectionMap);

  const auto& q = link.Queue();
  // The 247 middle bytes are the 0x0B command byte followed by the 246 cells, which makes 249
  // bytes in the frame.
  ASSERT_EQ(q.current.size(), 1u + 247u + 1u);  // start byte, command, checksum
  EXPECT_EQ(q.current[0], 0xAA);
  EXPECT_EQ(q.current[1], 0x0B);
  EXPECT_EQ(f.QueuedMap(), map::EncodeMapBytes(f.state.CorrectionMap));
  EXPECT_EQ(q.next, (Bytes{0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(q.afterNext.empty());
  EXPECT_EQ(link.CommandAttempts, 6);  // 7, less the attempt this queueing took
}

// Choosing the cylinder count presents the tool's copy of the settings block
// again; an edited map must survive that, or the next edit would write the old
// map back over the controller's.
TEST(CorrectionMapBytes, AWrittenMapSurvivesTheSettingsBlockBeingPresentedAgain) {
  MapFixture f;
  Bytes image = testing::Reply(0x66, 760);
  image[22] = 1;  // 4 cylinders
  for (std::size_t k = 0; k < 246; ++k) image[66 + k] = 100;
  // The link's retained image and the decoded map both start as a flat 100, so the old map is
  // there to be written back if the edit were lost.
  f.tool.link().SettingsImage = image;
  f.tool.settingsDecoder().DecodeSettingsImage(image, "ver_2");
  ASSERT_TRUE(f.port.open("COM1"));

  // One step up on the spin button raises cell 10 from 100 to 101, as the assertion below
  // requires.
  f.tool.mapEditors().AbSpinButton1UpClick();
  ASSERT_EQ(f.v(10), 101);
  // A new cylinder choice runs Sel_cylChange, the step that presents the settings block again.
  f.m.Sel_cyl.index = 4;
  f.tool.commands().Sel_cylChange();
  // The edit must hold both in the cell and in its chart point, index 9, at 1.01.
  EXPECT_EQ(f.v(10), 101);
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[9].y, 1.01);
}

// Encoding keeps only each value's low byte, with no bounding to 0..255: 256 becomes 0 and -1
// becomes 255.
TEST(CorrectionMapBytes, ValuesLeaveAsTheirLowByte) {
  map::TCorrectionMap cells;
  cells.value(1) = 255;
  cells.value(2) = 256;
  cells.value(246) = -1;
  const Bytes bytes = map::EncodeMapBytes(cells);
  EXPECT_EQ(bytes.size(), 246u);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[245], 255);
}

TEST(MapGridMarks, EachColumnMarksTheRowOfItsValueWithAHint) {
  struct Case {
    int value, row;
    const char* rowTitle;
    const char* hintOfCell6;
  };
  // On a flat map each column marks row 256 - value: 0 lands on row 256, 255 on row 1, 0x64 on row
  // 156 and 123 on row 133. The row title and the hint show value / 100 with a comma.
  const Case cases[] = {{0, 256, "0", "(X=1,5 [ms]) , (Y=0)"},
                        {255, 1, "2,55", "(X=1,5 [ms]) , (Y=2,55)"},
                        {0x64, 156, "1", "(X=1,5 [ms]) , (Y=1)"},
                        {123, 133, "1,23", "(X=1,5 [ms]) , (Y=1,23)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    MapFixture f;
    f.Flat(c.value);
    const auto& grid = f.m.MAPGrid;
    EXPECT_EQ(grid.rowTitle(c.row), c.rowTitle);
    EXPECT_EQ(grid.cellHint(6, c.row), c.hintOfCell6);
    for (int n = 1; n <= 246; ++n) {
      // All 246 × 256 cells are checked: only the value's row is blue, and every other cell has
      // the window colour.
      for (int r = 1; r <= 256; ++r)
        ASSERT_EQ(grid.color(n, r), r == c.row ? colors::kBlue : colors::kWindow) << n << "," << r;
      // On a flat map the second chart draws the same value / 100 for every cell.
      ASSERT_DOUBLE_EQ(f.m.Chart2.series[0].points[static_cast<std::size_t>(n - 1)].y, c.value / 100.0);
    }
  }
}

// The second load must clear the hints and marks left by the first, and the grid's scroll must
// follow the new value of cell 2.
TEST(MapGridMarks, AFullRedrawDropsOldHintsAndScrollsToTheSecondCell) {
  MapFixture f;
  // Cell 1 holds 30, so it marks row 226 and carries the hint checked below.
  f.Load([](int n) { return n == 2 ? 100 : 30; });
  EXPECT_EQ(f.m.MAPGrid.cellHint(1, 226), "(X=1 [ms]) , (Y=0,3)");
  EXPECT_EQ(f.m.MAPGrid.topRow(), 121);  // 221 - 100
  EXPECT_EQ(f.m.MAPGrid.leftColumn(), 8);

  // Cell 1 now holds 31, which marks row 225. Row 226 must lose the hint and colour it kept from
  // the first load.
  f.Load([](int n) { return n == 2 ? 50 : 31; });
  EXPECT_EQ(f.m.MAPGrid.cellHint(1, 226), "");
  EXPECT_EQ(f.m.MAPGrid.color(1, 226), colors::kWindow);
  EXPECT_EQ(f.m.MAPGrid.cellHint(1, 225), "(X=1 [ms]) , (Y=0,31)");
  EXPECT_EQ(f.m.MAPGrid.topRow(), 164);  // cell 2 not above 50
}

// A flat map at 100 under different marker pairs: points first..last take the marked colour and
// the rest stay blue. A second marker of 0 means a single marker, and in every case with a marker
// set, Panel4 turns yellow.
TEST(MapRender, RegionColoursFollowTheMarkers) {
  // Cells from..to (inclusive) in `marked`, the rest blue.
  struct Case {
    const char* name;
    int from, to;
    Rgb marked;
    int first, last;
    bool yellowPanel;
  };
  // An empty range, first 0 and last -1, means all blue. A single marker at 400 colours up to cell
  // 246 and one at 50 from cell 1, while 3 and 200 colour nothing though the panel still turns
  // yellow.
  const Case cases[] = {
      {"no marker", 0, 0, colors::kBlue, 0, -1, false},
      {"both markers", 100, 400, colors::kYellow, 39, 152, true},
      {"right ramp", 400, 0, colors::kLime, 151, 246, true},
      {"left ramp", 50, 0, colors::kLime, 1, 20, true},
      {"left ramp too near the edge", 3, 0, colors::kBlue, 0, -1, true},
      {"single marker in the middle", 200, 0, colors::kBlue, 0, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture f;
    f.Flat(100);
    f.state.markers = {c.from, c.to};
    f.tool.mapRenderer().RenderMap("E");
    const auto& points = f.m.Chart1.series[0].points;
    ASSERT_EQ(points.size(), 246u);
    for (int n = 1; n <= 246; ++n)
      ASSERT_EQ(points[static_cast<std::size_t>(n - 1)].color, n >= c.first && n <= c.last ? c.marked : colors::kBlue)
          << n;
    EXPECT_EQ(f.m.Panel4.color == colors::kYellow, c.yellowPanel);
  }
}

// Mode "E" redraws the first chart only; Chart2 and the grid keep the old value until a full
// redraw, called with an empty mode.
TEST(MapRender, ModeERedrawsTheRegionChartOnly) {
  MapFixture f;
  f.Flat(100);
  // The grid's revision tells whether any grid redraw happened at all, not only whether a colour
  // changed.
  const auto grid = f.m.MAPGrid.revision();
  f.state.CorrectionMap.value(10) = 150;
  f.tool.mapRenderer().RenderMap("E");
  EXPECT_DOUBLE_EQ(f.m.Chart1.series[0].points[9].y, 1.5);
  EXPECT_DOUBLE_EQ(f.m.Chart2.series[0].points[9].y, 1.0);
  EXPECT_EQ(f.m.MAPGrid.revision(), grid);
  f.tool.mapRenderer().RenderMap("");
  EXPECT_DOUBLE_EQ(f.m.Chart2.series[0].points[9].y, 1.5);
  // After the full redraw, cell 10 at 150 marks row 256 - 150 = 106.
  EXPECT_EQ(f.m.MAPGrid.color(10, 106), colors::kBlue);
}

// The extra node and the red selection point are planted first, so the test can see the full
// redraw drop them.
TEST(MapRender, AFullRedrawLeavesTheTwoEndNodesAndNoSelection) {
  MapFixture f;
  // Cell 41 sits at 5.0 ms, where the selection is, so its value 110 is what the selection's y
  // becomes: 1.1 instead of the planted 1.3.
  f.Load([](int n) { return n == 1 ? 90 : n == 246 ? 120 : n == 41 ? 110 : 100; });
  auto& nodes = f.m.Chart2.series[1].points;
  nodes.insert(nodes.begin() + 1, {5.0, 1.1, colors::kBlue});
  f.m.Chart2.series[2].add(5.0, 1.1, colors::kRed);
  f.state.selection = map::SelectionMode::Node;
  f.state.SelectedPoint = {5.0, 1.3, 40, 1};

  f.tool.mapRenderer().RenderMap("");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], (window::ChartPoint{1.0, 0.9, colors::kBlue}));
  EXPECT_EQ(nodes[1], (window::ChartPoint{25.5, 1.2, colors::kBlue}));
  EXPECT_TRUE(f.m.Chart2.series[2].points.empty());
  EXPECT_EQ(f.state.selection, map::SelectionMode::None);
  // The selection's cell is refreshed from the map; its cell and node stay.
  EXPECT_EQ(f.state.SelectedPoint, (map::TSelectedPoint{5.0, 1.1, 40, 1}));
  // The fixed nodes are refreshed too: entry 0 takes cell 1's 0.9, and entry 4 takes the end time
  // 25.5.
  EXPECT_EQ(f.state.FixedNodes[0].value, 0.9);
  EXPECT_EQ(f.state.FixedNodes[4].time, 25.5);
}

// FormatShortest rounds to at most four decimals and drops trailing zeros. Negative zero and
// values below half of the fourth decimal print as "0", and sums with binary noise such as 1.1 +
// 0.2 print as 1,3.
TEST(MapNumbers, ShortestFormWithAtMostFourDecimals) {
  const auto polish = platform::FixedLocale::Polish();
  const auto point = platform::FixedLocale::Point();
  const std::pair<double, const char*> cases[] = {{1.0, "1"},     {1.5, "1,5"},       {2.55, "2,55"},
                                                  {0.0, "0"},     {-0.0, "0"},        {25.5, "25,5"},
                                                  {12.75, "12,75"}, {1.23456, "1,2346"}, {0.00004, "0"},
                                                  {1.0 + 1e-12, "1"}, {1.1 + 0.2, "1,3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(platform::FormatShortest(polish, value), text) << value;
  // The decimal separator comes from the locale passed in, so the same value prints 2.55 here.
  EXPECT_EQ(platform::FormatShortest(point, 2.55), "2.55");
  EXPECT_EQ(map::GridCellHint(point, 6, 123), "(X=1.5 [ms]) , (Y=1.23)");
}

// A recording or a file may hold any number: rounding never converts one out
// of long long's range, and the text shows the number itself.
TEST(MapNumbers, RoundingHoldsNumbersBeyondTheIntegerRange) {
  constexpr long long kMost = std::numeric_limits<long long>::max(), kLeast = std::numeric_limits<long long>::min();
  // Ties go to the even neighbour on both sides of zero. Values beyond long long, and infinity,
  // are bounded to its ends, and NaN gives 0.
  const std::pair<double, long long> rounded[] = {{2.5, 2},
                                                  {3.5, 4},
                                                  {-2.5, -2},
                                                  {-3.5, -4},
                                                  {0x1p62, 1LL << 62},
                                                  {1.1e39, kMost},
                                                  {-1.1e39, kLeast},
                                                  {std::numeric_limits<double>::infinity(), kMost},
                                                  {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [value, whole] : rounded) EXPECT_EQ(platform::RoundHalfEven(value), whole) << value;

  const auto point = platform::FixedLocale::Point();
  // FormatFixed writes every integer digit, not an exponent form, and then the requested number of
  // decimals.
  EXPECT_EQ(platform::FormatFixed(point, 1e20, 1), "100000000000000000000.0");
  // Ties go to even here too, so 2.5 with no decimals is 2.
  EXPECT_EQ(platform::FormatFixed(point, 2.5, 0), "2");
  const std::string huge = platform::FormatFixed(point, -1.5e300, 2);
  EXPECT_EQ(huge.substr(0, 3), "-15");
  EXPECT_EQ(huge.size(), 1 + 301 + 3u);  // the sign, 301 digits, ".00"
  // 1e30 is not exact in a double, so the text shows the double's exact integer value.
  EXPECT_EQ(platform::FormatShortest(point, 1e30), "1000000000000000019884624838656");
}

}  // namespace
}  // namespace tavu
