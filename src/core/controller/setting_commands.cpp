#include "core/controller/setting_commands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <variant>

#include "core/controller/setting_codes.h"
#include "core/controller/setting_controls.h"
#include "core/controller/setting_table.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace si = settings_image;
namespace codes = setting_codes;

// Commands of the fuel switch and the adaptation, which show no setting.
constexpr std::uint8_t kThresholdEditing = 0x31;
constexpr std::uint8_t kFuelSwitch = 0x03;
constexpr std::uint8_t kAskPetrol = 0x02;
constexpr std::uint8_t kAskGas = 0x03;
constexpr std::uint8_t kAdaptationStart = 0x25;

struct Thresholds {
  const char* sensor;
  const char* boxes[4];
};
constexpr Thresholds kDefaultThresholds[] = {
    {"0-90 Ohm", {"0,70", "1,50", "2,20", "2,80"}},
    {"90-0 Ohm", {"2,80", "2,20", "1,50", "0,70"}},
    {"0-50 kOhm", {"0,90", "2,00", "3,10", "4,10"}},
    {"50-0 kOhm", {"4,10", "3,10", "2,00", "0,90"}},
};

double Clamped(const window::Dial& dial) {
  return std::clamp<double>(dial.value, dial.minimum, dial.maximum);
}
double Clamped(const window::Slider& slider) { return std::clamp(slider.value, slider.minimum, slider.maximum); }
double Clamped(const window::Spin& spin) { return std::clamp(spin.value, spin.minimum, spin.maximum); }

// The volts a threshold box shows, with its decimal comma; 0 for text that is no number.
double Volts(const std::string& text) {
  std::string plain = text;
  std::replace(plain.begin(), plain.end(), ',', '.');
  double volts = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), volts);
  return ec == std::errc{} ? volts : 0.0;
}

// The settings decoder marks the check boxes it sets with the caption "-".
bool SetByDecoder(const window::CheckBox& box) {
  return box.caption.size() == 1 && box.caption[0] == codes::kGuardCaption;
}

std::string VisibleText(const window::Choice& list) {
  if (list.index < 0 || static_cast<std::size_t>(list.index) >= list.items.size()) return {};
  return list.items[static_cast<std::size_t>(list.index)];
}

}  // namespace

SettingCommands::SettingCommands(window::WindowModel& model, LinkEngine& link, const platform::SerialPort& port,
                                 std::function<void()> decodeSettings, std::function<void(std::string_view)> restore)
    : model_(model), link_(link), port_(port), decodeSettings_(std::move(decodeSettings)), restore_(std::move(restore)) {}

bool SettingCommands::Send(std::string_view setting, const Bytes& command, const Bytes& next, const Bytes& afterNext,
                           bool holder) {
  link_.CommandAttempts = 5;
  if (link_.QueueCommand(command, next, afterNext, holder)) return true;
  if (restore_ && !setting.empty()) restore_(setting);
  return false;
}

const SettingDescriptor& SettingCommands::Setting(std::string_view name) const {
  return *FindSetting(name, GenerationOf(link_.ControllerVariant));
}

bool SettingCommands::SendSetting(std::string_view name, double value) {
  const auto command = CommandOf(Setting(name), value);
  return command && Send(name, *command);
}

void SettingCommands::SettingChange(std::string_view name) {
  const SettingControl* control = FindSettingControl(name);
  if (control == nullptr || !control->control) return;
  struct ValueOfControl {
    std::optional<double> operator()(std::monostate) const { return std::nullopt; }
    std::optional<double> operator()(const window::Choice* list) const { return list->index; }
    std::optional<double> operator()(const window::CheckBox* box) const { return box->checked ? 1 : 0; }
    std::optional<double> operator()(const window::Dial* dial) const { return Clamped(*dial); }
    std::optional<double> operator()(const window::Slider* slider) const { return Clamped(*slider); }
    std::optional<double> operator()(const window::Spin* spin) const { return Clamped(*spin); }
  };
  if (const auto value = std::visit(ValueOfControl{}, control->control(model_))) SendSetting(name, *value);
}

void SettingCommands::Acknowledged(const Bytes& command) {
  Bytes& image = link_.SettingsImage;
  PatchImage(image, command, GenerationOf(link_.ControllerVariant));
  // A switch to gas carries the cylinders on gas, which the controller keeps in the block.
  if (command.size() > 2 && command[0] == kFuelSwitch && command[1] == kAskGas && image.size() > si::kCylinderMask)
    image[si::kCylinderMask] = command[2];
}

std::uint8_t SettingCommands::CylinderMaskFromLamps() const {
  std::uint8_t mask = 0;
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k)
    if (model_.Cyl_led[k].on) mask = static_cast<std::uint8_t>(mask | (1u << k));
  return mask;
}

// --- Lists -------------------------------------------------------------------

