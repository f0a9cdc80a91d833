/*
 * Holds the table of every controller setting as a compile-time array of descriptors, plus the
 * conversions between a setting's block bytes and the value its control shows. ValueOf reads
 * through RawOf, ArgumentOf and CommandOf turn a control's value into command bytes, and
 * PatchImage applies an acknowledged command to the tool's copy of the block. All of them use each
 * row's scale, bias and bit mask. FindSetting and In pick the row a controller has when a name has
 * one row per generation.
 */
#include "core/controller/setting_table.h"

#include <algorithm>

#include "core/lang/language_table.h"
#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace si = settings_image;
namespace codes = setting_codes;
using K = SettingKind;
using T = SettingTab;
using G = Generation;
using D = SettingDescriptor;

// The injector list's item codes are built at compile time from the type field of each
// kInjectorCodes entry, in order, so item i maps to the type of entry i.
constexpr std::array<std::uint8_t, codes::kInjectorCodes.size()> kInjectorTypes = [] {
  std::array<std::uint8_t, codes::kInjectorCodes.size()> types{};
  for (std::size_t i = 0; i < types.size(); ++i) types[i] = codes::kInjectorCodes[i].type;
  return types;
}();
constexpr std::array<std::uint8_t, 1> kPressureSensors{si::kPressureSensorTavu01};

// A list: its codes by item (none: the item is the code) and its item count.
constexpr D List(std::string_view name, std::uint8_t code, std::size_t offset, std::span<const std::uint8_t> itemCodes,
                 int items, std::size_t row, T tab) {
  D d;
  d.name = name;
  d.code = code;
  d.offset = offset;
  d.kind = K::kList;
  d.codes = itemCodes;
  d.maximum = items - 1;
  d.captionRow = row;
  d.tab = tab;
  return d;
}

constexpr D Flag(std::string_view name, std::uint8_t code, std::size_t offset, std::uint8_t bits, std::size_t row, T tab,
                 G generation = G::kBoth) {
  D d;
  d.name = name;
  d.code = code;
  d.offset = offset;
  d.bits = bits;
  d.kind = K::kFlag;
  d.maximum = 1;
  d.captionRow = row;
  d.tab = tab;
  d.generation = generation;
  return d;
}

// A number: `counts` counts of its byte are `units` of `unit`.
constexpr D Number(std::string_view name, std::uint8_t code, std::size_t offset, int units, int counts, double minimum,
                   double maximum, double step, std::string_view unit, std::size_t row, T tab, G generation = G::kBoth) {
  // The kind stays the default kNumber. For example, P_pracy_changer has units 1 and counts 100,
  // so a raw 125 reads as 1.25 bar, and 1.25 bar is sent as 125.
  D d;
  d.name = name;
  d.code = code;
  d.offset = offset;
  d.units = units;
  d.counts = counts;
  d.minimum = minimum;
  d.maximum = maximum;
  d.step = step;
  d.unit = unit;
  d.captionRow = row;
  d.tab = tab;
  d.generation = generation;
  return d;
}

constexpr D WithArgument(D d, std::size_t argument) {
  d.argument = argument;
  return d;
}
constexpr D WithHigh(D d, std::size_t highOffset) {
  d.highOffset = highOffset;
  return d;
}
constexpr D WithFollowUps(D d, std::uint8_t first, std::uint8_t second) {
  d.followUps = {first, second};
  return d;
}
constexpr D Signed(D d) {
  d.signedByte = true;
  return d;
}
constexpr D Biased(D d, int bias) {
  d.bias = bias;
  return d;
}
// Turns a number row into a check box that reads as on while its byte is 0. On a write the byte
// becomes one of two sequence codes rather than a scaled number.
constexpr D ZeroFlag(D d) {
  d.kind = K::kZeroFlag;
  d.maximum = 1;
  return d;
}

constexpr std::size_t kNoRow = D::kNoRow;

