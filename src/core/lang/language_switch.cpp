/*
 * Switches the window's texts between eight languages, each held as one column of the language
 * table. A menu item name maps to its column through kLanguages. Check_jazyk then marks that item,
 * stores its name in the settings and writes the column's cells into the controls listed in
 * ControlRows. It also copies the column into column 0 of every row in kMessageRows, so later
 * readers of LanguageTable::Text see the new language, then rebuilds the status-panel label and
 * runs the callbacks registered through OnSwitched, in that order. LangClick reaches the same path
 * from a flag button. The model, table and settings store are held by reference, so they must
 * outlive the switch.
 */
#include "core/lang/language_switch.h"

#include <array>
#include <utility>
#include <vector>

#include "core/controller/recording_problems.h"
#include "core/platform/settings_keys.h"
#include "core/viewer/viewer_rows.h"

namespace tavu {
namespace {

using window::WindowModel;

// One language: the name of its menu item, its column in the language table and its ISO 639-1
// code.
struct Language {
  const char* item;
  std::size_t column;
  const char* code;
};

// Searched linearly by item name in LanguageColumn and LanguageCode; each item name appears once,
// so the first match is the only one, and columns run 1 .. 8 so none of them is the current-text
// column 0.
constexpr std::array<Language, 8> kLanguages{{{"NiemieckiDE", lang_column::kGerman, "de"},
                                              {"AngielskiGB", lang_column::kEnglish, "en"},
                                              {"PolskiPL", lang_column::kPolish, "pl"},
                                              {"Russian", lang_column::kRussian, "ru"},
                                              {"Ceski", lang_column::kCzech, "cs"},
                                              {"Turkish", lang_column::kTurkish, "tr"},
                                              {"Thai", lang_column::kThai, "th"},
                                              {"Greek", lang_column::kGreek, "el"}}};

// The time after the status label keeps at most this many characters.
constexpr std::size_t kLastConnectionTimeLength = 21;

// The first `count` characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  // Walks the bytes, counting only those that start a character, and stops at the start of
  // character count+1. Example with count 1: in "ab" it stops at 'b' and keeps "a"; in "éx" (bytes
  // C3 A9 78) it passes the continuation byte A9 and stops at 'x', keeping the whole "é".
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // A byte starts a character unless it has the form 10xxxxxx; a multibyte character is
    // therefore never cut between its bytes.
    const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    // seen is only incremented when starts is true, because && skips the comparison otherwise;
    // with count 0 the loop stops at the first start byte and the result is empty.
    if (starts && seen++ == count) break;
  }
  // A text with count characters or fewer leaves end at text.size() and comes back whole.
  return text.substr(0, end);
}

// Splits at each '\n' into lines for the help memo. There is always at least one line: an empty
// text gives one empty line, a trailing newline gives an empty last line, and "a\nb" gives "a" and
// "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // On the last piece end is npos, so end - start is huge and substr clamps it to the rest of
    // the text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// A tab sheet that tab_control cannot find is skipped, and no caption changes.
void SetTab(WindowModel& m, const char* name, const std::string& text) {
  if (auto* tab = m.tab_control.find(name)) tab->caption = text;
}

// A menu item that the menu cannot find by name is skipped in the same way.
void SetMenuItem(window::Menu& menu, const char* name, const std::string& text) {
  if (auto* item = menu.find(name)) item->caption = text;
}

// Items are replaced by index, so the codes derived from an item's index stay
// the same in every language.
void SetItem(window::Choice& list, std::size_t index, const std::string& text) {
  // An index past the list's end is ignored rather than growing the list.
  if (index < list.items.size()) list.items[index] = text;
}

using T = const std::string&;

// Put before a web-address row's text to form the link's target, while the text itself stays the
// visible caption.
const std::string kWebScheme = "https://";

// The caption shows the row's text as it is; the address is taken by value and moved into the
// link.
void SetLink(window::LinkLabel& link, T caption, std::string address) {
  link.caption = caption;
  link.address = std::move(address);
}

