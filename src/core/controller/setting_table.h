#pragma once
// Every setting of the controller's settings block, once: the control that
// shows it, the command that writes it, where the block keeps it and how its
// number reads. The decoder, the setting commands, the tool's copy of the block,
// the file comparison, the report, the protocol trace and the widgets' ranges
// and steps all read this table; adding a setting is a row here and its widget.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/controller/setting_codes.h"
#include "core/platform/bytes.h"

namespace tavu {

// The controller generations the tool speaks with: "ver_1" (firmware 3.7.7)
// and "ver_2" (firmware 5.9.11). kBoth marks a setting both have.
enum class Generation { kBoth, kVer1, kVer2 };
// The generation of a variant string; kBoth for an empty or unknown one.
Generation GenerationOf(std::string_view variant);

// The tab a setting lives on, by its window name.
enum class SettingTab { kPetrol, kGas, kSwitch, kDiagnostics };
std::string_view TabName(SettingTab tab);  // "TabSheet1", ...

// How a control's value and the block's bits relate.
enum class SettingKind {
  kList,      // a list's item: the item is the code, or `codes` maps item -> code
  kFlag,      // a check box or a two-item list on the bits `bits`: 1 sets them
  kZeroFlag,  // a check box that is on while the byte is 0 (the full-group injection)
  kNumber,    // a number: value = (raw - bias) x unitsPerCount; `signedByte` reads raw as int8
};

struct SettingDescriptor {
  std::string_view name;      // the control's window name
  std::uint8_t code = 0;      // the command that writes it; kNoCommand for a setting the tool never writes
  std::size_t argument = 1;   // the command byte that carries it
  std::size_t offset = 0;     // its byte of the settings reply, start byte at 0
  std::uint8_t bits = 0xFF;   // the bits of that byte it uses
  std::size_t highOffset = 0; // the byte of its high half, for a two-byte value; 0 for none
  SettingKind kind = SettingKind::kNumber;
  std::span<const std::uint8_t> codes{};  // a list's codes by item; empty: the item is the code
  // A number's scale: `counts` counts of the block are `units` of the control's
  // unit, kept as two whole numbers so that both directions multiply or divide
  // by exactly the controller's own factors.
  int units = 1;
  int counts = 1;
  int bias = 0;              // added to the rounded value before it is sent (the corrections' 128)
  bool signedByte = false;   // the byte is two's complement
  double minimum = 0, maximum = 0, step = 1;  // the control's range and its step
  std::string_view unit;     // the control's unit
  std::size_t captionRow = kNoRow;  // the language row of its label; kNoRow where it has a fixed one
  SettingTab tab = SettingTab::kPetrol;
  bool inReport = true;      // the service report and the file comparison list it
  Generation generation = Generation::kBoth;
  std::array<std::uint8_t, 2> followUps{};  // the commands that follow its write (0: none)

  static constexpr std::uint8_t kNoCommand = 0;
  static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

  bool Writable() const { return code != kNoCommand; }
  // Whether a controller of `generation` has it.
  bool In(Generation of) const { return generation == Generation::kBoth || generation == of; }
};

// Every setting in the tabs' order.
std::span<const SettingDescriptor> SettingTable();
// The descriptor of a control: the first row of that name a controller of
// `generation` has, else its first row; null for a name the table does not hold.
const SettingDescriptor* FindSetting(std::string_view name, Generation generation = Generation::kBoth);

// The block's raw value of a setting: the byte (both halves for a two-byte value) under its bits.
int RawOf(const SettingDescriptor& setting, const Bytes& image);
// The value the control shows for `image`: a list's item (setting_codes::kNoItem
// for a code it has no item for), a flag's 0 or 1, a number in the control's unit.
double ValueOf(const SettingDescriptor& setting, const Bytes& image);
// The bytes a setting's command carries for the control's `value` (a list's
// item, a flag's 0 or 1, a number in the control's unit, clamped to its range):
// one byte, or the high and the low half of a two-byte value. None for an item
// outside the list.
std::optional<Bytes> ArgumentOf(const SettingDescriptor& setting, double value);
// A setting's own command: its code, then `ArgumentOf` at its place. The
// bytes before its place belong to the other settings the command carries (the
// thresholds before the level sensor, the corrections before one's own) and
// are 0 here. None as ArgumentOf, or for a setting the tool never writes.
std::optional<Bytes> CommandOf(const SettingDescriptor& setting, double value);

// Writes into `image` what an acknowledged command `command` (bare, code first)
// sets for a controller of `generation`: every setting the command carries.
// Returns whether the command wrote a setting of the table.
bool PatchImage(Bytes& image, const Bytes& command, Generation generation);

// Where the level thresholds' slider stands, in the window's coordinates,
// while it edits threshold box 1, 2, 3 or 4, and its top edge.
inline constexpr std::array<int, 4> kThresholdSliderLefts{244, 306, 370, 434};
inline constexpr int kThresholdSliderTop = 10;

}  // namespace tavu
