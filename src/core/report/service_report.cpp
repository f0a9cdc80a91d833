/*
 * Builds the printable service report from what the window model shows: a header, the settings
 * grouped by tab, the correction map as a chart and a 25-row table, the current and recorded
 * errors and, for the ver_2 controller, the service counters. ReportMaker gates both steps on a
 * live link. Raport1Click hands back the fitter and workshop last stored, to fill the form; Make
 * stores the filled form, then calls MakeServiceReport with the clock's time and the controller
 * variant. Captions and texts are trimmed of spaces, and fixed words come from the language table
 * by row.
 */
#include "core/report/service_report.h"


#include "core/controller/setting_controls.h"
#include "core/window/service_tab.h"

namespace tavu::report {
namespace {

constexpr const char* kGroup = "Report";
constexpr const char* kFitterKey = "Fitter";
constexpr const char* kWorkshopKey = "Workshop";

// Only spaces are trimmed; an all-space text gives an empty one, and "  ab " gives "ab".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Days since 30 December 1899 (the fraction is the time of day) as a calendar date.
DateTime DateOfDayCount(double days) {
  // Days from 1970-01-01, then the civil date of that day count.
  long long z = static_cast<long long>(days) - 25569 + 719468;
  // An era is a block of 400 years (146097 days); the division is floored by hand so a negative
  // count falls in the earlier era.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // The year within the era, the corrections taking out the leap days that make the 4-, 100- and
  // 400-year cycles uneven.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Years here begin in March, so the leap day is last; mp counts months from March (0) to
  // February (11).
  const long long mp = (5 * doy + 2) / 153;
  // Only the date is filled: the time of day in the fraction was dropped by the cast to whole
  // days, and the time fields stay 0.
  DateTime date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0..9 are March to December, 10 and 11 January and February, which belong to the next
  // calendar year, hence the +1 below.
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

std::string AdaptationDate(const window::DatePicker& picker, const window::TextBox& time,
                           const platform::Locale& locale, const std::string& none) {
  // A picker holding kNeverDate shows the "none" text instead of a date.
  if (picker.value == window::kNeverDate) return none;
  return platform::FormatDate(locale, DateOfDayCount(picker.value)) + " " + Trimmed(time.text);
}

Section Lines(const window::Label& heading, const window::Memo& memo, const std::string& none) {
  Section section{Trimmed(heading.caption), {}};
  for (const auto& line : memo.lines)
    if (!Trimmed(line).empty()) section.rows.push_back({"", Trimmed(line)});
  // An empty memo still gives one row with the "none" text, so the section is never blank.
  if (section.rows.empty()) section.rows.push_back({"", none});
  return section;
}

Rgb FirstColor(const window::Series& series, Rgb otherwise) {
  // A series' colour is the colour of its first point; an empty one uses the given colour.
  return series.points.empty() ? otherwise : series.points.front().color;
}

}  // namespace

ReportForm StoredForm(platform::SettingsStore& settings) {
  ReportForm form;
  // Keys never stored read as empty text.
  form.fitter = settings.read(kGroup, kFitterKey).value_or("");
  form.workshop = settings.read(kGroup, kWorkshopKey).value_or("");
  return form;
}

void StoreForm(platform::SettingsStore& settings, const ReportForm& form) {
  // A store that cannot be written ignores these; the report is made all the same.
  settings.write(kGroup, kFitterKey, form.fitter);
  settings.write(kGroup, kWorkshopKey, form.workshop);
}

std::string TabOfSetting(const std::string& name) {
  const SettingDescriptor* setting = FindSetting(name);
  // A name with no setting gives an empty tab name.
  return setting == nullptr ? std::string() : std::string(TabName(setting->tab));
}

ServiceReport MakeServiceReport(const window::WindowModel& m, const map::TCorrectionMap& map,
                                const LearnedTables& learned, const LanguageTable& texts,
                                const platform::Locale& locale, const DateTime& now, const std::string& variant,
                                const ReportForm& form) {
  using namespace lang_row;
  const auto text = [&](std::size_t row) { return texts.Text(row); };
  const std::string none = text(kReportNone);
  ServiceReport r;
  r.title = text(kReportTitle);

  // Customer, registration, VIN, odometer and note come only from the form as typed; of the form's
  // fields only workshop and fitter are kept by StoreForm.
  r.header = {
      {text(kReportDate), platform::FormatDateTime(locale, now)},
      {text(kReportFirmware), m.StatusBar1[0].text},
      {text(kReportGeneration), variant == "ver_1" ? text(kReportOlder) : text(kReportNewer)},
      {text(kReportWorkshop), form.workshop},
      {text(kReportFitter), form.fitter},
      {text(kReportCustomer), form.customer},
      {text(kReportRegistration), form.registration},
      {text(kReportVin), form.vin},
      {text(kReportOdometer), form.odometer},
  };
  r.noteTitle = text(kReportNote);
  r.note = form.note;

  // The settings as the window shows them, a section a tab in the tabs' order.
  r.settingsTitle = text(kReportSettings);
  const SettingValueTexts values = ValueTextsOf(locale, texts);
  for (const auto& tab : m.tab_control.tabs) {
    Section section{Trimmed(tab.caption), {}};
    // A control appears only if it is listed, belongs to this tab by name and is shown for the
    // model's current state; a tab with no such control is left out.
    for (const auto& control : SettingControls())
      if (control.listed && TabName(control.tab) == tab.name && control.shown(m))
        section.rows.push_back({control.caption(m), control.value(m, values)});
    if (!section.rows.empty()) r.settings.push_back(std::move(section));
  }

  // The correction map, whole, whatever part the window's chart is zoomed to.
  auto& chart = r.chart;
  chart.title = text(kReportMap);
  chart.bottomTitle = text(kReportPetrolTime);
  chart.leftTitle = text(kReportMultiplier);
  chart.leftMaximum = m.Chart1.leftMaximum;
  ChartLine mapLine{m.Chart1.series[0].title, false, colors::kBlue, {}};
  // One point per cell, n from 1 to kCells, at the cell's time, with the stored value divided by
  // 100.
  for (int n = 1; n <= map::kCells; ++n) mapLine.points.emplace_back(map::CellTime(n), map.value(n) / 100.0);
  chart.lines.push_back(std::move(mapLine));
  // The learned petrol and gas curves are added only when the ready word matches; otherwise the
  // report carries a note in their place.
  if (learned.CurveReadyWord == kCurveReady) {
    chart.rightTitle = m.Chart1.rightTitle;
    chart.rightMaximum = m.Chart1.rightTop();
    for (std::size_t s : {learned::kPetrolCurve, learned::kGasCurve}) {
      const auto& series = m.Chart1.series[s];
      ChartLine line{series.title, true, FirstColor(series, colors::kRed), {}};
      for (const auto& p : series.points) line.points.emplace_back(p.x, p.y);
      chart.lines.push_back(std::move(line));
    }
  } else {
    r.curvesNote = text(kReportCurvesNotReady);
  }

  r.map.corner = "[ms]";
  // Column heads are tenths of a millisecond, 0.0 to 0.9 in the locale's form.
  for (int d = 0; d < 10; ++d) r.map.columnHeads.push_back(platform::FormatFixed(locale, d / 10.0, 1));
  for (int whole = 1; whole <= 25; ++whole) {
    std::vector<std::string> cells;
    for (int d = 0; d < 10; ++d) {
      // Row `whole` and column d hold cell 10*whole + d - 9: row 1 column 0 is cell 1, row 25
      // column 9 is cell 250; cells past kCells stay blank.
      const int n = 10 * whole + d - 9;
      cells.push_back(n <= map::kCells ? platform::FormatFixed(locale, map.value(n) / 100.0, 2) : std::string());
    }
    r.map.rows.emplace_back(std::to_string(whole), std::move(cells));
  }

  r.currentErrors = Lines(m.Label19, m.Actual_errors_Memo, none);
  r.recordedErrors = Lines(m.Label18, m.Register_errors_memo, none);

  // Only "ver_2" gets the service section; for any other variant r.service is left as it was made.
  if (variant == "ver_2") {
    Section service;
    if (const auto* tab = m.tab_control.find("TabSheet10")) service.title = Trimmed(tab->caption);
    const auto pair = [](const window::TextBox& a, const window::TextBox& b) {
      return Trimmed(a.text) + "  " + Trimmed(b.text);
    };
    service.rows = {
        {Trimmed(m.Praca_na_benzynie_Box.caption), pair(m.Czas_benzyny_Edit, m.km_benzyna_Edit)},
        {Trimmed(m.Praca_na_gazie_Box.caption), pair(m.Czas_gazu_Edit, m.km_gaz_Edit) + "  " +
                                                   platform::FormatFixed(locale, m.gaz_na_benzyna.value, 1) + " " +
                                                   Trimmed(m.gaz_na_benzyna.unit)},
        {Trimmed(m.Do_przegladu_Box.caption), pair(m.Do_Przeglad_Edit, m.km_Do_Przeglad_Edit)},
        {Trimmed(m.Data_pierwsza_adapt_Label.caption),
         AdaptationDate(m.Data_Pierwsza_Pick, m.Data_Pierwsza_time, locale, none)},
        {Trimmed(m.Data_ostatnia_adapt_Label.caption),
         AdaptationDate(m.Data_Ostatnia_Pick, m.Data_Ostatnia_time, locale, none)},
    };
    r.service = std::move(service);
  }
  r.signatures = {text(kReportFitterSignature), text(kReportCustomerSignature)};
  return r;
}

ReportMaker::ReportMaker(const platform::Platform& platform, const window::WindowModel& model, const LinkEngine& link,
                         const LanguageTable& texts, const map::TCorrectionMap& map, const LearnedTables& learned)
    : platform_(platform), model_(model), link_(link), texts_(texts), map_(map), learned_(learned) {}

bool ReportMaker::Connected() const {
  // Connected means the switch is on, the link reports a state and the controller's variant is
  // known.
  return model_.Polacz_switch.on && !link_.LinkState().empty() && !link_.ControllerVariant.empty();
}

std::optional<ReportForm> ReportMaker::Raport1Click() {
  if (!Connected()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReportNeedsLink), platform::Severity::Warning);
    return std::nullopt;
  }
  return StoredForm(platform_.settings);
}

std::optional<ServiceReport> ReportMaker::Make(const ReportForm& form) {
  // The form is stored before the link check, so the typed fitter and workshop are kept even when
  // no report is made.
  StoreForm(platform_.settings, form);
  if (!Connected()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReportNeedsLink), platform::Severity::Warning);
    return std::nullopt;
  }
  return MakeServiceReport(model_, map_, learned_, texts_, platform_.locale, platform_.clock.now(),
                           link_.ControllerVariant, form);
}

}  // namespace tavu::report