// A control row of the language table and where its text goes in the window.
struct ControlRow {
  // The row's index in the language table, read from the chosen language's column with Cell rather
  // than from column 0.
  std::size_t row;
  // Writes one text into the model; the captureless lambdas below convert implicitly to this plain
  // function pointer.
  void (*apply)(WindowModel& model, T text);
};

// Chart1's series by their window names: Series1 .. Series8 are indices 0 .. 7
// except that Series7 (the petrol curve) is index 5 and Series6 index 6.
const std::vector<ControlRow>& ControlRows() {
  // Built once, on the first call, as a function-local static. Entries need not follow row order,
  // since Check_jazyk applies each of them once per switch. Some rows fill two controls with one
  // text (79, 80, 88, 94, 172, 193, 194, 246), and row 149 names both the trace window and its
  // menu item. Row kGasWord becomes a unit behind "% ", so a text "LPG" shows as "% LPG". Row
  // kHelpText is split by Lines into the memo's lines.
  static const std::vector<ControlRow> kRows{
      {23, [](WindowModel& m, T t) { m.BATERY_vpp.caption = t; }},
      {24, [](WindowModel& m, T t) { m.Skala_PB_time.secondCaption = t; }},
      {25, [](WindowModel& m, T t) { m.Label4.caption = t; }},
      {26, [](WindowModel& m, T t) { m.aaa.caption = t; }},
      {27, [](WindowModel& m, T t) { m.GroupBox4.caption = t; }},
      {28, [](WindowModel& m, T t) { m.Zaplon_panel.caption = t; }},
      {29, [](WindowModel& m, T t) { m.GroupBox8.caption = t; }},
      {30, [](WindowModel& m, T t) { m.TempWoda.caption = t; }},
      {31, [](WindowModel& m, T t) { m.TempGaz.caption = t; }},
      {32, [](WindowModel& m, T t) { m.GroupBox5.caption = t; }},
      {33, [](WindowModel& m, T t) { m.Polacz_switch.offText = t; }},
      {34, [](WindowModel& m, T t) { SetTab(m, "TabSheet1", t); }},
      {35, [](WindowModel& m, T t) { m.GroupBox25.caption = t; }},
      {36, [](WindowModel& m, T t) { m.Label35.caption = t; }},
      {37, [](WindowModel& m, T t) { m.Label36.caption = t; }},
      {38, [](WindowModel& m, T t) { m.Label37.caption = t; }},
      {39, [](WindowModel& m, T t) { m.Label38.caption = t; }},
      {40, [](WindowModel& m, T t) { m.Label39.caption = t; }},
      {41, [](WindowModel& m, T t) { m.Label40.caption = t; }},
      {42, [](WindowModel& m, T t) { SetItem(m.Sel_cyl, 0, t); }},
      {43, [](WindowModel& m, T t) { SetItem(m.Sel_cyl, 1, t); }},
      {44, [](WindowModel& m, T t) { SetItem(m.Sel_cyl, 2, t); }},
      {45, [](WindowModel& m, T t) { SetItem(m.Sel_cyl, 3, t); }},
      {46, [](WindowModel& m, T t) { SetItem(m.Sel_cyl, 4, t); }},
      {47, [](WindowModel& m, T t) { SetItem(m.Sel_Typ_wtrysku_Petrol, 0, t); }},
      {48, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 0, t); }},
      {49, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 1, t); }},
      {50, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 2, t); }},
      {51, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 3, t); }},
      {52, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 4, t); }},
      {53, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 5, t); }},
      {54, [](WindowModel& m, T t) { SetItem(m.Sel_Impuls, 6, t); }},
      {55, [](WindowModel& m, T t) { SetItem(m.ComboBox17, 0, t); }},
      {56, [](WindowModel& m, T t) { SetItem(m.ComboBox17, 1, t); }},
      {57, [](WindowModel& m, T t) { SetTab(m, "TabSheet2", t); }},
      {58, [](WindowModel& m, T t) { m.GroupBox12.caption = t; }},
      {59, [](WindowModel& m, T t) { m.GroupBox15.caption = t; }},
      {60, [](WindowModel& m, T t) { m.GroupBox19.caption = t; }},
      {61, [](WindowModel& m, T t) { m.Label20.caption = t; }},
      {62, [](WindowModel& m, T t) { m.Label21.caption = t; }},
      {63, [](WindowModel& m, T t) { m.Label22.caption = t; }},
      {64, [](WindowModel& m, T t) { m.GroupBox14.caption = t; }},
      {65, [](WindowModel& m, T t) { m.P_pracy_changer.caption = t; }},
      {66, [](WindowModel& m, T t) { SetTab(m, "TabSheet3", t); }},
      {67, [](WindowModel& m, T t) { m.Label28.caption = t; }},
      {68, [](WindowModel& m, T t) { SetTab(m, "TabSheet4", t); }},
      {69, [](WindowModel& m, T t) { m.Chart1.leftTitle = t; }},
      {70, [](WindowModel& m, T t) { m.PaintBox1.hint = t; }},
      {71, [](WindowModel& m, T t) { m.Chart1.series[0].title = t; }},
      {72, [](WindowModel& m, T t) { m.Chart1.series[1].title = t; }},
      {73, [](WindowModel& m, T t) { m.Chart1.series[2].title = t; }},
      {74, [](WindowModel& m, T t) { m.Chart1.series[3].title = t; }},
      {75, [](WindowModel& m, T t) { m.Chart1.series[4].title = t; }},
      {76, [](WindowModel& m, T t) { m.Chart1.series[5].title = t; }},
      {77, [](WindowModel& m, T t) { m.Chart1.series[6].title = t; }},
      {78, [](WindowModel& m, T t) { m.Chart1.series[7].title = t; }},
      {79, [](WindowModel& m, T t) { m.BitBtn1.caption = m.BitBtn1a.caption = t; }},
      {80, [](WindowModel& m, T t) { m.BitBtn2.caption = m.BitBtn2a.caption = t; }},
      {81, [](WindowModel& m, T t) { m.Label19.caption = t; }},
      {82, [](WindowModel& m, T t) { m.Label18.caption = t; }},
      {83, [](WindowModel& m, T t) { SetTab(m, "TabSheet7", t); }},
      {84, [](WindowModel& m, T t) { m.OSC_PETROL_LPG.caption = t; }},
      {85, [](WindowModel& m, T t) { m.TEMP_LPG_RED.caption = t; }},
      {86, [](WindowModel& m, T t) { SetTab(m, "TabSheet8", t); }},
      {87, [](WindowModel& m, T t) { m.Label5.caption = t; }},
      {88, [](WindowModel& m, T t) { m.Label6.caption = m.Label3.caption = t; }},
      {89, [](WindowModel& m, T t) { SetTab(m, "TabSheet9", t); }},
      {90, [](WindowModel& m, T t) { m.GroupBox17.caption = t; }},
      {91, [](WindowModel& m, T t) { m.Label24.caption = t; }},
      {92, [](WindowModel& m, T t) { m.T_zwloki_changer.secondCaption = t; }},
      {93, [](WindowModel& m, T t) { m.GroupBox13.caption = t; }},
      {94, [](WindowModel& m, T t) { m.Temp_LPG_changer.secondCaption = m.Min_Temp_Petrol_changer.secondCaption = t; }},
      {95, [](WindowModel& m, T t) { m.T_przel_to_LPG.secondCaption = t; }},
      {96, [](WindowModel& m, T t) { m.T_CYL_seqence.secondCaption = t; }},
      {lang_row::kSwitchRpmCaption, [](WindowModel& m, T t) { m.RPM_Prog_przel.secondCaption = t; }},
      {97, [](WindowModel& m, T t) { m.GroupBox18.caption = t; }},
      {98, [](WindowModel& m, T t) { m.Label16.caption = t; }},
      {99, [](WindowModel& m, T t) { m.Label17.caption = t; }},
      {105, [](WindowModel& m, T t) { m.Pliki1.caption = t; }},
      {106, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Odczyt1", t); }},
      {107, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Zapis1", t); }},
      {108, [](WindowModel& m, T t) { m.PortCOM.caption = t; }},
      {109, [](WindowModel& m, T t) { SetMenuItem(m.PortCOM, "polacz", t); }},
      {110, [](WindowModel& m, T t) { SetMenuItem(m.PortCOM, "rozlacz1", t); }},
      {111, [](WindowModel& m, T t) { m.Jazyk.caption = t; }},
      {112, [](WindowModel& m, T t) { m.Label34.caption = t; }},
      {113, [](WindowModel& m, T t) { m.GroupBox6.caption = t; }},
      {114, [](WindowModel& m, T t) { SetTab(m, "TabSheet5", t); }},
      {115, [](WindowModel& m, T t) { SetTab(m, "TabSheet12", t); }},
      {116, [](WindowModel& m, T t) { m.Button_start.caption = t; }},
      {117, [](WindowModel& m, T t) { m.Button_stop.caption = t; }},
      {118, [](WindowModel& m, T t) { m.Panel_korekta.caption = t; }},
      {119, [](WindowModel& m, T t) { SetTab(m, "TabSheet10", t); }},
      {121, [](WindowModel& m, T t) { m.Data_pierwsza_adapt_Label.caption = t; }},
      {122, [](WindowModel& m, T t) { m.Data_ostatnia_adapt_Label.caption = t; }},
      {123, [](WindowModel& m, T t) { m.Korekcja_box.caption = t; }},
      {124, [](WindowModel& m, T t) { m.Praca_na_gazie_Box.caption = t; }},
      {125, [](WindowModel& m, T t) { m.Praca_na_benzynie_Box.caption = t; }},
      {126, [](WindowModel& m, T t) { m.Do_przegladu_Box.caption = t; }},
      {127, [](WindowModel& m, T t) { m.Za_godz_Label.caption = t; }},
      {128, [](WindowModel& m, T t) { m.Za_km_Label.caption = t; }},
      {129, [](WindowModel& m, T t) { m.Ustaw_przeglad_Button.caption = t; }},
      {135, [](WindowModel& m, T t) { m.godz_Label.caption = t; }},
      {145, [](WindowModel& m, T t) { m.Cofnij_mape_button.caption = t; }},
      {146, [](WindowModel& m, T t) { m.Ponow_mape_button.caption = t; }},
      {147, [](WindowModel& m, T t) { m.Cofnij_mape_button.hint = t; }},
      {148, [](WindowModel& m, T t) { m.Ponow_mape_button.hint = t; }},
      {lang_row::kProposalButton, [](WindowModel& m, T t) { m.Propozycja_button.caption = t; }},
      {lang_row::kProposalHint, [](WindowModel& m, T t) { m.Propozycja_button.hint = t; }},
      {lang_row::kProposalApply, [](WindowModel& m, T t) { m.Zastosuj_button.caption = t; }},
      {lang_row::kProposalDrop, [](WindowModel& m, T t) { m.Odrzuc_button.caption = t; }},
      {lang_row::kProposalSeries, [](WindowModel& m, T t) { m.Chart1.series[8].title = t; }},
      {lang_row::kProposalChangedSeries, [](WindowModel& m, T t) { m.Chart1.series[9].title = t; }},
      {149, [](WindowModel& m, T t) { m.Podglad_form.caption = t; SetMenuItem(m.Pliki1, "Podglad1", t); }},
      {150, [](WindowModel& m, T t) { m.Podglad_columns[0] = t; }},
      {151, [](WindowModel& m, T t) { m.Podglad_columns[1] = t; }},
      {152, [](WindowModel& m, T t) { m.Podglad_columns[2] = t; }},
      {153, [](WindowModel& m, T t) { m.Podglad_columns[3] = t; }},
      {154, [](WindowModel& m, T t) { m.Podglad_columns[4] = t; }},
      {155, [](WindowModel& m, T t) { m.Podglad_filtr_hint = t; }},
      {156, [](WindowModel& m, T t) { m.Podglad_zapisz.caption = t; }},
      {157, [](WindowModel& m, T t) { m.Podglad_wyczysc.caption = t; }},
      // The recording's menu item and the replay's play button name what a
      // click does now: start or stop, play or pause.
      {165, [](WindowModel& m, T t) { if (!m.Nagrywanie_status.visible) SetMenuItem(m.Pliki1, "Nagrywanie1", t); }},
      {166, [](WindowModel& m, T t) { if (m.Nagrywanie_status.visible) SetMenuItem(m.Pliki1, "Nagrywanie1", t); }},
      {167, [](WindowModel& m, T t) { m.Nagrywanie_status.caption = t; }},
      {168, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Odtwarzanie1", t); }},
      {169, [](WindowModel& m, T t) { m.Odtwarzanie_form.caption = t; }},
      {170, [](WindowModel& m, T t) { if (!m.Odtwarzanie_gra) m.Odtwarzanie_graj.caption = t; }},
      {171, [](WindowModel& m, T t) { if (m.Odtwarzanie_gra) m.Odtwarzanie_graj.caption = t; }},
      {172, [](WindowModel& m, T t) { m.Odtwarzanie_pozycja_label.caption = m.Odtwarzanie_pozycja.caption = t; }},
      {173, [](WindowModel& m, T t) { m.Odtwarzanie_czas_label.caption = t; }},
      {174, [](WindowModel& m, T t) { m.Odtwarzanie_zamknij.caption = t; }},
      {182, [](WindowModel& m, T t) { m.Odtwarzanie_plik_label.caption = t; }},
      {231, [](WindowModel& m, T t) { m.Odtwarzanie_status.caption = t; }},
      {232, [](WindowModel& m, T t) { m.Odtwarzanie_predkosc.caption = t; }},
      {240, [](WindowModel& m, T t) { m.Podglad_rejestruj.caption = t; }},
      {246, [](WindowModel& m, T t) { m.Odtwarzanie_skocz.caption = m.Odtwarzanie_skok.caption = t; }},
      {190, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Porownaj1", t); }},
      {191, [](WindowModel& m, T t) { m.Porownaj_form.caption = t; }},
      {192, [](WindowModel& m, T t) { m.Porownaj_columns[0] = t; }},
      {193, [](WindowModel& m, T t) { m.Porownaj_columns[1] = m.Porownaj_wykres.series[0].title = t; }},
      {194, [](WindowModel& m, T t) { m.Porownaj_columns[2] = m.Porownaj_wykres.series[1].title = t; }},
      {197, [](WindowModel& m, T t) { m.Porownaj_zaladuj.caption = t; }},
      {198, [](WindowModel& m, T t) { m.Porownaj_zamknij.caption = t; }},
      {205, [](WindowModel& m, T t) { m.Porownaj_wykres.caption = t; }},
      {206, [](WindowModel& m, T t) { m.Porownaj_wykres.leftTitle = t; }},
      {207, [](WindowModel& m, T t) { m.Porownaj_wykres.bottomTitle = t; }},
      {208, [](WindowModel& m, T t) { m.Porownaj_zakres.caption = t; }},
      {viewer::row::kMenuViewer, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Przegladaj1", t); }},
      {viewer::row::kLiveCharts, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Wykresy1", t); }},
      {lang_row::kAdaptationGuide, [](WindowModel& m, T t) { m.Adaptacja_opis.caption = t; }},
      {lang_row::kScopePlaceholder, [](WindowModel& m, T t) { m.Oscyloskop.placeholder = t; }},
      // Rows that are also messages (below) and show in a control.
      {lang_row::kKilometres, [](WindowModel& m, T t) { m.km_Label.caption = t; }},
      {lang_row::kGasWord, [](WindowModel& m, T t) { m.gaz_na_benzyna.unit = "% " + t; }},
      {lang_row::kClearReminderHint, [](WindowModel& m, T t) { m.Kasuj_alarm_BitBtn.hint = t; }},
      {lang_row::kHelpText, [](WindowModel& m, T t) { m.Help_Memo.lines = Lines(t); }},
      // The "Info" tab's links open what their rows say: a web address as shown,
      // an e-mail address by its own "mailto:" row.
      {lang_row::kWebAddress, [](WindowModel& m, T t) { SetLink(m.TAVU_Linl_label, t, kWebScheme + t); }},
      {lang_row::kSecondWebAddress, [](WindowModel& m, T t) { SetLink(m.TAVU_Linl_new_label, t, kWebScheme + t); }},
      {lang_row::kMailAddress, [](WindowModel& m, T t) { m.Label23.caption = t; }},
      {lang_row::kMailLink, [](WindowModel& m, T t) { m.Label23.address = t; }},
      {lang_row::kSecondMailAddress, [](WindowModel& m, T t) { m.Label45.caption = t; }},
      {lang_row::kSecondMailLink, [](WindowModel& m, T t) { m.Label45.address = t; }},
      {lang_row::kReconnectMenu, [](WindowModel& m, T t) { SetMenuItem(m.PortCOM, "Lacz_ponownie1", t); }},
      {lang_row::kReconnectWaiting, [](WindowModel& m, T t) { m.Lacz_ponownie_status.caption = t; }},
      {lang_row::kReportMenu, [](WindowModel& m, T t) { SetMenuItem(m.Pliki1, "Raport1", t); }},
  };
  // The reference stays valid for the rest of the program, because the vector is a static local.
  return kRows;
}

// The message rows: texts the core reads through LanguageTable::Text when it
// shows them, so column 0 takes the chosen language's text. Rows listed here
// may also show in a control (above).
struct RowRange {
  // Both bounds are inclusive, since the copy loop in Check_jazyk runs with <=; a single row such
  // as kNewerToolPrefix is given with first equal to last.
  std::size_t first, last;
};
// std::to_array deduces the count. Rows 165 and 166 both target the recording menu item, but the
// visibility test lets only the row for the current state write it. The other row's text still
// reaches column 0 here, where the recorder reads it when the state flips; rows 170 and 171 work
// the same way for the replay's play button. Row kLastConnectionLabel gets its own step in
// ShowLastConnectionLabel.
constexpr auto kMessageRows = std::to_array<RowRange>({
    {lang_row::kVoltageError, lang_row::kLockMapQuestion},    // messages and questions
    {lang_row::kKilometres, lang_row::kDays},                 // the service tab's units
    {lang_row::kNewerToolPrefix, lang_row::kNewerToolPrefix},
    // The "Info" tab's addresses as shown; their "mailto:" rows only reach the links.
    {lang_row::kWebAddress, lang_row::kSecondWebAddress},
    {lang_row::kMailAddress, lang_row::kMailAddress},
    {lang_row::kSecondMailAddress, lang_row::kSecondMailAddress},
    {lang_row::kTraceGreeting, lang_row::kTraceFactoryReset},  // the trace's names of the link's commands
    // The recording's and the replay's texts, read when their state changes and in their messages.
    {lang_row::kRecordStart, lang_row::kRecordingRowsEnd},
    // The file comparison's messages and the texts of its rows; a comparison
    // already on view keeps the texts it was made with.
    {lang_row::kCompareFirst, lang_row::kCompareLast},
    {lang_row::kShortSettings, lang_row::kShortLive},  // replies too short to read
    {lang_row::kFileSettingsRefused, lang_row::kCompareOtherBytes},  // a damaged settings file, other bytes
    {lang_row::kConnectingStatus, lang_row::kLoadConfirmHint},  // the greeting's status, a file's load
    // The recording's, the replay's and the trace's later texts.
    {lang_row::kRecordingSecondFirst, lang_row::kRecordingSecondLast},
    {viewer::row::kFirst, viewer::row::kLast},  // the log viewer's and the live charts' texts, read when drawn
    {viewer::row::kDriveMap, viewer::row::kDriveMapLast},  // the log viewer's map view
    {lang_row::kReconnectMenu, lang_row::kWorkshopRowsEnd},  // reconnecting and the service report
    {lang_row::kProposalButton, lang_row::kProposalNeedsLink},  // the map proposed from a drive
    {lang_row::kPortBusy, lang_row::kPortDenied},                // failures
    {lang_row::kPortMissing, lang_row::kAttemptsOut},
    {lang_row::kInitError, lang_row::kCannotSave},
    {lang_row::kRecordingProblemsFirst, lang_row::kRecordingProblemsLast},  // a recording that does not open
});

}  // namespace

// Returns 0 for a name outside kLanguages; 0 is the current-text column and never a language's, so
// callers treat it as "no language".
std::size_t LanguageColumn(const std::string& itemName) {
  for (const auto& language : kLanguages)
    if (itemName == language.item) return language.column;
  return 0;
}

// Same search as LanguageColumn, returning the item's two-letter code, or an empty string when no
// item has that name.
std::string LanguageCode(const std::string& itemName) {
  for (const auto& language : kLanguages)
    if (itemName == language.item) return language.code;
  return {};
}

// Keeps only references to its three arguments; the list of OnSwitched callbacks starts empty.
LanguageSwitch::LanguageSwitch(window::WindowModel& model, LanguageTable& texts, platform::SettingsStore& settings)
    : model_(model), texts_(texts), settings_(settings) {}

// Finds the flag by name in model_.Flags and hands its language item name to Check_jazyk. The
// first flag with that name decides, and an unknown flag changes nothing and returns false.
bool LanguageSwitch::LangClick(const std::string& flagName) {
  for (const auto& flag : model_.Flags)
    if (flag.name == flagName) return Check_jazyk(flag.language);
  return false;
}

bool LanguageSwitch::Check_jazyk(const std::string& itemName) {
  // Column 1 .. 8 for a known item, 0 for any other name.
  const std::size_t c = LanguageColumn(itemName);
  // Refuses before anything changes: an unknown name, and a known language whose item the menu
  // does not have, both return false with no state touched.
  if (c == 0 || model_.Jazyk.find(itemName) == nullptr) return false;
  auto& m = model_;

  // Checks the item with this name and clears every other one; CurrentLanguage reads the checked
  // item back.
  for (auto& item : m.Jazyk.items) item.checked = item.name == itemName;
  // A store that cannot be written ignores this; the language applies all the same.
  settings_.write(settings_keys::kLangGroup, settings_keys::kCurLang, itemName);

  // Control rows read the new column directly; the message rows then take it.
  for (const auto& control : ControlRows()) control.apply(m, texts_.Cell(control.row, c));
  // Copies the new column into column 0 of each message row; a row that lies in two ranges is
  // simply copied twice, to the same result.
  for (const auto& range : kMessageRows)
    for (std::size_t row = range.first; row <= range.last; ++row) texts_.UseColumn(row, c);
  // Row kLastConnectionLabel is handled in its own step, because the old label in its column 0
  // must still be read to strip it from the panel text before that cell is replaced.
  ShowLastConnectionLabel(c);
  // Callbacks run last and in the order they were registered, so any text they rebuild from table
  // rows already reads the new column 0.
  for (const auto& redraw : switched_) redraw();
  // Reached only for an item the menu has, after every step above has run.
  return true;
}

// Status panel 1 holds the label and, after a connect, the time of the last
// connection. The label is the one column 0 of its row holds; it gives way to
// the new language's, and the time behind it stays.
void LanguageSwitch::ShowLastConnectionLabel(std::size_t column) {
  // The text of status bar panel 1, changed in place through this reference.
  auto& text = model_.StatusBar1[1].text;
  // The label shown now, still in the old language, because this row's column 0 has not been
  // replaced yet.
  const std::string& shown = texts_.Text(lang_row::kLastConnectionLabel);
  // The time is whatever follows the old label, copied out before the cell changes. Example: with
  // the panel showing "Last connection: 12:30:05" and the label "Last connection: ", the time is
  // "12:30:05". Panel text that does not begin with the label yields no time, so the panel then
  // shows the label alone.
  const std::string time = text.starts_with(shown) ? text.substr(shown.size()) : std::string();
  // Only now does the row take the new language; shown refers into this same cell, so it is not
  // read after this point.
  texts_.UseColumn(lang_row::kLastConnectionLabel, column);
  // The new label followed by at most kLastConnectionTimeLength characters of the old time; a
  // 25-character time keeps its first 21 characters.
  text = texts_.Text(lang_row::kLastConnectionLabel) + FirstCharacters(time, kLastConnectionTimeLength);
}

// Returns the name of the first checked item; with no item checked, it returns kDefaultLanguage,
// "PolskiPL".
std::string CurrentLanguage(const window::WindowModel& model) {
  for (const auto& item : model.Jazyk.items)
    if (item.checked) return item.name;
  return kDefaultLanguage;
}

}  // namespace tavu
