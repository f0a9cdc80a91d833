// The learned injection curves: the window of each live frame into the two
// tables, the cursor, and the rebuild of both curves with its bins, passes,
// rejects and smoothing.
#include "core/controller/learned_curves.h"

#include <gtest/gtest.h>

#include "wire_helpers.h"

namespace tavu {
namespace {

using window::ChartPoint;
using Points = std::vector<ChartPoint>;

class LearnedCurvesTest : public ::testing::Test {
 protected:
  // A live frame with the window at `sweep`, curve bytes 37..46 as given.
  static Bytes Frame(int sweep, int select, const Bytes& curveBytes = Bytes(10, 0)) {
    Bytes frame = testing::Reply(0x55, 60);
    frame[36] = static_cast<std::uint8_t>(sweep);
    for (std::size_t k = 0; k < 10; ++k) frame[37 + k] = curveBytes[k];
    frame[47] = static_cast<std::uint8_t>(select);
    return frame;
  }
  static Points Line(std::initializer_list<std::pair<double, double>> xy, Rgb color) {
    Points points;
    for (auto [x, y] : xy) points.push_back({x, y, color});
    return points;
  }
  const Points& one(std::size_t s) const { return model.Chart1.series[s].points; }
  const Points& two(std::size_t s) const { return model.Chart2.series[s].points; }
  // Bins 40 {20}, 45 {34}, 50 {36}: three accepted bins whose middle one the
  // passes smooth towards the line between its neighbours.
  static void Kink(std::array<std::uint8_t, 256>& table) {
    table[20] = 40;
    table[34] = 45;
    table[36] = 50;
  }

