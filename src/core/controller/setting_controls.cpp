#include "core/controller/setting_controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <map>

#include "core/controller/setting_table.h"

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

// How a control shows its setting: its label, its value, whether it is shown, and the control itself.
struct Binding {
  std::function<std::string(const WindowModel&)> caption;
  std::function<std::string(const WindowModel&, T)> value;
  std::function<bool(const WindowModel&)> shown;
  std::function<SettingControlRef(WindowModel&)> control = {};
};

template <typename Control>
std::function<SettingControlRef(WindowModel&)> RefOf(Control WindowModel::*control) {
  return [control](WindowModel& m) { return SettingControlRef{&(m.*control)}; };
}

Binding List(window::Choice WindowModel::*list, const window::Label WindowModel::*label) {
  return {[label](const WindowModel& m) { return Tidy((m.*label).caption); },
          [list](const WindowModel& m, T) { return Item(m.*list); },
          [list](const WindowModel& m) { return Visible(m.*list); }, RefOf(list)};
}

Binding Dial(window::Dial WindowModel::*dial) {
  return {[dial](const WindowModel& m) { return DialCaption(m.*dial); },
          [dial](const WindowModel& m, T t) { return Number(m.*dial, t); },
          [dial](const WindowModel& m) { return Visible(m.*dial); }, RefOf(dial)};
}

Binding Slider(window::Slider WindowModel::*slider) {
  return {[slider](const WindowModel& m) { return Tidy((m.*slider).caption); },
          [slider](const WindowModel& m, T t) { return Number(m.*slider, t); },
          [slider](const WindowModel& m) { return Visible(m.*slider); }, RefOf(slider)};
}

// A check box with the label beside it; null `label`: its own caption.
Binding Check(window::CheckBox WindowModel::*box, const window::Label WindowModel::*label) {
  return {[box, label](const WindowModel& m) { return Tidy(label ? (m.*label).caption : (m.*box).caption); },
          [box](const WindowModel& m, T t) { return Check(m.*box, t); },
          [box](const WindowModel& m) { return Visible(m.*box); }, RefOf(box)};
}

// The control of every setting of the table, by window name.
std::map<std::string_view, Binding> MakeBindings() {
  std::map<std::string_view, Binding> b;
  // "Panel Petrol".
  b["Sel_cyl"] = List(&WindowModel::Sel_cyl, &WindowModel::Label34);
  b["Sel_Impuls"] = List(&WindowModel::Sel_Impuls, &WindowModel::Label35);
  b["Sel_RPM_signal"] = List(&WindowModel::Sel_RPM_signal, &WindowModel::Label36);
  b["Sel_Typ_silnika"] = List(&WindowModel::Sel_Typ_silnika, &WindowModel::Label37);
  b["Check_Injector_plus"] = Check(&WindowModel::Check_Injector_plus, &WindowModel::Label40);
  b["Full_group_CheckBox"] = Check(&WindowModel::Full_group_CheckBox, nullptr);
  // "Panel Gaz".
  b["Sel_Typ_wtrysku"] = {[](const WindowModel& m) { return Tidy(m.GroupBox12.caption); },
                          [](const WindowModel& m, T) { return Item(m.Sel_Typ_wtrysku); },
                          [](const WindowModel& m) { return Visible(m.Sel_Typ_wtrysku) && Visible(m.GroupBox12); },
                          [](WindowModel& m) { return SettingControlRef{&m.Sel_Typ_wtrysku}; }};
  // The two fuel buttons are one setting; the value is the checked one's caption.
  b["LPG_CNG_RadioButton"] = {[](const WindowModel& m) { return Tidy(m.GroupBox15.caption); },
                              [](const WindowModel& m, T) {
                                if (m.LPG_RadioButton.checked) return m.LPG_RadioButton.caption;
                                if (m.CNG_RadioButton.checked) return m.CNG_RadioButton.caption;
                                return std::string(kNoItemText);
                              },
                              [](const WindowModel& m) { return Visible(m.GroupBox15); }};
  b["P1_MAP_changer"] = List(&WindowModel::P1_MAP_changer, &WindowModel::Label20);
  b["T_RED_changer"] = List(&WindowModel::T_RED_changer, &WindowModel::Label21);
  b["T_GAZ_changer"] = List(&WindowModel::T_GAZ_changer, &WindowModel::Label22);
  b["P_pracy_changer"] = Slider(&WindowModel::P_pracy_changer);
  b["P_min_changer"] = Slider(&WindowModel::P_min_changer);
  // "Diagnostyka": the injector corrections, one spin per cylinder.
  for (std::size_t k = 0; k < 8; ++k)
    b[FindSetting(window::KorName(k))->name] = {
        [k](const WindowModel& m) { return Join({m.Panel_korekta.caption, std::to_string(k + 1)}); },
        [k](const WindowModel& m, T t) { return Number(m.Kor[k], t); },
        [k](const WindowModel& m) { return Visible(m.Panel_korekta) && Visible(m.Kor[k]); },
        [k](WindowModel& m) { return SettingControlRef{&m.Kor[k]}; }};
  // "Przełącznik".
  b["RPM_Max_To_Petrol"] = Dial(&WindowModel::RPM_Max_To_Petrol);
  b["T_zwloki_changer"] = Dial(&WindowModel::T_zwloki_changer);
  b["Min_Temp_Petrol_changer"] = Dial(&WindowModel::Min_Temp_Petrol_changer);
  b["RPM_Min_To_Petrol"] = Dial(&WindowModel::RPM_Min_To_Petrol);
  b["Check_by_first"] = Check(&WindowModel::Check_by_first, &WindowModel::Label24);
  b["Temp_LPG_changer"] = Dial(&WindowModel::Temp_LPG_changer);
  b["RPM_Prog_przel"] = Dial(&WindowModel::RPM_Prog_przel);
  b["T_przel_to_LPG"] = Dial(&WindowModel::T_przel_to_LPG);
  b["T_CYL_seqence"] = Dial(&WindowModel::T_CYL_seqence);
  b["Rodz_czuj_LPG"] = List(&WindowModel::Rodz_czuj_LPG, &WindowModel::Label17);
  for (std::size_t k = 0; k < 4; ++k)
    b[FindSetting("Ch_U_LPG_" + std::to_string(k + 1))->name] = {
        [k](const WindowModel& m) { return Join({m.GroupBox18.caption, std::to_string(k + 1)}); },
        [k](const WindowModel& m, T) { return m.Ch_U_LPG[k].text; },
        [k](const WindowModel& m) { return Visible(m.GroupBox18) && Visible(m.Ch_U_LPG[k]); },
        // The boxes are edited with the slider, which holds their range.
        [](WindowModel& m) { return SettingControlRef{&m.Ch_U_LPG_changer}; }};
  return b;
}

// The controls in the table's order, each once with every command its rows send.
std::vector<SettingControl> MakeTable() {
  const auto bindings = MakeBindings();
  std::vector<SettingControl> table;
  for (const auto& setting : SettingTable()) {
    auto it = std::find_if(table.begin(), table.end(), [&](const SettingControl& c) { return c.name == setting.name; });
    if (it == table.end()) {
      const Binding& b = bindings.at(setting.name);  // every setting has its control
      table.push_back(
          {std::string(setting.name), {}, b.caption, b.value, b.shown, b.control, setting.tab, setting.inReport});
      it = std::prev(table.end());
    }
    for (std::uint8_t code : {setting.code, setting.followUps[0], setting.followUps[1]})
      if (code != SettingDescriptor::kNoCommand && std::ranges::find(it->codes, code) == it->codes.end())
        it->codes.push_back(code);
  }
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
