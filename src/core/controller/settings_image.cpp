#include "core/controller/settings_image.h"

#include <algorithm>

#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace si = settings_image;
namespace codes = setting_codes;

bool Bit(std::uint8_t byte, std::uint8_t mask) { return (byte & mask) != 0; }

// Sets a check box that sends on a click, with its caption "-" meanwhile so
// that the click handler ignores the change.
void SetGuarded(window::CheckBox& box, bool checked) {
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
  if (item == codes::kNoItem && unshown_) unshown_->push_back({std::string(name), static_cast<double>(code), std::nullopt});
}

void SettingsImageDecoder::Show(std::string_view name, window::Dial& dial, long long value) {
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
  if (image.size() < si::kMinimumLength) return;
  unshown_ = unshown;

  PresentCylinders(image);
  const int pulse = image[si::kPulseSource];
  ShowItem("Sel_Impuls", model_.Sel_Impuls,
           pulse < static_cast<int>(model_.Sel_Impuls.items.size()) ? pulse : codes::kNoItem, image[si::kPulseSource]);
  PresentFlags(image);
  Show("P_pracy_changer", model_.P_pracy_changer, image[si::kWorkPressure] / 100.0);
  Show("P_min_changer", model_.P_min_changer, image[si::kMinPressure] / 100.0);
  ShowItem("P1_MAP_changer", model_.P1_MAP_changer,
           image[si::kPressureSensor] == si::kPressureSensorTavu01 ? 0 : codes::kNoItem, image[si::kPressureSensor]);
  ShowItem("T_RED_changer", model_.T_RED_changer,
           codes::ItemForCode(codes::kTemperatureSensorCodes, image[si::kReducerSensor]), image[si::kReducerSensor]);
  ShowItem("T_GAZ_changer", model_.T_GAZ_changer,
           codes::ItemForCode(codes::kTemperatureSensorCodes, image[si::kGasSensor]), image[si::kGasSensor]);
  PresentDials(image, variant);
  PresentLevelSensor(image);

  if (errors_) {
    const std::size_t reg = variant == "ver_2" ? si::kErrorRegisterVer2 : si::kErrorRegisterVer1;
    scratch_.assign(image.begin() + static_cast<std::ptrdiff_t>(reg),
                    image.begin() + static_cast<std::ptrdiff_t>(reg + si::kErrorRegisterLength + 1));
    errors_->ListRegisteredErrors(scratch_);
  }

  Show("RPM_Min_To_Petrol", model_.RPM_Min_To_Petrol, image[si::kMinRpm] * 100LL);
  Show("Min_Temp_Petrol_changer", model_.Min_Temp_Petrol_changer, static_cast<std::int8_t>(image[si::kMinTemp]));
  for (std::size_t k = 0; k < model_.Kor.size(); ++k)
    Show(window::KorName(k), model_.Kor[k], static_cast<double>(image[si::kCorrections + k]) - 128.0);

  if (hooks_.loadMapFromImage) {
    scratch_.assign(image.begin() + si::kMap, image.begin() + si::kMap + si::kMapCells);
    hooks_.loadMapFromImage(scratch_);
  }
  if (hooks_.decodeServiceBlock) {
    scratch_.assign(image.begin() + si::kService, image.begin() + si::kService + si::kServiceBytes);
    scratch_.push_back(image[si::kServiceFlag]);
    hooks_.decodeServiceBlock(scratch_);
  }
  unshown_ = nullptr;
}

void SettingsImageDecoder::PresentCylinderCount(const Bytes& image) {
  if (image.size() < si::kMinimumLength) return;
  PresentCylinders(image);
  const std::uint8_t mask = image[si::kCylinderMask];
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) model_.Cyl_led[k].on = ((mask >> k) & 1u) != 0;
}

void SettingsImageDecoder::PresentCylinders(const Bytes& image) {
  for (std::size_t k = 3; k < model_.Cyl_led.size(); ++k) {
    model_.Cyl_show[k].enabled = true;
    model_.Cyl_led[k].enabled = true;
    model_.Cyl_led[k].offColor = colors::kGray;
  }
  const int item = codes::ItemForCode(codes::kCylinderCodes, image[si::kCylinders]);
  ShowItem("Sel_cyl", model_.Sel_cyl, item, image[si::kCylinders]);
  if (item == codes::kNoItem) return;  // code 4 (7 cylinders) or unknown: everything stays enabled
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

void SettingsImageDecoder::PresentFlags(const Bytes& image) {
  const std::uint8_t setup = image[si::kSetupFlags];
  model_.Sel_RPM_signal.index = Bit(setup, si::kSetupRpmHigh) ? 1 : 0;
  const bool turbo = Bit(setup, si::kSetupTurbo);
  model_.Sel_Typ_silnika.index = turbo ? 1 : 0;
  model_.Chart1.rightAxisMaximum = turbo ? 256 : 100;
  model_.Chart2.rightAxisMaximum = turbo ? 256 : 100;

  ShowItem("Sel_Typ_wtrysku", model_.Sel_Typ_wtrysku, codes::InjectorItemForCode(image[si::kInjectorType]),
           image[si::kInjectorType]);

  const std::uint8_t switching = image[si::kSwitchFlags];
  SetGuarded(model_.Check_Injector_plus, Bit(setup, si::kSetupInjectorPlus));
  model_.wykres_CheckBox.checked = Bit(setup, si::kSetupMapLocked);
  SetGuarded(model_.Check_by_first, Bit(switching, si::kSwitchByFirst));
  const bool cng = Bit(switching, si::kSwitchCng);
  model_.LPG_RadioButton.tag = 1;
  model_.LPG_RadioButton.checked = !cng;
  model_.CNG_RadioButton.checked = cng;
  model_.LPG_RadioButton.tag = 0;

  const std::uint8_t mask = image[si::kCylinderMask];
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) model_.Cyl_led[k].on = ((mask >> k) & 1u) != 0;
}

