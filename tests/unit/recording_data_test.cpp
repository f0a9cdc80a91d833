// The viewer's series from a recording's file (columns found by name, lines
// before the header, unknown columns, a row cut off, the clock set back), the
// points that draw a long series (no spike lost, a few points a column, lines
// broken over gaps), span statistics, marks, and the view's zoom and cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "core/controller/live_recording.h"
#include "core/lang/language_table.h"
#include "core/platform/locale.h"
#include "core/viewer/marks.h"
#include "core/viewer/plot_points.h"
#include "core/viewer/plot_view.h"
#include "core/viewer/recording_data.h"
#include "core/viewer/span_statistics.h"

namespace tavu::viewer {
namespace {

// EXPECT rather than ASSERT so a failed parse is reported and an empty RecordingData comes back;
// the test goes on and fails on its own later checks.
RecordingData Parse(const std::string& text) {
  auto data = ParseRecordingData(text);
  EXPECT_TRUE(data.has_value());
  return data ? *data : RecordingData{};
}

// Looks up the column by its header text; a missing column is reported and gives NaN, and at()
// throws on a row past the end.
float ValueOf(const RecordingData& d, const std::string& key, std::size_t row) {
  const auto c = d.Find(key);
  EXPECT_TRUE(c.has_value()) << key;
  return c ? d.channels[*c].values.at(row) : NAN;
}

TEST(RecordingData, ColumnsAreFoundByNameWhateverComesBeforeOrBesideThem) {
  const std::string text =
      "\xEF\xBB\xBF# tool,TAVU\r\n"
      "firmware,5.9.11\r\n"
      "\r\n"
      "rpm,time,boost [kPa],note,fuel,errors,P1 [bar]\r\n"
      "800,2026-12-11 10:30:00.000,101.5,x,PB,,1.20\r\n"
      "900,2026-12-11 10:30:00.240,,\"a, b\",LPG,\"Błąd 1; Błąd 2\",1.25\r\n"
      "not a time row,garbage\r\n"
      "1000,2026-12-11 10:30:00.480,99,y,LPG,Błąd 2\r\n"  // a short row: P1 missing
      "1100,2026-12-11 10:30:00.7";                      // cut off mid-row
  // The header is found after the byte-order mark, a comment line, a key/value line and a blank
  // line. Of the rows after it, "not a time row" is counted in skipped, the short row is kept, and
  // the cut-off last row is not kept. That gives 3 rows and skipped 1.
  const RecordingData d = Parse(text);
  ASSERT_EQ(d.rows(), 3U);
  EXPECT_EQ(d.skipped, 1U);
  EXPECT_EQ(d.times[1] - d.times[0], 240);
  EXPECT_EQ(ValueOf(d, "rpm", 2), 1000.0F);
  EXPECT_FLOAT_EQ(ValueOf(d, "P1 [bar]", 1), 1.25F);
  EXPECT_TRUE(std::isnan(ValueOf(d, "P1 [bar]", 2)));
  // The fuel column reads PB as 0 and LPG as 1.
  EXPECT_EQ(ValueOf(d, "fuel", 0), 0.0F);
  EXPECT_EQ(ValueOf(d, "fuel", 1), 1.0F);
  // A numeric column the tool does not know is a value with the unit of its name;
  // a text column it does not know is none.
  const auto boost = d.Find("boost [kPa]");
  ASSERT_TRUE(boost.has_value());
  EXPECT_EQ(d.channels[*boost].unit, "kPa");
  EXPECT_EQ(d.channels[*boost].decimals, 1);
  EXPECT_TRUE(std::isnan(d.channels[*boost].values[1]));
  EXPECT_FALSE(d.Find("note").has_value());
  EXPECT_EQ(d.ErrorsAt(0), "");
  EXPECT_EQ(d.ErrorsAt(1), "Błąd 1; Błąd 2");
  EXPECT_EQ(d.ErrorsAt(2), "Błąd 2");
}

// A spreadsheet program saving the recording again may quote every field.
TEST(RecordingData, EveryFieldQuotedReadsAsUnquoted) {
  // Header and data fields are all quoted, and the columns a to d have no unit in brackets; all
  // still read as numbers.
  const std::string text =
      "\"rpm\",\"time\",\"boost [kPa]\",\"P1 [bar]\",\"fuel\",\"errors\",\"a\",\"b\",\"c\",\"d\"\r\n"
      "\"800\",\"2026-12-11 10:30:00.000\",\"101.5\",\"1.20\",\"PB\",\"\",\"1\",\"2\",\"3\",\"4\"\r\n"
      "\"900\",\"2026-12-11 10:30:00.240\",\"99\",\"1.25\",\"LPG\",\"Błąd 1\",\"5\",\"6\",\"7\",\"8\"\r\n";
  const RecordingData d = Parse(text);
  ASSERT_EQ(d.rows(), 2U);
  EXPECT_EQ(d.times[1] - d.times[0], 240);
  EXPECT_EQ(ValueOf(d, "rpm", 1), 900.0F);
  EXPECT_FLOAT_EQ(ValueOf(d, "boost [kPa]", 0), 101.5F);
  EXPECT_FLOAT_EQ(ValueOf(d, "P1 [bar]", 1), 1.25F);
  EXPECT_EQ(ValueOf(d, "fuel", 1), 1.0F);
  EXPECT_EQ(ValueOf(d, "d", 1), 8.0F);
  EXPECT_EQ(d.ErrorsAt(1), "Błąd 1");
}

TEST(RecordingData, RefusesWhatIsNoRecording) {
  // Refused inputs, in order: empty text, no time column, a time column whose only value does not
  // parse, and a header with no rows.
  for (const std::string text : {"", "rpm,fuel\r\n800,PB\r\n", "time,rpm\r\nyesterday,800\r\n", "time,rpm\r\n"})
    EXPECT_FALSE(ParseRecordingData(text).has_value()) << text;
}

TEST(RecordingData, TheClockSetBackNeitherGoesBackNorPilesTheRowsOntoOneMoment) {
  // The end of summer time: 03:00 becomes 02:00 again while the rows come 240 ms apart.
  const RecordingData d = Parse(
      "time,rpm\n2026-10-25 02:59:59.760,800\n2026-10-25 02:00:00.000,900\n2026-10-25 02:00:00.240,1000\n"
      "2026-10-25 02:00:00.480,1100\n");
  ASSERT_EQ(d.rows(), 4U);
  for (std::size_t i = 1; i < d.rows(); ++i) EXPECT_EQ(d.times[i] - d.times[i - 1], 240) << i;
}

TEST(RecordingData, MillisecondsGoBackToTheDateAndTime) {
  // The cases include a leap day, the epoch itself and one millisecond-bearing time before it, so
  // negative milliseconds must round-trip too.
  for (const DateTime t : {DateTime{2026, 12, 11, 10, 30, 5, 240}, DateTime{2024, 2, 29, 23, 59, 59, 999},
                           DateTime{1970, 1, 1, 0, 0, 0, 0}, DateTime{1969, 12, 31, 23, 0, 0, 1}})
    EXPECT_EQ(DateTimeOfMilliseconds(MillisecondsOf(t)), t);
}

// A series of `n` rows 240 ms apart.
std::vector<std::int64_t> Times(std::size_t n) {
  std::vector<std::int64_t> t(n);
  for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<std::int64_t>(i) * 240;
  return t;
}

TEST(PlotPoints, ALongSeriesKeepsEveryColumnsExtremesInAFewPoints) {
  // 100000 rows drawn into 500 columns must give at most four points a column plus two, while both
  // single-row spikes survive.
  const std::size_t n = 100000;
  const auto t = Times(n);
  std::vector<float> v(n, 1.0F);
  v[31234] = 9.0F;   // one spike up
  v[77777] = -4.0F;  // one down
  const int width = 500;
  const auto columns = ColumnsOf(t, 0, static_cast<double>(t.back()), width);
  const auto points = PlotPointsOf(columns, t, v, kGapMs);
  EXPECT_LE(points.size(), static_cast<std::size_t>(width) * 4 + 2);
  float lo = 1, hi = 1;
  for (const auto& p : points) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
    EXPECT_GE(p.x, 0.0F);
    EXPECT_LE(p.x, static_cast<float>(width));
  }
  EXPECT_EQ(hi, 9.0F);
  EXPECT_EQ(lo, -4.0F);
  // In time order: x never goes back.
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].x, points[i - 1].x);

  // Read a block at a time, the same points, whatever the view's edges and missing values.
  for (std::size_t r = 50000; r < 50100; ++r) v[r] = NAN;
  v[50101] = 20.0F;
  const auto blocks = BlockExtremesOf(v);
  // Views: the whole recording, a middle stretch, and one around row 50000 (50000 × 240 = 12000000
  // ms), which the missing run falls in.
  for (const auto& [from, to, w] : {std::tuple{0.0, static_cast<double>(t.back()), 500},
                                    std::tuple{1234567.0, 12345678.0, 333}, std::tuple{11999000.0, 12100000.0, 97}}) {
    const auto c = ColumnsOf(t, from, to, w);
    EXPECT_EQ(PlotPointsOf(c, t, v, kGapMs, &blocks), PlotPointsOf(c, t, v, kGapMs)) << from;
  }
}

