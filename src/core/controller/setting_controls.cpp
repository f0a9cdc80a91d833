#include "core/controller/setting_controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace tavu {
namespace {

using window::WindowModel;
using T = const SettingValueTexts&;

// Spaces at the ends dropped and runs of spaces made one, as a label reads.
std::string Tidy(const std::string& text) {
  std::string tidy;
  for (char c : text) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

// The non-empty texts joined by a space, a text equal to the one before it once.
std::string Join(std::initializer_list<std::string> texts) {
  std::string joined, last;
  for (const auto& text : texts) {
    const std::string t = Tidy(text);
    if (t.empty() || t == last) continue;
    if (!joined.empty()) joined += ' ';
    joined += t;
    last = t;
  }
  return joined;
}

std::string Item(const window::Choice& list) {
  if (list.index < 0 || static_cast<std::size_t>(list.index) >= list.items.size()) return kNoItemText;
  return list.items[static_cast<std::size_t>(list.index)];
}
std::string Check(const window::CheckBox& box, T t) { return box.checked ? t.checked : t.unchecked; }
// A dial shows its whole number and its unit.
std::string Number(const window::Dial& dial, T t) {
  return Join({platform::FormatFixed(t.locale, dial.value, 0), dial.unit});
}
// A pressure slider's reading: two decimals and its second caption, "[bar]".
std::string Number(const window::Slider& slider, T t) {
  return Join({platform::FormatFixed(t.locale, slider.value, 2), slider.secondCaption});
}
std::string Number(const window::Spin& spin, T t) { return platform::FormatFixed(t.locale, spin.value, spin.decimals); }

// A dial's label joins its two signal names, as its accessible name does.
std::string DialCaption(const window::Dial& dial) { return Join({dial.secondCaption, dial.caption}); }

bool Visible(const window::Control& control) { return control.visible; }

using Codes = std::vector<std::uint8_t>;

SettingControl List(std::string name, Codes codes, const window::Choice WindowModel::*list,
                    const window::Label WindowModel::*label) {
  return {std::move(name), std::move(codes), [label](const WindowModel& m) { return Tidy((m.*label).caption); },
          [list](const WindowModel& m, T) { return Item(m.*list); },
          [list](const WindowModel& m) { return Visible(m.*list); }};
}

SettingControl Dial(std::string name, std::uint8_t code, const window::Dial WindowModel::*dial) {
  return {std::move(name), {code}, [dial](const WindowModel& m) { return DialCaption(m.*dial); },
          [dial](const WindowModel& m, T t) { return Number(m.*dial, t); },
          [dial](const WindowModel& m) { return Visible(m.*dial); }};
}

SettingControl Slider(std::string name, std::uint8_t code, const window::Slider WindowModel::*slider) {
  return {std::move(name), {code}, [slider](const WindowModel& m) { return Tidy((m.*slider).caption); },
          [slider](const WindowModel& m, T t) { return Number(m.*slider, t); },
          [slider](const WindowModel& m) { return Visible(m.*slider); }};
}

std::vector<SettingControl> MakeTable() {
  std::vector<SettingControl> table;
  // "Panel Petrol".
  table.push_back(List("Sel_cyl", {0x1B}, &WindowModel::Sel_cyl, &WindowModel::Label34));
  table.push_back(List("Sel_Impuls", {0x0A}, &WindowModel::Sel_Impuls, &WindowModel::Label35));
  table.push_back(List("Sel_RPM_signal", {0x17}, &WindowModel::Sel_RPM_signal, &WindowModel::Label36));
  table.push_back(List("Sel_Typ_silnika", {0x21}, &WindowModel::Sel_Typ_silnika, &WindowModel::Label37));
  table.push_back({"Check_Injector_plus", {0x2D}, [](const WindowModel& m) { return Tidy(m.Label40.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Check_Injector_plus, t); },
                   [](const WindowModel& m) { return Visible(m.Check_Injector_plus); }});
  table.push_back({"Full_group_CheckBox", {0x23}, [](const WindowModel& m) { return Tidy(m.Full_group_CheckBox.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Full_group_CheckBox, t); },
                   [](const WindowModel& m) { return Visible(m.Full_group_CheckBox); }});

  // "Panel Gaz".
  table.push_back({"Sel_Typ_wtrysku", {0x0E, 0x24, 0x30}, [](const WindowModel& m) { return Tidy(m.GroupBox12.caption); },
                   [](const WindowModel& m, T) { return Item(m.Sel_Typ_wtrysku); },
                   [](const WindowModel& m) { return Visible(m.Sel_Typ_wtrysku) && Visible(m.GroupBox12); }});
  // The two fuel buttons are one setting; the value is the checked one's caption.
  table.push_back({"LPG_CNG_RadioButton", {0x43}, [](const WindowModel& m) { return Tidy(m.GroupBox15.caption); },
                   [](const WindowModel& m, T) {
                     if (m.LPG_RadioButton.checked) return m.LPG_RadioButton.caption;
                     if (m.CNG_RadioButton.checked) return m.CNG_RadioButton.caption;
                     return std::string(kNoItemText);
                   },
                   [](const WindowModel& m) { return Visible(m.GroupBox15); }});
  table.push_back(List("P1_MAP_changer", {}, &WindowModel::P1_MAP_changer, &WindowModel::Label20));
  table.push_back(List("T_RED_changer", {0x13}, &WindowModel::T_RED_changer, &WindowModel::Label21));
  table.push_back(List("T_GAZ_changer", {0x18}, &WindowModel::T_GAZ_changer, &WindowModel::Label22));
  table.push_back(Slider("P_pracy_changer", 0x2B, &WindowModel::P_pracy_changer));
  table.push_back(Slider("P_min_changer", 0x1E, &WindowModel::P_min_changer));

  // "Diagnostyka": the injector corrections, one spin per cylinder.
  for (std::size_t k = 0; k < 8; ++k)
    table.push_back({window::KorName(k), {0x44},
                     [k](const WindowModel& m) { return Join({m.Panel_korekta.caption, std::to_string(k + 1)}); },
                     [k](const WindowModel& m, T t) { return Number(m.Kor[k], t); },
                     [k](const WindowModel& m) { return Visible(m.Panel_korekta) && Visible(m.Kor[k]); }});

  // "Przełącznik".
  table.push_back(Dial("RPM_Max_To_Petrol", 0x11, &WindowModel::RPM_Max_To_Petrol));
  table.push_back(Dial("T_zwloki_changer", 0x1F, &WindowModel::T_zwloki_changer));
  table.push_back(Dial("Min_Temp_Petrol_changer", 0x37, &WindowModel::Min_Temp_Petrol_changer));
  table.push_back(Dial("RPM_Min_To_Petrol", 0x36, &WindowModel::RPM_Min_To_Petrol));
  table.push_back({"Check_by_first", {0x2E}, [](const WindowModel& m) { return Tidy(m.Label24.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Check_by_first, t); },
                   [](const WindowModel& m) { return Visible(m.Check_by_first); }});
  table.push_back(Dial("Temp_LPG_changer", 0x0F, &WindowModel::Temp_LPG_changer));
  table.push_back(Dial("RPM_Prog_przel", 0x09, &WindowModel::RPM_Prog_przel));
  table.push_back(Dial("T_przel_to_LPG", 0x22, &WindowModel::T_przel_to_LPG));
  table.push_back(Dial("T_CYL_seqence", 0x23, &WindowModel::T_CYL_seqence));
  table.push_back(List("Rodz_czuj_LPG", {0x0D}, &WindowModel::Rodz_czuj_LPG, &WindowModel::Label17));
  for (std::size_t k = 0; k < 4; ++k)
    table.push_back({"Ch_U_LPG_" + std::to_string(k + 1), {0x0D},
                     [k](const WindowModel& m) { return Join({m.GroupBox18.caption, std::to_string(k + 1)}); },
                     [k](const WindowModel& m, T) { return m.Ch_U_LPG[k].text; },
                     [k](const WindowModel& m) { return Visible(m.GroupBox18) && Visible(m.Ch_U_LPG[k]); }});
  return table;
}

// The tool's other commands, sent by handlers of controls that show no setting.
struct CommandControl {
  std::uint8_t code;
  const char* name;
};
constexpr std::array<CommandControl, 11> kCommandControls{{
    {0x02, "Adaptacja_Timer"},   // the adaptation's reference values
    {0x03, "paliwo_Switch"},     // fuel switch (also the adaptation's)
    {0x06, "Adaptacja_Timer"},   // clears the learned table
    {0x10, "Button2"},           // clears the recorded errors
    {0x19, "Adaptacja_Timer"},   // the adaptation's step values
    {0x1A, "Odczyt1"},           // the settings upload of a data file
    {0x20, "SendMap"},           // the command that follows every map write
    {0x25, "Button_start"},
    {0x29, "TabSheet4"},         // locks and unlocks the petrol map
    {0x2A, "BitBtn1/BitBtn2"},   // "Gaz" / "Petrol" on the map charts
    {0x31, "Ch_U_LPG_changer"},  // the level thresholds' editing on and off
}};

// A numbered control by the stem of its row: "Kor_3" is one of "Kor".
std::string Stem(const std::string& name) {
  const std::size_t cut = name.find_last_not_of("0123456789");
  if (cut != std::string::npos && cut + 1 < name.size() && name[cut] == '_') return name.substr(0, cut);
  return name;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::array<std::string, 256> MakeCommandNames() {
  std::array<std::string, 256> names;
  for (const auto& control : SettingControls())
    for (std::uint8_t code : control.codes) {
      std::string& name = names[code];
      // The row's first name stands for it ("Kor_1" and "kor_2" are both "Kor").
      const std::string stem = Stem(control.name);
      if (Lower(name) == Lower(stem) || Lower(name).ends_with("/" + Lower(stem))) continue;
      name += (name.empty() ? "" : "/") + stem;
    }
  for (const auto& control : kCommandControls)
    if (names[control.code].empty()) names[control.code] = control.name;
  return names;
}

}  // namespace

SettingValueTexts ValueTextsOf(const platform::Locale& locale, const LanguageTable& texts) {
  return {locale, texts.Text(lang_row::kCompareChecked), texts.Text(lang_row::kCompareUnchecked)};
}

const std::vector<SettingControl>& SettingControls() {
  static const std::vector<SettingControl> kTable = MakeTable();
  return kTable;
}

const SettingControl* FindSettingControl(std::string_view name) {
  const auto& controls = SettingControls();
  const auto it = std::find_if(controls.begin(), controls.end(), [&](const SettingControl& c) { return c.name == name; });
  return it == controls.end() ? nullptr : &*it;
}

const std::string& ControlOfCommand(std::uint8_t code) {
  static const std::array<std::string, 256> kNames = MakeCommandNames();
  return kNames[code];
}

}  // namespace tavu