// Kor_1 .. kor_8, each the byte of one cylinder, all eight in one command.
constexpr D Correction(std::string_view name, std::size_t k) {
  // Cylinder k uses block byte kCorrections + k and command byte 1 + k, so all eight share one
  // command at different places. With bias 128, a correction of -5 is sent as 123, and a raw 123
  // reads back as 123 - 128 = -5.
  return Biased(WithArgument(Number(name, 0x44, si::kCorrections + k, 1, 1, -20, 20, 1, "", 118, T::kDiagnostics, G::kVer2),
                             1 + k),
                128);
}

// Ch_U_LPG_1 .. 4 in 1/51 V, sent with the level sensor.
constexpr D Threshold(std::string_view name, std::size_t k) {
  // Threshold k is command byte 1 + k, so the four thresholds fill bytes 1..4 and the level
  // sensor, placed by WithArgument(..., 5), fills byte 5. Volts are sent as volts times
  // kThresholdCountsPerVolt, rounded.
  return WithArgument(Number(name, 0x0D, si::kLevelThresholds + k, 1, static_cast<int>(si::kThresholdCountsPerVolt), 0.0,
                             5.0, 0.01, "V", 97, T::kSwitch),
                      1 + k);
}

// Every reader walks the rows in this order. A name may have one row per generation, as
// T_przel_to_LPG does. Full_group_CheckBox and T_CYL_seqence share the sequence byte and its
// command: one is read as a zero flag, the other as a time.
constexpr auto kTable = std::to_array<D>({
    // "Panel Petrol".
    List("Sel_cyl", 0x1B, si::kCylinders, codes::kCylinderCodes, 5, 112, T::kPetrol),
    List("Sel_Impuls", 0x0A, si::kPulseSource, {}, 7, 36, T::kPetrol),
    Flag("Sel_RPM_signal", 0x17, si::kSetupFlags, si::kSetupRpmHigh, 37, T::kPetrol),
    Flag("Sel_Typ_silnika", 0x21, si::kSetupFlags, si::kSetupTurbo, 38, T::kPetrol),
    Flag("Check_Injector_plus", 0x2D, si::kSetupFlags, si::kSetupInjectorPlus, 41, T::kPetrol),
    ZeroFlag(Number("Full_group_CheckBox", 0x23, si::kSequenceTime, 1, 1, 0, 1, 1, "", kNoRow, T::kPetrol)),
    // "Panel Gaz".
    WithFollowUps(List("Sel_Typ_wtrysku", 0x0E, si::kInjectorType, kInjectorTypes, 8, 58, T::kGas), 0x24, 0x30),
    Flag("LPG_CNG_RadioButton", 0x43, si::kSwitchFlags, si::kSwitchCng, 59, T::kGas, G::kVer2),
    List("P1_MAP_changer", D::kNoCommand, si::kPressureSensor, kPressureSensors, 1, 61, T::kGas),
    List("T_RED_changer", 0x13, si::kReducerSensor, codes::kTemperatureSensorCodes, 6, 62, T::kGas),
    List("T_GAZ_changer", 0x18, si::kGasSensor, codes::kTemperatureSensorCodes, 6, 63, T::kGas),
    Number("P_pracy_changer", 0x2B, si::kWorkPressure, 1, 100, 0.40, 2.50, 0.01, "bar", 65, T::kGas),
    Number("P_min_changer", 0x1E, si::kMinPressure, 1, 100, 0.40, 2.50, 0.01, "bar", kNoRow, T::kGas),
    // "Diagnostyka": the injector corrections, one spin per cylinder, all in one command.
    Correction("Kor_1", 0), Correction("kor_2", 1), Correction("kor_3", 2), Correction("kor_4", 3),
    Correction("kor_5", 4), Correction("kor_6", 5), Correction("kor_7", 6), Correction("kor_8", 7),
    // "Przełącznik".
    Number("RPM_Max_To_Petrol", 0x11, si::kMaxRpm, 100, 1, 0, 12000, 100, "rpm", kNoRow, T::kSwitch),
    Number("T_zwloki_changer", 0x1F, si::kPressureErrorTime, 10, 1, 0, 1450, 10, "ms", 92, T::kSwitch),
    Signed(Number("Min_Temp_Petrol_changer", 0x37, si::kMinTemp, 1, 1, -25, 100, 1, "°C", 94, T::kSwitch, G::kVer2)),
    Number("RPM_Min_To_Petrol", 0x36, si::kMinRpm, 100, 1, 0, 6500, 100, "rpm", kNoRow, T::kSwitch, G::kVer2),
    Flag("Check_by_first", 0x2E, si::kSwitchFlags, si::kSwitchByFirst, 91, T::kSwitch),
    Number("Temp_LPG_changer", 0x0F, si::kSwitchTemp, 1, 1, 20, 90, 1, "°C", 94, T::kSwitch),
    Number("RPM_Prog_przel", 0x09, si::kSwitchRpm, 100, 1, 300, 6000, 100, "rpm", lang_row::kSwitchRpmCaption,
           T::kSwitch),
    // The switch-over delay in half seconds: one byte on a "ver_1" controller, two on a "ver_2".
    Number("T_przel_to_LPG", 0x22, si::kDelayLow, 1, 2, 2, 60, 1, "s", 95, T::kSwitch, G::kVer1),
    WithHigh(Number("T_przel_to_LPG", 0x22, si::kDelayLow, 1, 2, 2, 300, 1, "s", 95, T::kSwitch, G::kVer2),
             si::kDelayHigh),
    Number("T_CYL_seqence", 0x23, si::kSequenceTime, 10, 1, 0, 2550, 10, "ms", 96, T::kSwitch),
    // The level sensor and its four thresholds travel in one command: thresholds, then the sensor.
    WithArgument(List("Rodz_czuj_LPG", 0x0D, si::kLevelSensor, codes::kLevelSensorCodes, 4, 99, T::kSwitch), 5),
    Threshold("Ch_U_LPG_1", 0), Threshold("Ch_U_LPG_2", 1), Threshold("Ch_U_LPG_3", 2), Threshold("Ch_U_LPG_4", 3),
});