TEST(PlotPoints, FewRowsAreEachAPointAndLinesBreakOverGapsAndMissingValues) {
  const std::vector<std::int64_t> t{0, 240, 480, 5000, 5240, 5480, 5720};
  const std::vector<float> v{1, 2, 3, 4, NAN, 6, 7};
  // The view [240, 5480]: rows 0 and 6 lie beyond it and are drawn so lines reach the edges.
  const auto points = PlotPointsOf(ColumnsOf(t, 240, 5480, 1000), t, v, kGapMs);
  ASSERT_EQ(points.size(), 6U);
  const std::vector<float> ys{1, 2, 3, 4, 6, 7};
  // The 240 ms steps are joined and the 4520 ms step from 480 to 5000 is not, so kGapMs lies
  // between those two. The NaN row is dropped, and the row after it starts a new line.
  const std::vector<bool> joined{false, true, true, false, false, true};
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].y, ys[i]) << i;
    EXPECT_EQ(points[i].joined, joined[i]) << i;
  }
  EXPECT_LT(points.front().x, 0.0F);
  EXPECT_FLOAT_EQ(points[1].x, 0.0F);
  EXPECT_GT(points.back().x, 1000.0F);
}

TEST(SpanStatistics, CountsOnlyRowsInTheSpanThatHoldAValue) {
  const std::vector<std::int64_t> t{0, 240, 480, 720, 960};
  const std::vector<float> v{5, 1, NAN, 3, 100};
  // The ends are inclusive: rows at 240, 480 and 720 are in the span, and the NaN at 480 is left
  // out, so the count is 2 and the mean (1 + 3) / 2 = 2. No row lies in 481 to 719.
  const auto s = StatisticsOf(t, v, 720, 240);  // either order
  EXPECT_EQ(s.count, 2U);
  EXPECT_EQ(s.minimum, 1);
  EXPECT_EQ(s.maximum, 3);
  EXPECT_EQ(s.mean, 2);
  EXPECT_EQ(StatisticsOf(t, v, 481, 719).count, 0U);
}

