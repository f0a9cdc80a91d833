/*
 * Presents a controller settings reply in a window model. Each table row that the generation
 * presents is read with ValueOf and shown on its control, clamped to the control's range; during a
 * decode, values a control cannot show go to the unshown list. DecodeSettingsImage then sets the
 * cylinder lamps and the map lock, and hands the error register, map and service regions to Errors
 * and the hooks through one reused buffer. PresentSettingsOf and PresentCylinderCount re-present
 * part of an image. ShownBits and UnshownSettings use the same table and decoder for the file
 * comparison.
 */
#include "core/controller/settings_image.h"

#include <algorithm>

#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/controller/setting_table.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace si = settings_image;
namespace codes = setting_codes;

// Sets a check box that sends on a click, with its caption "-" meanwhile so
// that the click handler ignores the change.
void SetGuarded(window::CheckBox& box, bool checked) {
  // The guard caption is set before `checked` changes and cleared afterwards, so the caption is
  // empty at the end whatever it held before.
  box.caption.assign(1, setting_codes::kGuardCaption);
  box.checked = checked;
  box.caption.clear();
}

}  // namespace

SettingsImageDecoder::SettingsImageDecoder(window::WindowModel& model, Errors& errors, SettingsImageHooks hooks)
    : model_(model), errors_(&errors), hooks_(std::move(hooks)) {}

SettingsImageDecoder::SettingsImageDecoder(window::WindowModel& model, SettingsImageHooks hooks)
    : model_(model), errors_(nullptr), hooks_(std::move(hooks)) {}

void SettingsImageDecoder::ShowItem(std::string_view name, window::Choice& list, int item, std::uint8_t code) {
  list.index = item;
  // A code with no item is reported with the block's code as its value and no range.
  if (item == codes::kNoItem && unshown_) unshown_->push_back({std::string(name), static_cast<double>(code), std::nullopt});
}

void SettingsImageDecoder::Show(std::string_view name, window::Dial& dial, long long value) {
  // As in the Slider and Spin overloads, the original value is reported, with the control's range
  // and unit, only when clamping changed it.
  dial.value = static_cast<int>(std::clamp<long long>(value, dial.minimum, dial.maximum));
  if (dial.value != value && unshown_)
    unshown_->push_back({std::string(name), static_cast<double>(value),
                         UnshownSetting::Range{static_cast<double>(dial.minimum), static_cast<double>(dial.maximum), 0,
                                               dial.unit}});
}

void SettingsImageDecoder::Show(std::string_view name, window::Slider& slider, double value) {
  slider.value = std::clamp(value, slider.minimum, slider.maximum);
  if (slider.value != value && unshown_)
    unshown_->push_back({std::string(name), value, UnshownSetting::Range{slider.minimum, slider.maximum, 2, slider.secondCaption}});
}

void SettingsImageDecoder::Show(std::string_view name, window::Spin& spin, double value) {
  spin.value = std::clamp(value, spin.minimum, spin.maximum);
  if (spin.value != value && unshown_)
    unshown_->push_back({std::string(name), value, UnshownSetting::Range{spin.minimum, spin.maximum, spin.decimals, {}}});
}