  window::WindowModel model;
  LearnedTables tables;
  LearnedCurves curves{model, tables};
};

TEST_F(LearnedCurvesTest, StoresTheWindowAtTheSweepIndexAndDropsPositionsPastTheEnd) {
  curves.StoreLearnedCurves(Frame(10, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(tables.LastSweepIndex, 10);
  const std::pair<std::size_t, int> petrol[] = {{9, 0}, {10, 2}, {11, 4}, {12, 5}, {13, 0}};
  for (auto [at, value] : petrol) EXPECT_EQ(tables.LearnedPetrolTable[at], value) << at;
  const std::pair<std::size_t, int> gas[] = {{11, 0}, {12, 6}, {13, 8}, {14, 10}, {15, 0}};
  for (auto [at, value] : gas) EXPECT_EQ(tables.LearnedGasTable[at], value) << at;

  curves.StoreLearnedCurves(Frame(254, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(tables.LearnedPetrolTable[254], 2);
  EXPECT_EQ(tables.LearnedPetrolTable[255], 4);
  curves.StoreLearnedCurves(Frame(252, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(tables.LearnedGasTable[254], 6);
  EXPECT_EQ(tables.LearnedGasTable[255], 8);
  EXPECT_EQ(tables.LastSweepIndex, 252);
}

TEST_F(LearnedCurvesTest, TheCursorMarksTheOperatingPointOnEveryFrame) {
  model.Skala_PB_time.value = 3.2;
  model.Slala_P_MAP.value = 45;
  curves.StoreLearnedCurves(Frame(200, 3));
  const Points cursor = Line({{3.2, 45}, {100, 45}, {3.2, 500}, {3.2, 45}}, colors::kRed);
  EXPECT_EQ(one(3), cursor);
  EXPECT_EQ(two(3), cursor);

  // The blanking frame of a disconnect moves it to the origin.
  model.Skala_PB_time.value = 0;
  model.Slala_P_MAP.value = 0;
  curves.StoreLearnedCurves(Bytes(500, 0));
  EXPECT_EQ(one(3), Line({{0, 0}, {100, 0}, {0, 500}, {0, 0}}, colors::kRed));
  EXPECT_EQ(tables.LastSweepIndex, 0);
}

TEST_F(LearnedCurvesTest, RebuildsOnlyWhileTheWindowLiesAt128To134) {
  Kink(tables.LearnedPetrolTable);
  for (int sweep : {0, 127, 135, 200, 255}) {
    curves.StoreLearnedCurves(Frame(sweep, 3));
    EXPECT_TRUE(one(5).empty()) << sweep;
  }
  for (int sweep : {128, 134}) {
    model.Chart1.series[5].clear();
    curves.StoreLearnedCurves(Frame(sweep, 3));
    EXPECT_EQ(one(5).size(), 3u) << sweep;
  }
}

// Hand-worked: the middle bin (45) averages 34, then 31, then 30 with the
// line value 28 the smoothing gives it, and is drawn at 29. The first point of
// pass 4 is the bin accepted last in pass 3, so each bin is drawn once.
TEST_F(LearnedCurvesTest, SmoothsTheMiddleOfThreeAcceptedBinsAndDrawsEachOnce) {
  Kink(tables.LearnedPetrolTable);
  curves.StoreLearnedCurves(Frame(130, 1));
  EXPECT_EQ(one(5), Line({{4.0, 20}, {4.5, 29}, {5.0, 36}}, colors::kRed));
  EXPECT_EQ(one(7), Line({{4.0, 20}, {4.5, 34}, {5.0, 36}}, colors::kRed));  // the raw entries
  EXPECT_TRUE(one(4).empty());
  EXPECT_TRUE(one(6).empty());
  EXPECT_EQ(tables.CurveReadyWord, "gotowy");
  for (std::size_t s = 4; s <= 7; ++s) EXPECT_EQ(two(s), one(s)) << s;
}

TEST_F(LearnedCurvesTest, RejectsABinThatFallsTooFarBelowTheLastAcceptedOne) {
  // 4.0 .. 5.0 ms at 30 .. 70 kPa: a rise of 4 kPa a bin is steep enough to keep.
  for (int v = 40; v <= 50; ++v) tables.LearnedGasTable[static_cast<std::size_t>(30 + 4 * (v - 40))] = static_cast<std::uint8_t>(v);
  tables.LearnedGasTable[10] = 60;  // 6.0 ms at 10 kPa, far below 5.0 ms at 70 kPa
  curves.StoreLearnedCurves(Frame(128, 2));
  ASSERT_EQ(one(4).size(), 11u);
  for (const auto& p : one(4)) EXPECT_LT(p.x, 5.05) << p.x;
  EXPECT_EQ(one(6).size(), 12u);  // the raw points still show it
  EXPECT_TRUE(tables.CurveReadyWord.empty());

  // Next to the last accepted bin the pressure must rise by 0.85 a position short
  // of five: 1 kPa a bin keeps only every third bin.
  tables.LearnedGasTable.fill(0);
  for (int v = 40; v <= 50; ++v) tables.LearnedGasTable[static_cast<std::size_t>(v - 10)] = static_cast<std::uint8_t>(v);
  curves.StoreLearnedCurves(Frame(128, 2));
  EXPECT_EQ(one(4), Line({{4.0, 30}, {4.3, 33}, {4.6, 36}, {4.9, 39}}, colors::kGreen));
}

TEST_F(LearnedCurvesTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(LearnedTables&)> fill;
    int select;
    Points gasCurve, petrolCurve;
    std::size_t rawGas, rawPetrol;
    std::string ready;
  };
  const Case cases[] = {
      {"select 2: the gas curve only, the ready word emptied",
       [](LearnedTables& t) {
         Kink(t.LearnedGasTable);
         Kink(t.LearnedPetrolTable);
         t.CurveReadyWord = "gotowy";
       },
       2, Line({{4.0, 20}, {4.5, 29}, {5.0, 36}}, colors::kGreen), {}, 3, 3, ""},
      {"positions 20-40 at 5.0 ms: four slots, average round(21.5) = 22, no raw points with select 3",
       [](LearnedTables& t) {
         for (std::size_t j = 20; j <= 40; ++j) t.LearnedPetrolTable[j] = 50;
       },
       3, {}, Line({{5.0, 22}}, colors::kRed), 0, 0, "gotowy"},
      {"a single entry: drawn from the bin carried over from pass 3",
       [](LearnedTables& t) { t.LearnedPetrolTable[30] = 80; }, 3, {}, Line({{8.0, 30}}, colors::kRed), 0, 0,
       "gotowy"},
      {"select outside 1..3: raw points only",
       [](LearnedTables& t) { Kink(t.LearnedPetrolTable); }, 0, {}, {}, 0, 3, ""},
      {"pressures of 5 kPa or less draw no curve",
       [](LearnedTables& t) {
         t.LearnedPetrolTable[4] = 30;
         t.LearnedPetrolTable[5] = 31;
       },
       1, {}, {}, 0, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window::WindowModel m;
    LearnedTables t;
    LearnedCurves lc{m, t};
    c.fill(t);
    lc.StoreLearnedCurves(Frame(128, c.select));
    EXPECT_EQ(m.Chart1.series[4].points, c.gasCurve);
    EXPECT_EQ(m.Chart1.series[5].points, c.petrolCurve);
    EXPECT_EQ(m.Chart1.series[6].points.size(), c.rawGas);
    EXPECT_EQ(m.Chart1.series[7].points.size(), c.rawPetrol);
    EXPECT_EQ(t.CurveReadyWord, c.ready);
  }
}

// A turbo engine learns pressures past 100 kPa on an engine set as aspirated:
// the axis rises in tens to hold its curves; the cursor's lines, which run off
// the top on purpose, do not raise it.
TEST_F(LearnedCurvesTest, ThePressureAxisHoldsTheWholeCurves) {
  tables.LearnedPetrolTable[123] = 90;
  tables.LearnedPetrolTable[60] = 50;
  model.Skala_PB_time.value = 3.0;
  model.Slala_P_MAP.value = 40;
  curves.UpdateLearnedCurves(3);
  EXPECT_DOUBLE_EQ(model.Chart1.rightTop(), 100);  // no rebuild yet: the cursor alone
  curves.StoreLearnedCurves(Frame(130, 1));
  ASSERT_FALSE(one(learned::kPetrolPoints).empty());
  EXPECT_DOUBLE_EQ(model.Chart1.rightTop(), 130);
  EXPECT_DOUBLE_EQ(model.Chart2.rightTop(), 130);
  model.Chart1.rightAxisMaximum = 256;
  EXPECT_DOUBLE_EQ(model.Chart1.rightTop(), 256);
}

}  // namespace
}  // namespace tavu