TEST(Marks, ErrorsFuelAndGapsInTimeOrder) {
  const RecordingData d = Parse(
      "time,fuel,errors\n"
      "2026-12-11 10:00:00.000,PB,A\n"
      "2026-12-11 10:00:00.240,LPG,A\n"
      "2026-12-11 10:00:00.480,,A; B\n"  // the fuel hidden: no switch
      "2026-12-11 10:00:00.720,LPG,B\n"
      "2026-12-11 10:00:05.000,PB,\n");
  const std::int64_t t0 = d.times[0];
  // The first row's PB gives no fuel mark. The gap mark sits at the row before the gap and holds
  // its length, 5000 − 720 = 4280 ms. At one time, error marks come before the gap or fuel mark.
  const std::vector<Mark> expected{
      {t0, MarkKind::ErrorAppears, "A", 0},
      {t0 + 240, MarkKind::ToGas, {}, 0},
      {t0 + 480, MarkKind::ErrorAppears, "B", 0},
      {t0 + 720, MarkKind::ErrorClears, "A", 0},
      {t0 + 720, MarkKind::Gap, {}, 4280},
      {t0 + 5000, MarkKind::ErrorClears, "B", 0},
      {t0 + 5000, MarkKind::ToPetrol, {}, 0},
  };
  EXPECT_EQ(MarksOf(d), expected);
}

// The errors field lists the window's numbered lines: when error 1 clears,
// error 2 becomes "1 - ..." and is still the same error.
TEST(Marks, AnErrorKeepsItsIdentityWhenItsNumberInTheListChanges) {
  const RecordingData d = Parse(
      "time,errors\n"
      "2026-12-11 10:00:00.000,1 - LPG pressure too low; 2 - Injector Error : 2 5\n"
      "2026-12-11 10:00:00.240,1 - Injector Error : 2 5\n"
      "2026-12-11 10:00:00.480,1 - Injector Error : 2 5\n");
  const std::int64_t t0 = d.times[0];
  // The "1 - " prefix is stripped, so the injector error is the same error before and after its
  // number changes.
  const std::vector<Mark> expected{
      {t0, MarkKind::ErrorAppears, "LPG pressure too low", 0},
      {t0, MarkKind::ErrorAppears, "Injector Error : 2 5", 0},
      {t0 + 240, MarkKind::ErrorClears, "LPG pressure too low", 0},
  };
  EXPECT_EQ(MarksOf(d), expected);
}