void SettingsImageDecoder::PresentDials(const Bytes& image, const std::string& variant) {
  Show("RPM_Max_To_Petrol", model_.RPM_Max_To_Petrol, image[si::kMaxRpm] * 100LL);
  Show("T_zwloki_changer", model_.T_zwloki_changer, image[si::kPressureErrorTime] * 10LL);
  Show("Temp_LPG_changer", model_.Temp_LPG_changer, image[si::kSwitchTemp]);
  Show("RPM_Prog_przel", model_.RPM_Prog_przel, image[si::kSwitchRpm] * 100LL);
  if (variant == "ver_1") {
    Show("T_przel_to_LPG", model_.T_przel_to_LPG, platform::RoundHalfEven(image[si::kDelayLow] / 2.0));
  } else if (variant == "ver_2") {
    const int halfSeconds = image[si::kDelayHigh] * 256 + image[si::kDelayLow];
    Show("T_przel_to_LPG", model_.T_przel_to_LPG, platform::RoundHalfEven(halfSeconds / 2.0));
  }
  const std::uint8_t sequence = image[si::kSequenceTime];
  Show("T_CYL_seqence", model_.T_CYL_seqence, sequence * 10LL);
  model_.Full_group_CheckBox.checked = sequence == 0;  // presenting it sends nothing
}

void SettingsImageDecoder::PresentLevelSensor(const Bytes& image) {
  ShowItem("Rodz_czuj_LPG", model_.Rodz_czuj_LPG, codes::ItemForCode(codes::kLevelSensorCodes, image[si::kLevelSensor]),
           image[si::kLevelSensor]);
  for (std::size_t k = 0; k < model_.Ch_U_LPG.size(); ++k)
    model_.Ch_U_LPG[k].text = platform::FormatFixed(
        codes::ThresholdLocale(), image[si::kLevelThresholds + k] / si::kThresholdCountsPerVolt, 2);
}

std::uint8_t ShownBits(std::size_t position, const std::string& variant) {
  const bool newer = variant == "ver_2";
  switch (position) {
    case si::kPulseSource:
    case si::kCylinders:
    case si::kSwitchRpm:
    case si::kMaxRpm:
    case si::kLevelSensor:
    case si::kReducerSensor:
    case si::kGasSensor:
    case si::kPressureSensor:
    case si::kSwitchTemp:
    case si::kWorkPressure:
    case si::kMinPressure:
    case si::kPressureErrorTime:
    case si::kDelayLow:
    case si::kSequenceTime:
    case si::kInjectorType:
      return 0xFF;
    case si::kSetupFlags:  // the map lock and the bits not interpreted are not shown
      return static_cast<std::uint8_t>(si::kSetupRpmHigh | si::kSetupTurbo | si::kSetupInjectorPlus);
    case si::kSwitchFlags:  // a "ver_1" window hides the fuel buttons
      return newer ? static_cast<std::uint8_t>(si::kSwitchByFirst | si::kSwitchCng) : si::kSwitchByFirst;
    case si::kDelayHigh:
    case si::kMinRpm:
    case si::kMinTemp:
      return newer ? 0xFF : 0;
    default:
      break;
  }
  const auto within = [position](std::size_t first, std::size_t count) {
    return position >= first && position < first + count;
  };
  if (within(si::kLevelThresholds, 4) || within(si::kMap, si::kMapCells)) return 0xFF;
  if (within(si::kCorrections, 8)) return newer ? 0xFF : 0;
  return 0;
}

std::vector<UnshownSetting> UnshownSettings(const Bytes& image, const std::string& variant,
                                            const window::WindowModel& shown) {
  // Presented on a scratch copy of the window, with no part of the tool behind it.
  window::WindowModel scratch = shown;
  std::vector<UnshownSetting> unshown;
  SettingsImageDecoder(scratch).DecodeSettingsImage(image, variant, &unshown);
  // A "ver_1" block's bytes under the hidden controls belong to its error register.
  std::erase_if(unshown, [&](const UnshownSetting& setting) {
    const SettingControl* control = FindSettingControl(setting.name);
    return control == nullptr || !control->shown(scratch);
  });
  return unshown;
}

}  // namespace tavu