void SettingCommands::Sel_cylChange() {
  Bytes& image = link_.SettingsImage;
  if (!port_.isOpen() || image.size() <= 10) {  // no controller, or no settings block read yet
    if (restore_) restore_("Sel_cyl");
    return;
  }
  const int item = model_.Sel_cyl.index;
  if (!codes::ValidItem(codes::kCylinderCodes, item)) return;
  if (!SendSetting("Sel_cyl", item)) return;
  // The cylinders on gas follow the count at once: the lamps show them from the copy.
  const auto i = static_cast<std::size_t>(item);
  if (image.size() > si::kCylinders) {
    image[si::kCylinders] = codes::kCylinderCodes[i];
    image[si::kCylinderMask] = codes::kCylinderMasks[i];
  }
  if (decodeSettings_) decodeSettings_();
}

void SettingCommands::Sel_ImpulsChange() { SettingChange("Sel_Impuls"); }
void SettingCommands::Sel_RPM_signalChange() { SettingChange("Sel_RPM_signal"); }

void SettingCommands::Sel_Typ_silnikaChange() {
  const int item = model_.Sel_Typ_silnika.index;
  if (item != 0 && item != 1) return;
  const double axis = item == 1 ? 256 : 100;
  model_.Chart1.rightAxisMaximum = axis;
  model_.Chart2.rightAxisMaximum = axis;
  SendSetting("Sel_Typ_silnika", item);
}

void SettingCommands::Sel_Typ_wtryskuChange() {
  const int item = model_.Sel_Typ_wtrysku.index;
  const auto& setting = Setting("Sel_Typ_wtrysku");
  const auto command = CommandOf(setting, item);
  if (!command) return;
  // The injector type is followed by its two companion parameters.
  const auto& c = codes::kInjectorCodes[static_cast<std::size_t>(item)];
  Send(setting.name, *command, {setting.followUps[0], c.companion24}, {setting.followUps[1], c.companion30});
}

void SettingCommands::T_RED_changerChange() { SettingChange("T_RED_changer"); }
void SettingCommands::T_GAZ_changerChange() { SettingChange("T_GAZ_changer"); }

// --- Check boxes and radio buttons -------------------------------------------

void SettingCommands::Check_Injector_plusClick() {
  const auto& box = model_.Check_Injector_plus;
  if (SetByDecoder(box)) return;
  SendSetting("Check_Injector_plus", box.checked ? 1 : 0);
}

void SettingCommands::Check_by_firstClick() {
  const auto& box = model_.Check_by_first;
  if (SetByDecoder(box)) return;
  SendSetting("Check_by_first", box.checked ? 1 : 0);
}

void SettingCommands::Full_group_CheckBoxClick() {
  const bool fullGroup = model_.Full_group_CheckBox.checked;
  SendSetting("Full_group_CheckBox", fullGroup ? 1 : 0);
  // The sequence dial shows what the check box set; it sends nothing by itself.
  const auto& sequence = Setting("T_CYL_seqence");
  model_.T_CYL_seqence.value =
      fullGroup ? 0 : codes::kDefaultSequence * sequence.units / sequence.counts;
}

void SettingCommands::LPG_CNG_RadioButtonClick() {
  if (model_.LPG_RadioButton.tag != 0) return;  // the decoder is setting them
  if (model_.LPG_RadioButton.checked) {
    SendSetting("LPG_CNG_RadioButton", 0);
  } else if (model_.CNG_RadioButton.checked) {
    SendSetting("LPG_CNG_RadioButton", 1);
  }
}

// --- Dials and sliders ---------------------------------------------------------

void SettingCommands::P_pracy_changerRelease() { SettingChange("P_pracy_changer"); }
void SettingCommands::P_min_changerRelease() { SettingChange("P_min_changer"); }
void SettingCommands::Min_Temp_Petrol_changerRelease() { SettingChange("Min_Temp_Petrol_changer"); }
void SettingCommands::RPM_Min_To_PetrolRelease() { SettingChange("RPM_Min_To_Petrol"); }
void SettingCommands::T_zwloki_changerRelease() { SettingChange("T_zwloki_changer"); }
void SettingCommands::RPM_Max_To_PetrolRelease() { SettingChange("RPM_Max_To_Petrol"); }
void SettingCommands::Temp_LPG_changerRelease() { SettingChange("Temp_LPG_changer"); }
void SettingCommands::RPM_Prog_przelRelease() { SettingChange("RPM_Prog_przel"); }
void SettingCommands::T_CYL_seqenceRelease() { SettingChange("T_CYL_seqence"); }

void SettingCommands::T_przel_to_LPGRelease() {
  // Its bytes differ between the generations; a controller of neither gets nothing.
  if (GenerationOf(link_.ControllerVariant) == Generation::kBoth) return;
  SettingChange("T_przel_to_LPG");
}

// --- The level sensor and its thresholds ---------------------------------------

