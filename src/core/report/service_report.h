#pragma once
// The service report handed to the customer: what the window shows of the
// connected controller (its settings grouped as the tabs group them, the
// correction map, the learned curves, the errors, the service counters and
// dates) with what the fitter adds that the controller does not know. This is
// the report's content, row by row, in the window's language; the ui lays it
// out on paper.
#include <optional>
#include <string>
#include <vector>

#include "core/controller/learned_curves.h"
#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/map/correction_map.h"
#include "core/platform/locale.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu::report {

inline constexpr const char* kMenuItem = "Raport1";

// What the fitter fills in before the preview.
struct ReportForm {
  std::string customer;
  std::string registration;
  std::string vin;
  std::string odometer;
  std::string fitter;
  std::string workshop;
  std::string note;
};

// The workshop and the fitter of the last report (the rest is per car).
ReportForm StoredForm(platform::SettingsStore& settings);
void StoreForm(platform::SettingsStore& settings, const ReportForm& form);

struct Row {
  std::string label;
  std::string value;
};

struct Section {
  std::string title;
  std::vector<Row> rows;
};

// A line of the chart: points of (petrol time in ms, value); values on the
// right axis are manifold pressures in kPa, on the left multipliers.
struct ChartLine {
  std::string title;
  bool rightAxis = false;
  Rgb color;
  std::vector<std::pair<double, double>> points;
};

struct Chart {
  std::string title;
  std::string bottomTitle;
  std::string leftTitle;
  std::string rightTitle;  // empty when no line uses the right axis
  double bottomMinimum = 1.0;
  double bottomMaximum = 25.5;
  double leftMaximum = 2.57;
  double rightMaximum = 100;
  std::vector<ChartLine> lines;
};

// The map's values: a row per whole millisecond, a column per tenth.
struct MapTable {
  std::string corner;                    // "[ms]"
  std::vector<std::string> columnHeads;  // "0,0" .. "0,9" in the user's conventions
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;  // "1" .. "25", then the multipliers
};

struct ServiceReport {
  std::string title;
  std::vector<Row> header;  // date and time, firmware, generation, then the form's fields
  std::string noteTitle;
  std::string note;
  std::string settingsTitle;
  std::vector<Section> settings;  // one a tab, in the tabs' order; a tab with no setting shown is left out
  Chart chart;                    // the correction map and, once ready, the learned curves
  std::string curvesNote;         // says the learned curves are not ready yet; empty when they are drawn
  MapTable map;
  Section currentErrors;   // a row a line, the label empty; one row "none" when there is none
  Section recordedErrors;
  std::optional<Section> service;  // the newer generation only
  std::vector<std::string> signatures;
};

// `firmware` is the version text the status bar shows ("TAVU ver. 5.09.11").
ServiceReport MakeServiceReport(const window::WindowModel& model, const map::TCorrectionMap& map,
                                const LearnedTables& learned, const LanguageTable& texts,
                                const platform::Locale& locale, const DateTime& now, const std::string& variant,
                                const ReportForm& form);

// The tab each setting control is on, by its window name; empty for none.
std::string TabOfSetting(const std::string& name);

// The file menu's "Raport serwisowy…": the form, then the report of the window
// as it stands.
class ReportMaker {
 public:
  ReportMaker(const platform::Platform& platform, const window::WindowModel& model, const LinkEngine& link,
              const LanguageTable& texts, const map::TCorrectionMap& map, const LearnedTables& learned);

  // The form to fill in, with the workshop and the fitter of the last report;
  // nothing, after a message, with no controller connected.
  std::optional<ReportForm> Raport1Click();
  // The form filled in: the workshop and the fitter are remembered and the
  // report is made; nothing, after a message, when the link went meanwhile.
  std::optional<ServiceReport> Make(const ReportForm& form);

 private:
  bool Connected() const;

  platform::Platform platform_;  // a bundle of references, copied
  const window::WindowModel& model_;
  const LinkEngine& link_;
  const LanguageTable& texts_;
  const map::TCorrectionMap& map_;
  const LearnedTables& learned_;
};

}  // namespace tavu::report