void SettingsImageDecoder::DecodeSettingsImage(const Bytes& image, const std::string& variant,
                                               std::vector<UnshownSetting>* unshown) {
  // A reply shorter than kMinimumLength returns before anything changes, including unshown_.
  if (image.size() < si::kMinimumLength) return;
  unshown_ = unshown;

  const Generation generation = GenerationOf(variant);
  for (const auto& setting : SettingTable())
    if (Presents(setting, generation)) Present(setting, image);
  // The cylinders on gas: the dashboard's lamps, from the byte the settings carry.
  const std::uint8_t mask = image[si::kCylinderMask];
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) model_.Cyl_led[k].on = ((mask >> k) & 1u) != 0;
  model_.wykres_CheckBox.checked = (image[si::kSetupFlags] & si::kSetupMapLocked) != 0;

  if (errors_) {
    // Any variant other than "ver_2", an empty one included, reads the ver_1 register.
    const std::size_t reg = variant == "ver_2" ? si::kErrorRegisterVer2 : si::kErrorRegisterVer1;
    scratch_.assign(image.begin() + static_cast<std::ptrdiff_t>(reg),
                    image.begin() + static_cast<std::ptrdiff_t>(reg + si::kErrorRegisterLength + 1));
    errors_->ListRegisteredErrors(scratch_);
  }
  if (hooks_.loadMapFromImage) {
    scratch_.assign(image.begin() + si::kMap, image.begin() + si::kMap + si::kMapCells);
    hooks_.loadMapFromImage(scratch_);
  }
  if (hooks_.decodeServiceBlock) {
    scratch_.assign(image.begin() + si::kService, image.begin() + si::kService + si::kServiceBytes);
    // The service flag byte is appended after the service bytes, so the hook receives
    // kServiceBytes + 1 bytes.
    scratch_.push_back(image[si::kServiceFlag]);
    hooks_.decodeServiceBlock(scratch_);
  }
  // Reset so that PresentSettingsOf and PresentCylinderCount, which run outside a decode, report
  // nothing.
  unshown_ = nullptr;
}

void SettingsImageDecoder::PresentSettingsOf(std::string_view name, const Bytes& image, const std::string& variant) {
  if (image.size() < si::kMinimumLength) return;
  const Generation generation = GenerationOf(variant);
  const SettingDescriptor* refused = FindSetting(name, generation);
  if (refused == nullptr) return;
  for (const auto& setting : SettingTable()) {
    // A written setting brings in every row of its command: Ch_U_LPG_2 presents the level sensor
    // and all four thresholds, and one correction presents all eight. A setting with no command
    // presents only the rows of its own name.
    const bool sameCommand = refused->Writable() ? setting.code == refused->code : setting.name == refused->name;
    if (sameCommand && Presents(setting, generation)) Present(setting, image);
  }
}

bool SettingsImageDecoder::Presents(const SettingDescriptor& setting, Generation generation) {
  // A setting whose bytes differ between the generations is presented from the
  // row of the controller's generation; any other one whatever the generation.
  if (setting.In(generation)) return true;
  // On ver_1, Kor_1 has only a ver_2 row, so it is still presented. On ver_2, the ver_1
  // T_przel_to_LPG row is skipped because a sibling row exists. With an empty variant, neither
  // delay row passes In(kBoth) and each has a sibling, so neither is presented.
  const auto table = SettingTable();
  return std::none_of(table.begin(), table.end(),
                      [&](const SettingDescriptor& other) { return &other != &setting && other.name == setting.name; });
}

void SettingsImageDecoder::Present(const SettingDescriptor& setting, const Bytes& image) {
  const std::string_view name = setting.name;
  const double value = ValueOf(setting, image);
  const auto item = static_cast<int>(value);
  // The byte at the row's offset, unmasked, reported for a list item that cannot be shown.
  const std::uint8_t code = image[setting.offset];
  // The settings whose control shows more than its value.
  if (name == "Sel_cyl") {
    PresentCylinders(item, code);
    return;
  }
  if (name == "Sel_Typ_silnika") {
    // The chart axes change here, and the code then falls through so the control itself is still
    // shown.
    model_.Chart1.rightAxisMaximum = item == 1 ? 256 : 100;
    model_.Chart2.rightAxisMaximum = item == 1 ? 256 : 100;
  } else if (name == "Check_Injector_plus" || name == "Check_by_first") {
    SetGuarded(name == "Check_by_first" ? model_.Check_by_first : model_.Check_Injector_plus, item == 1);
    return;
  } else if (name == "LPG_CNG_RadioButton") {
    model_.LPG_RadioButton.tag = 1;
    model_.LPG_RadioButton.checked = item == 0;
    model_.CNG_RadioButton.checked = item == 1;
    model_.LPG_RadioButton.tag = 0;
    return;
  } else if (name.starts_with("Ch_U_LPG_")) {
    // Command bytes 1..4 select threshold boxes 0..3, shown with two decimals.
    model_.Ch_U_LPG[setting.argument - 1].text = platform::FormatFixed(codes::ThresholdLocale(), value, 2);
    return;
  }
  // Any other control shows the value alone.
  const SettingControl* control = FindSettingControl(name);
  // A name with no setting control, or one shown by several controls, is left as it is.
  if (control == nullptr || !control->control) return;
  struct Shower {
    SettingsImageDecoder& d;
    std::string_view name;
    double value;
    std::uint8_t code;
    void operator()(std::monostate) const {}
    void operator()(window::Choice* list) const {
      const auto item = static_cast<int>(value);
      // An item past the list's end selects none and is reported like an unknown code.
      d.ShowItem(name, *list, item < static_cast<int>(list->items.size()) ? item : codes::kNoItem, code);
    }
    void operator()(window::CheckBox* box) const { box->checked = value == 1; }  // presenting it sends nothing
    void operator()(window::Dial* dial) const { d.Show(name, *dial, platform::RoundHalfEven(value)); }
    void operator()(window::Slider* slider) const { d.Show(name, *slider, value); }
    void operator()(window::Spin* spin) const { d.Show(name, *spin, value); }
  };
  std::visit(Shower{*this, name, value, code}, control->control(model_));
}

