#pragma once
// The controls that show a setting of the controller's settings block, one for
// each setting of SettingTable() and in its order, each with the label the
// window gives it and its value as the window shows it. DecodeSettingsImage
// writes them and SettingCommands has their handlers; the file comparison and
// the report read them here.
//
// Left out, being no setting shown on a setting tab: the cylinder lamps
// Cyl_0_led .. Cyl_7_led (the dashboard's switch of the cylinders on gas, byte
// 20, which the settings upload does not carry), the hidden petrol-map lock
// wykres_CheckBox, and what the decoder derives from a listed control (the
// enabled cylinder buttons, the map charts' right axis).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/controller/setting_table.h"
#include "core/lang/language_table.h"
#include "core/platform/locale.h"
#include "core/window/window_model.h"

namespace tavu {

// What a value is written with: the user's number conventions, and the texts
// of a check box's two states.
struct SettingValueTexts {
  const platform::Locale& locale;
  std::string checked;
  std::string unchecked;
};
// The check box texts of the language shown (the rows "Tak" and "Nie").
SettingValueTexts ValueTextsOf(const platform::Locale& locale, const LanguageTable& texts);

// A list that shows no item shows this.
inline constexpr const char* kNoItemText = "\u2014";

// The control of a window model that holds a setting's value.
using SettingControlRef = std::variant<std::monostate, window::Choice*, window::CheckBox*, window::Dial*,
                                       window::Slider*, window::Spin*>;

struct SettingControl {
  std::string name;  // the window name: "Sel_Impuls", "Ch_U_LPG_2", "Kor_1"
  // The commands a change of the control sends (a list's type and its companions).
  std::vector<std::uint8_t> codes;
  // The label the window shows for the control, in the language shown; empty
  // where the window gives it none.
  std::function<std::string(const window::WindowModel&)> caption;
  // The value as the control shows it: a list's item, a check box's state, a
  // number with its unit in the user's conventions, a box's text.
  std::function<std::string(const window::WindowModel&, const SettingValueTexts&)> value;
  // Whether the window shows the control now (a "ver_1" controller hides those
  // of its settings it does not have).
  std::function<bool(const window::WindowModel&)> shown;
  // The control in a window model that shows the value; nothing (an empty
  // function, or std::monostate) for one shown by several (the fuel buttons).
  std::function<SettingControlRef(window::WindowModel&)> control;
  SettingTab tab = SettingTab::kPetrol;  // the tab it lives on
  bool listed = true;                    // the report and the file comparison list it
};

// Every setting control, once, in the table's order.
const std::vector<SettingControl>& SettingControls();
// The setting control of that window name; null for any other name.
const SettingControl* FindSettingControl(std::string_view name);

// The control whose handler sends command `code`, as the protocol trace names
// it: the setting controls that send it (a row of numbered controls by its
// stem, "Kor"; several joined by "/"), else the control of one of the tool's
// other commands ("Button_start"); empty for a code no control sends.
const std::string& ControlOfCommand(std::uint8_t code);

}  // namespace tavu