class View : public ::testing::Test {
 protected:
  // 100 rows 240 ms apart, so the recording spans 99 × 240 = 23760 ms. rpm is 800 + row, lambda is
  // always 0.7252, and fuel is PB for the first 50 rows and LPG after.
  void SetUp() override {
    std::string text = "time,rpm,lambda 1 [V],fuel\r\n";
    for (int i = 0; i < 100; ++i) {
      const DateTime when = DateTimeOfMilliseconds(MillisecondsOf({2026, 12, 11, 10, 0, 0, 0}) + i * 240);
      text += RecordingTime(when) + "," + std::to_string(800 + i) + ",0.7252," + (i < 50 ? "PB" : "LPG") + "\r\n";
    }
    data = Parse(text);
    view.SetData(&data);
  }
  LanguageTable texts;
  platform::FixedLocale locale = platform::FixedLocale::Polish();
  RecordingData data;
  PlotView view{texts, locale};
};

TEST_F(View, ZoomAndPanStayInsideTheRecording) {
  const std::int64_t first = data.times.front(), last = data.times.back();
  EXPECT_EQ(view.from(), first);
  EXPECT_EQ(view.to(), last);
  // Half the span, 11880 ms, keeps the anchor's place: from = anchor − (anchor − first) × 0.5 =
  // first + 1200.
  view.ZoomAround(static_cast<double>(first + 2400), 0.5);
  EXPECT_EQ(view.from(), first + 1200);
  EXPECT_EQ(view.to() - view.from(), (last - first) / 2);
  view.PanBy(-10);
  EXPECT_EQ(view.from(), first);
  view.PanBy(10);
  EXPECT_EQ(view.to(), last);
  // A 1 ms request widens to kNarrowestViewMs, and zooming out 100 times clamps to the whole
  // recording.
  view.ZoomTo(first + 5000, first + 5001);
  EXPECT_EQ(view.to() - view.from(), kNarrowestViewMs);
  view.ZoomAround(static_cast<double>(first), 100);
  EXPECT_EQ(view.from(), first);
  EXPECT_EQ(view.to(), last);
}

TEST_F(View, TheCursorReadsTheNearestRowInTheDashboardsNumbersAndStaysInView) {
  view.SetPlots({{"rpm"}, {"lambda 1 [V]", "fuel"}});
  // 100 ms from row 10 against 140 ms from row 11 picks row 10. The Polish locale puts a comma in
  // the time and gives "0,73" for 0.7252.
  view.SetCursorAt(data.times[10] + 100);  // nearer row 10 than row 11
  auto table = view.Table();
  ASSERT_EQ(table.size(), 4U);
  EXPECT_EQ(table[0].cursor, "10:00:02,400");
  EXPECT_EQ(table[1].cursor, "810 rpm");
  EXPECT_EQ(table[2].cursor, "0,73 V");
  EXPECT_EQ(table[3].cursor, "PB");
  view.ZoomTo(data.times[0], data.times[20]);
  // From row 10, stepping 30 lands on row 40 and scrolls the view to contain it; stepping −1000
  // clamps at row 0.
  view.StepCursor(30);
  EXPECT_EQ(*view.cursor(), 40U);
  EXPECT_LE(view.from(), data.times[40]);
  EXPECT_GE(view.to(), data.times[40]);
  view.StepCursor(-1000);
  EXPECT_EQ(*view.cursor(), 0U);
  EXPECT_EQ(view.from(), data.times[0]);

  view.Select(data.times[45], data.times[54]);
  table = view.Table();
  // Rows 45 to 54 span 9 × 240 = 2160 ms. rpm runs 845 to 854, and five PB rows with five LPG rows
  // give 50 % LPG.
  EXPECT_EQ(table[0].mean, "2,160 s");
  EXPECT_EQ(table[1].minimum, "845 rpm");
  EXPECT_EQ(table[1].maximum, "854 rpm");
  EXPECT_EQ(table[1].mean, "850 rpm");  // 849.5, halves to even
  EXPECT_EQ(table[3].mean, "50 % LPG");
}

TEST(PlotChoice, SurvivesTheSettingsStoreAndDropsWhatTheDataLacks) {
  const std::vector<std::vector<std::string>> plots{{"rpm"}, {"gas time [ms]", "boost [kPa]"}};
  // The encoded text round-trips, and an empty stored value decodes to no plots.
  EXPECT_EQ(DecodePlots(EncodePlots(plots)), plots);
  EXPECT_TRUE(DecodePlots("").empty());
  LanguageTable texts;
  const auto locale = platform::FixedLocale::Point();
  PlotView view(texts, locale);
  const RecordingData d = Parse("time,rpm,gas time [ms]\n2026-12-11 10:00:00.000,800,3.500\n");
  view.SetPlots(plots);
  view.SetData(&d);
  const std::vector<std::vector<std::string>> kept{{"rpm"}, {"gas time [ms]"}};
  // "boost [kPa]" is absent from the data and is dropped, while its group keeps the key that
  // exists.
  EXPECT_EQ(view.PlotKeys(), kept);
}

}  // namespace
}  // namespace tavu::viewer
