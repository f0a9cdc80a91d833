// The service report's content, made from a window model: the settings under
// their tabs, the map in its table, the errors, the generation's service part.
#include "core/report/service_report.h"

#include <gtest/gtest.h>

#include "core/controller/setting_controls.h"
#include "core/link/variant_profile.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

// Builds service reports from a window model, a correction map, learned tables, texts and a fixed
// Polish locale, then checks their header, settings, map, chart, error and service sections. Make
// applies a variant's profile to the model before building, so each report reflects the model as
// that variant shows it. The last test instead round-trips a report form through report::StoreForm
// and report::StoredForm on a memory store.
class ServiceReportTest : public ::testing::Test {
 protected:
  // The profile goes on first because the settings shown and the service part both depend on it.
  // The fixed time tuple is what header[0] shows, formatted day first.
  report::ServiceReport Make(const std::string& variant) {
    ApplyVariantProfile(model, variant);
    return report::MakeServiceReport(model, map, learned, texts, locale, {2026, 12, 11, 10, 30, 5}, variant, form);
  }
  window::WindowModel model;
  map::TCorrectionMap map;
  LearnedTables learned;
  LanguageTable texts;
  platform::FixedLocale locale = platform::FixedLocale::Polish();
  report::ReportForm form;
};

// Every control must name a tab, and the report must hold exactly one row per control shown for
// the variant, so no setting is missing or repeated.
TEST_F(ServiceReportTest, EverySettingShownIsUnderItsTabOnce) {
  for (const auto& control : SettingControls()) EXPECT_NE(report::TabOfSetting(control.name), "") << control.name;

  for (const char* variant : {"ver_1", "ver_2"}) {
    SCOPED_TRACE(variant);
    const auto r = Make(variant);
    std::size_t rows = 0, shown = 0;
    for (const auto& section : r.settings) rows += section.rows.size();
    for (const auto& control : SettingControls()) shown += control.shown(model) ? 1 : 0;
    EXPECT_EQ(rows, shown);
    // In the tabs' order: petrol, gas, then the others as the tab bar has them.
    ASSERT_GE(r.settings.size(), 3u);
    EXPECT_EQ(r.settings[0].title, model.tab_control.find("TabSheet1")->caption);
    EXPECT_EQ(r.settings[1].title, model.tab_control.find("TabSheet2")->caption);
    // The injector corrections and the service part belong to the newer generation.
    const bool newer = std::string(variant) == "ver_2";
    EXPECT_EQ(r.service.has_value(), newer);
    bool corrections = false;
    for (const auto& section : r.settings)
      corrections = corrections || section.title == model.tab_control.find("TabSheet8")->caption;
    EXPECT_EQ(corrections, newer);
  }
}

// Cell n sits at 0.9 + n / 10 ms: cell 1 at 1.0, cell 123 at 13.2 (row 12, column 2, chart point
// 122) and cell 246 at 25.5 (row 24, column 5). Values show as hundredths with the locale's comma,
// so 255 is 2,55.
TEST_F(ServiceReportTest, MapTableHoldsEachCellAtItsTime) {
  for (int n = 1; n <= map::kCells; ++n) map.value(n) = 100 + n % 50;
  map.value(1) = 255;    // 1.0 ms
  map.value(123) = 37;   // 13.2 ms
  map.value(246) = 0;    // 25.5 ms
  const auto r = Make("ver_2");
  ASSERT_EQ(r.map.rows.size(), 25u);
  EXPECT_EQ(r.map.columnHeads.front(), "0,0");
  EXPECT_EQ(r.map.columnHeads.back(), "0,9");
  EXPECT_EQ(r.map.rows[0].first, "1");
  EXPECT_EQ(r.map.rows[0].second[0], "2,55");
  EXPECT_EQ(r.map.rows[12].second[2], "0,37");
  EXPECT_EQ(r.map.rows[24].second[5], "0,00");
  EXPECT_EQ(r.map.rows[24].second[6], "");  // past 25.5 ms
  ASSERT_EQ(r.chart.lines.size(), 1u);      // no learned curves yet
  EXPECT_EQ(r.chart.lines[0].points.size(), static_cast<std::size_t>(map::kCells));
  EXPECT_DOUBLE_EQ(r.chart.lines[0].points[122].first, 13.2);
  EXPECT_DOUBLE_EQ(r.chart.lines[0].points[122].second, 0.37);
  EXPECT_FALSE(r.curvesNote.empty());

  // Once the curve-ready word is set and the petrol series holds a point, the chart gains two
  // lines and the note is dropped.
  learned.CurveReadyWord = kCurveReady;
  model.Chart1.series[learned::kPetrolCurve].add(2.0, 30, colors::kRed);
  EXPECT_EQ(Make("ver_2").chart.lines.size(), 3u);
  EXPECT_TRUE(Make("ver_2").curvesNote.empty());
}

// Blank memo lines are skipped, and an empty memo gives one row with the none text. The service
// rows show the first adaptation as day.month.year plus the model's time text, and the none text
// for a last adaptation never made.
TEST_F(ServiceReportTest, HeaderErrorsAndServiceAsTheWindowShowsThem) {
  form.customer = "Jan";
  form.vin = "WVWZZZ1JZXW000001";
  model.StatusBar1[0].text = "TAVU ver. 5.09.11";
  model.Actual_errors_Memo.lines = {"Błąd czujnika ciśnienia", ""};
  model.Register_errors_memo.lines = {};
  model.Data_Pierwsza_Pick.value = 46000.5;  // 9 December 2025
  model.Data_Pierwsza_time.text = " 12:00:00";
  const auto r = Make("ver_2");
  EXPECT_EQ(r.header[0].value, "11.12.2026 10:30:05");
  EXPECT_EQ(r.header[1].value, "TAVU ver. 5.09.11");
  bool customer = false, vin = false;
  for (const auto& row : r.header) {
    customer = customer || row.value == "Jan";
    vin = vin || row.value == "WVWZZZ1JZXW000001";
  }
  EXPECT_TRUE(customer && vin);
  ASSERT_EQ(r.currentErrors.rows.size(), 1u);  // blank lines are no errors
  EXPECT_EQ(r.currentErrors.rows[0].value, "Błąd czujnika ciśnienia");
  ASSERT_EQ(r.recordedErrors.rows.size(), 1u);
  EXPECT_EQ(r.recordedErrors.rows[0].value, texts.Text(lang_row::kReportNone));
  ASSERT_TRUE(r.service.has_value());
  EXPECT_EQ(r.service->rows[3].value.substr(0, 10), "09.12.2025");
  EXPECT_EQ(r.service->rows[3].value, "09.12.2025 12:00:00");
  EXPECT_EQ(r.service->rows[4].value, texts.Text(lang_row::kReportNone));  // never adapted
}

// The workshop and fitter survive a store and reload, but the customer does not, so it comes back
// empty.
TEST_F(ServiceReportTest, WorkshopAndFitterAreRemembered) {
  testing::MemoryStore store;
  report::ReportForm filled;
  filled.workshop = "Auto-Gaz";
  filled.fitter = "Piotr";
  filled.customer = "Jan";
  report::StoreForm(store, filled);
  const auto again = report::StoredForm(store);
  EXPECT_EQ(again.workshop, "Auto-Gaz");
  EXPECT_EQ(again.fitter, "Piotr");
  EXPECT_EQ(again.customer, "");
}

}  // namespace
}  // namespace tavu
