#include "core/controller/setting_controls.h"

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

SettingControl List(std::string name, const window::Choice WindowModel::*list, const window::Label WindowModel::*label) {
  return {std::move(name), [label](const WindowModel& m) { return Tidy((m.*label).caption); },
          [list](const WindowModel& m, T) { return Item(m.*list); },
          [list](const WindowModel& m) { return Visible(m.*list); }};
}

SettingControl Dial(std::string name, const window::Dial WindowModel::*dial) {
  return {std::move(name), [dial](const WindowModel& m) { return DialCaption(m.*dial); },
          [dial](const WindowModel& m, T t) { return Number(m.*dial, t); },
          [dial](const WindowModel& m) { return Visible(m.*dial); }};
}

SettingControl Slider(std::string name, const window::Slider WindowModel::*slider) {
  return {std::move(name), [slider](const WindowModel& m) { return Tidy((m.*slider).caption); },
          [slider](const WindowModel& m, T t) { return Number(m.*slider, t); },
          [slider](const WindowModel& m) { return Visible(m.*slider); }};
}

std::vector<SettingControl> MakeTable() {
  std::vector<SettingControl> table;
  // "Panel Petrol".
  table.push_back(List("Sel_cyl", &WindowModel::Sel_cyl, &WindowModel::Label34));
  table.push_back(List("Sel_Impuls", &WindowModel::Sel_Impuls, &WindowModel::Label35));
  table.push_back(List("Sel_RPM_signal", &WindowModel::Sel_RPM_signal, &WindowModel::Label36));
  table.push_back(List("Sel_Typ_silnika", &WindowModel::Sel_Typ_silnika, &WindowModel::Label37));
  table.push_back({"Check_Injector_plus", [](const WindowModel& m) { return Tidy(m.Label40.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Check_Injector_plus, t); },
                   [](const WindowModel& m) { return Visible(m.Check_Injector_plus); }});
  table.push_back({"Full_group_CheckBox", [](const WindowModel& m) { return Tidy(m.Full_group_CheckBox.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Full_group_CheckBox, t); },
                   [](const WindowModel& m) { return Visible(m.Full_group_CheckBox); }});

  // "Panel Gaz".
  table.push_back({"Sel_Typ_wtrysku", [](const WindowModel& m) { return Tidy(m.GroupBox12.caption); },
                   [](const WindowModel& m, T) { return Item(m.Sel_Typ_wtrysku); },
                   [](const WindowModel& m) { return Visible(m.Sel_Typ_wtrysku) && Visible(m.GroupBox12); }});
  // The two fuel buttons are one setting; the value is the checked one's caption.
  table.push_back({"LPG_CNG_RadioButton", [](const WindowModel& m) { return Tidy(m.GroupBox15.caption); },
                   [](const WindowModel& m, T) {
                     if (m.LPG_RadioButton.checked) return m.LPG_RadioButton.caption;
                     if (m.CNG_RadioButton.checked) return m.CNG_RadioButton.caption;
                     return std::string(kNoItemText);
                   },
                   [](const WindowModel& m) { return Visible(m.GroupBox15); }});
  table.push_back(List("P1_MAP_changer", &WindowModel::P1_MAP_changer, &WindowModel::Label20));
  table.push_back(List("T_RED_changer", &WindowModel::T_RED_changer, &WindowModel::Label21));
  table.push_back(List("T_GAZ_changer", &WindowModel::T_GAZ_changer, &WindowModel::Label22));
  table.push_back(Slider("P_pracy_changer", &WindowModel::P_pracy_changer));
  table.push_back(Slider("P_min_changer", &WindowModel::P_min_changer));

  // "Diagnostyka": the injector corrections, one spin per cylinder.
  for (std::size_t k = 0; k < 8; ++k)
    table.push_back({window::KorName(k),
                     [k](const WindowModel& m) { return Join({m.Panel_korekta.caption, std::to_string(k + 1)}); },
                     [k](const WindowModel& m, T t) { return Number(m.Kor[k], t); },
                     [k](const WindowModel& m) { return Visible(m.Panel_korekta) && Visible(m.Kor[k]); }});

  // "Przełącznik".
  table.push_back(Dial("RPM_Max_To_Petrol", &WindowModel::RPM_Max_To_Petrol));
  table.push_back(Dial("T_zwloki_changer", &WindowModel::T_zwloki_changer));
  table.push_back(Dial("Min_Temp_Petrol_changer", &WindowModel::Min_Temp_Petrol_changer));
  table.push_back(Dial("RPM_Min_To_Petrol", &WindowModel::RPM_Min_To_Petrol));
  table.push_back({"Check_by_first", [](const WindowModel& m) { return Tidy(m.Label24.caption); },
                   [](const WindowModel& m, T t) { return Check(m.Check_by_first, t); },
                   [](const WindowModel& m) { return Visible(m.Check_by_first); }});
  table.push_back(Dial("Temp_LPG_changer", &WindowModel::Temp_LPG_changer));
  table.push_back(Dial("RPM_Prog_przel", &WindowModel::RPM_Prog_przel));
  table.push_back(Dial("T_przel_to_LPG", &WindowModel::T_przel_to_LPG));
  table.push_back(Dial("T_CYL_seqence", &WindowModel::T_CYL_seqence));
  table.push_back(List("Rodz_czuj_LPG", &WindowModel::Rodz_czuj_LPG, &WindowModel::Label17));
  for (std::size_t k = 0; k < 4; ++k)
    table.push_back({"Ch_U_LPG_" + std::to_string(k + 1),
                     [k](const WindowModel& m) { return Join({m.GroupBox18.caption, std::to_string(k + 1)}); },
                     [k](const WindowModel& m, T) { return m.Ch_U_LPG[k].text; },
                     [k](const WindowModel& m) { return Visible(m.GroupBox18) && Visible(m.Ch_U_LPG[k]); }});
  return table;
}

}  // namespace

SettingValueTexts ValueTextsOf(const platform::Locale& locale, const LanguageTable& texts) {
  return {locale, texts.Text(lang_row::kCompareChecked), texts.Text(lang_row::kCompareUnchecked)};
}

const std::vector<SettingControl>& SettingControls() {
  static const std::vector<SettingControl> kTable = MakeTable();
  return kTable;
}

}  // namespace tavu