// Keeps the low eight bits, so a negative count comes out in two's complement: -10 becomes 246.
std::uint8_t Low8(long long value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

// Only the exact strings match. An empty or other variant gives kBoth, and In then matches only
// the rows that both generations have.
Generation GenerationOf(std::string_view variant) {
  if (variant == "ver_1") return Generation::kVer1;
  if (variant == "ver_2") return Generation::kVer2;
  return Generation::kBoth;
}

std::string_view TabName(SettingTab tab) {
  switch (tab) {
    case SettingTab::kPetrol: return "TabSheet1";
    case SettingTab::kGas: return "TabSheet2";
    case SettingTab::kSwitch: return "TabSheet9";
    case SettingTab::kDiagnostics: return "TabSheet8";
  }
  return {};
}

std::span<const SettingDescriptor> SettingTable() { return kTable; }

// With the default kBoth, T_przel_to_LPG has no kBoth row, so its first row in the table, the
// ver_1 one, is returned.
const SettingDescriptor* FindSetting(std::string_view name, Generation generation) {
  const SettingDescriptor* first = nullptr;
  for (const auto& d : kTable) {
    if (d.name != name) continue;
    if (d.In(generation)) return &d;
    if (first == nullptr) first = &d;
  }
  return first;
}

// For a two-byte value the high byte is added unmasked, times 256.
int RawOf(const SettingDescriptor& s, const Bytes& image) {
  int raw = image[s.offset] & s.bits;
  if (s.highOffset != 0) raw += image[s.highOffset] * 256;
  return raw;
}

double ValueOf(const SettingDescriptor& s, const Bytes& image) {
  const int raw = RawOf(s, image);
  switch (s.kind) {
    case SettingKind::kList:
      // Without codes, the raw byte is the item when it lies within 0..maximum: Sel_Impuls has 7
      // items, so a raw 9 gives kNoItem. With codes, the item is the first index whose code equals
      // raw.
      if (s.codes.empty()) return raw <= s.maximum ? raw : codes::kNoItem;
      for (std::size_t i = 0; i < s.codes.size(); ++i)
        if (s.codes[i] == raw) return static_cast<double>(i);
      return codes::kNoItem;
    case SettingKind::kFlag:
      return raw != 0 ? 1 : 0;
    case SettingKind::kZeroFlag:
      return raw == 0 ? 1 : 0;
    case SettingKind::kNumber:
      break;
  }
  // A signed byte is read as int8 and the bias is not applied, so a raw 246 gives -10 °C for
  // Min_Temp_Petrol_changer. Otherwise the bias is subtracted before scaling: T_zwloki_changer's
  // raw 7 gives 7 * 10 / 1 = 70 ms.
  const int count = s.signedByte ? static_cast<std::int8_t>(raw) : raw - s.bias;
  return static_cast<double>(count) * s.units / s.counts;
}

std::optional<Bytes> ArgumentOf(const SettingDescriptor& s, double value) {
  switch (s.kind) {
    case SettingKind::kList: {
      if (value < 0 || value > s.maximum) return std::nullopt;
      const auto item = static_cast<std::size_t>(value);
      return Bytes{s.codes.empty() ? static_cast<std::uint8_t>(item) : s.codes[item]};
    }
    case SettingKind::kFlag:
      // Only exactly 0 or 1 is accepted; PatchImage widens a nonzero byte to the row's bits.
      if (value != 0 && value != 1) return std::nullopt;
      return Bytes{static_cast<std::uint8_t>(value)};
    case SettingKind::kZeroFlag:
      return Bytes{value != 0 ? codes::kFullGroupSequence : codes::kDefaultSequence};
    case SettingKind::kNumber:
      break;
  }
  // The value is clamped to the row's range, scaled, then rounded half to even: 75 ms on
  // T_zwloki_changer is 7.5 counts and is sent as 8.
  const long long count =
      platform::RoundHalfEven(std::clamp(value, s.minimum, s.maximum) * s.counts / s.units) + s.bias;
  // The high half goes first. On ver_2, T_przel_to_LPG at 150 s is 300 counts, sent as 1 then 44;
  // RawOf reads 44 + 1 * 256 = 300, and ValueOf gives 300 * 1 / 2 = 150 s.
  if (s.highOffset != 0) return Bytes{Low8(count >> 8), Low8(count)};
  return Bytes{Low8(count)};
}

std::optional<Bytes> CommandOf(const SettingDescriptor& s, double value) {
  const auto argument = ArgumentOf(s, value);
  if (!argument || !s.Writable()) return std::nullopt;
  // Bytes 1 .. argument - 1 belong to other settings of the same command and stay 0: kor_3
  // (argument 3) gives the code, two zeros, then its byte.
  Bytes command(s.argument, 0);
  command[0] = s.code;
  command.insert(command.end(), argument->begin(), argument->end());
  return command;
}

bool PatchImage(Bytes& image, const Bytes& command, Generation generation) {
  if (command.empty() || command[0] == SettingDescriptor::kNoCommand) return false;
  bool patched = false;
  // Every row with the command's code for this generation is patched, so a correction command that
  // carries eight bytes updates all eight corrections.
  for (const auto& s : kTable) {
    if (s.code != command[0] || !s.In(generation)) continue;
    const std::size_t width = s.highOffset != 0 ? 2 : 1;
    const std::size_t last = std::max(s.offset, s.highOffset);
    // A row whose bytes the command does not reach, or that lie past the image's end, is skipped;
    // the other rows are still patched.
    if (command.size() < s.argument + width || image.size() <= last) continue;
    // The low byte is the last of the row's bytes: command byte `argument` for one byte, or
    // `argument + 1` after the high half.
    std::uint8_t low = command[s.argument + width - 1];
    if (s.kind == SettingKind::kFlag) low = low != 0 ? s.bits : 0;
    image[s.offset] = static_cast<std::uint8_t>((image[s.offset] & ~s.bits) | (low & s.bits));
    if (s.highOffset != 0) image[s.highOffset] = command[s.argument];
    patched = true;
  }
  return patched;
}

}  // namespace tavu