void SettingsImageDecoder::PresentCylinderCount(const Bytes& image) {
  if (image.size() < si::kMinimumLength) return;
  const auto& count = *FindSetting("Sel_cyl");
  PresentCylinders(static_cast<int>(ValueOf(count, image)), image[count.offset]);
  const std::uint8_t mask = image[si::kCylinderMask];
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) model_.Cyl_led[k].on = ((mask >> k) & 1u) != 0;
}

void SettingsImageDecoder::PresentCylinders(int item, std::uint8_t code) {
  // Cylinders from index 3 up are re-enabled with a gray off color first, so a larger count after
  // a smaller one shows them again.
  for (std::size_t k = 3; k < model_.Cyl_led.size(); ++k) {
    model_.Cyl_show[k].enabled = true;
    model_.Cyl_led[k].enabled = true;
    model_.Cyl_led[k].offColor = colors::kGray;
  }
  ShowItem("Sel_cyl", model_.Sel_cyl, item, code);
  if (item == codes::kNoItem) return;  // code 4 (7 cylinders) or unknown: everything stays enabled
  // For example, an item whose count is 4 gives cylinders 0..3 a red off color and disables the
  // buttons and lamps from index 4 up.
  const auto active = static_cast<std::size_t>(codes::kCylinderCounts[static_cast<std::size_t>(item)]);
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) {
    if (k < active) {
      model_.Cyl_led[k].offColor = colors::kRed;
    } else {
      model_.Cyl_show[k].enabled = false;
      model_.Cyl_led[k].enabled = false;
    }
  }
}

std::uint8_t ShownBits(std::size_t position, const std::string& variant) {
  // A block of no known generation shows what a "ver_1" window shows.
  const Generation generation = variant == "ver_2" ? Generation::kVer2 : Generation::kVer1;
  if (position >= si::kMap && position < si::kMap + si::kMapCells) return 0xFF;
  std::uint8_t bits = 0;
  for (const auto& setting : SettingTable()) {
    if (!setting.In(generation)) continue;
    if (setting.offset == position) bits |= setting.bits;
    // The high byte of a two-byte value counts as wholly shown. Flags that share a byte OR their
    // bits together.
    if (setting.highOffset != 0 && setting.highOffset == position) bits = 0xFF;
  }
  return bits;
}

std::vector<UnshownSetting> UnshownSettings(const Bytes& image, const std::string& variant,
                                            const window::WindowModel& shown) {
  // Presented on a scratch copy of the window, with no part of the tool behind it.
  window::WindowModel scratch = shown;
  // The copy keeps the window's language, ranges and hidden controls, and the decode leaves the
  // real window untouched.
  std::vector<UnshownSetting> unshown;
  SettingsImageDecoder(scratch).DecodeSettingsImage(image, variant, &unshown);
  // A "ver_1" block's bytes under the hidden controls belong to its error register.
  std::erase_if(unshown, [&](const UnshownSetting& setting) {
    const SettingControl* control = FindSettingControl(setting.name);
    // Visibility is asked of the copy after the decode, so a control that the decoded generation
    // hides is dropped.
    return control == nullptr || !control->shown(scratch);
  });
  return unshown;
}

}  // namespace tavu