void SettingCommands::Ch_U_LPG_X_Enter(int sender) {
  auto& slider = model_.Ch_U_LPG_changer;
  slider.top = kThresholdSliderTop;
  if (sender >= 0 && static_cast<std::size_t>(sender) < model_.Ch_U_LPG.size()) {
    auto& box = model_.Ch_U_LPG[static_cast<std::size_t>(sender)];
    box.color = colors::kGreen;
    slider.left = kThresholdSliderLefts[static_cast<std::size_t>(sender)];
    const double volts = std::clamp(Volts(box.text), slider.minimum, slider.maximum);
    if (volts != slider.value) {
      slider.value = volts;
      Ch_U_LPG_changerValueChange();  // the box shows the number in the slider's format
    }
  }
  if (sender != kSensorList) {
    slider.visible = true;
    model_.focused = "Ch_U_LPG_changer";
  }
  // Refused, the level sensor and its thresholds show again what the controller holds.
  Send(FindSetting("Rodz_czuj_LPG")->name, {kThresholdEditing, 0x01});
}

void SettingCommands::Ch_U_LPG_changerValueChange() {
  const std::string text = platform::FormatGeneral(codes::ThresholdLocale(), model_.Ch_U_LPG_changer.value, 3);
  for (auto& box : model_.Ch_U_LPG)
    if (box.color == colors::kGreen) box.text = text;
}

void SettingCommands::Ch_U_LPG_X_Change(int sender) {
  auto& list = model_.Rodz_czuj_LPG;
  if (sender == kSensorList) {
    const std::string sensor = VisibleText(list);
    for (const auto& d : kDefaultThresholds)
      if (sensor == d.sensor)
        for (std::size_t k = 0; k < model_.Ch_U_LPG.size(); ++k) model_.Ch_U_LPG[k].text = d.boxes[k];
  }
  // The thresholds and the sensor travel in one command, each at its place.
  const auto& sensor = Setting("Rodz_czuj_LPG");
  Bytes command(sensor.argument + 1, 0);
  command[0] = sensor.code;
  if (const auto code = ArgumentOf(sensor, list.index)) {
    command[sensor.argument] = (*code)[0];
  } else if (link_.SettingsImage.size() > sensor.offset) {
    command[sensor.argument] = link_.SettingsImage[sensor.offset];  // a code outside the table goes back unchanged
  } else {
    return;  // no item and no settings block: no sensor code to send
  }
  for (std::size_t k = 0; k < model_.Ch_U_LPG.size(); ++k) {
    const auto& threshold = Setting("Ch_U_LPG_" + std::to_string(k + 1));
    command[threshold.argument] = (*ArgumentOf(threshold, Volts(model_.Ch_U_LPG[k].text)))[0];
  }
  if (!Send(sensor.name, command, {kThresholdEditing, 0x00})) return;
  // The controller keeps each threshold in 1/51 V: the boxes show what it will hold.
  for (std::size_t k = 0; k < model_.Ch_U_LPG.size(); ++k)
    model_.Ch_U_LPG[k].text =
        platform::FormatFixed(codes::ThresholdLocale(), command[1 + k] / si::kThresholdCountsPerVolt, 2);
  model_.focused = "U_zbiornika";
}

void SettingCommands::Ch_U_LPG_X_Exit() {
  for (auto& box : model_.Ch_U_LPG) box.color = colors::kWindow;
  model_.Ch_U_LPG_changer.visible = false;
}

// --- Corrections and the fuel switch ---------------------------------------------

void SettingCommands::KorChange(std::size_t index) {
  // All eight corrections travel in one command, each at its place.
  const auto& changed = Setting(window::KorName(index));
  Bytes command(1 + model_.Kor.size(), 0);
  command[0] = changed.code;
  for (std::size_t k = 0; k < model_.Kor.size(); ++k) {
    const auto& kor = Setting(window::KorName(k));
    command[kor.argument] = (*ArgumentOf(kor, Clamped(model_.Kor[k])))[0];
  }
  Send(changed.name, command);
}

void SettingCommands::paliwo_SwitchClick(FuelSender sender, int adaptationState) {
  const std::uint8_t mask = CylinderMaskFromLamps();
  bool queued = false;
  switch (sender) {
    case FuelSender::kAdaptation:
      // The adaptation's own switch: it holds the line.
      if (adaptationState == 0) {
        queued = Send({}, {kAdaptationStart}, {kFuelSwitch, kAskPetrol, mask}, {}, true);
      } else {
        queued = Send({}, {kFuelSwitch, kAskPetrol, mask}, {}, {}, true);
      }
      break;
    case FuelSender::kCylinderLamp:
      queued = Send({}, {kFuelSwitch, kAskGas, mask});
      break;
    case FuelSender::kUser:
      queued = Send({}, {kFuelSwitch, model_.paliwo_Switch.on ? kAskPetrol : kAskGas, mask});
      break;
  }
  // Refused: the lamps show again the cylinders on gas the controller holds.
  if (!queued && decodeSettings_) decodeSettings_();
}

}  // namespace tavu
