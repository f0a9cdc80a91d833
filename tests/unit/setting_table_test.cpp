// The setting table against the simulated controller, which keeps its block
// on its own: every setting of each generation, at the ends of its range and
// between, sent as the table builds its command, lands where the table reads
// it back, and the tool's copy patched from the acknowledged command holds what
// the controller holds.
#include "core/controller/setting_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <set>
#include <string>
#include <vector>

#include "core/controller/setting_controls.h"
#include "core/controller/settings_image.h"
#include "core/link/variant_profile.h"
#include "sim/controller.h"

namespace tavu {
namespace {

// The values a control can take that the test sends: its ends, the step above
// the lower end and one near the middle on the step's grid; every item of a list.
std::vector<double> ValuesOf(const SettingDescriptor& s) {
  if (s.kind != SettingKind::kNumber) {
    std::vector<double> all;
    for (int v = static_cast<int>(s.minimum); v <= static_cast<int>(s.maximum); ++v) all.push_back(v);
    return all;
  }
  const double grain = static_cast<double>(s.units) / s.counts;  // what one count is
  const double step = std::max(s.step, grain);
  const double middle = s.minimum + std::round((s.maximum - s.minimum) / 2 / step) * step;
  return {s.minimum, s.minimum + step, middle, s.maximum};
}

// The bare command the window sends for `value`: the setting's own command,
// and the other settings it carries as `image` holds them.
Bytes CommandFor(const SettingDescriptor& s, double value, const Bytes& image, Generation generation) {
  Bytes command = *CommandOf(s, value);
  for (const auto& other : SettingTable())
    if (&other != &s && other.code == s.code && other.argument != s.argument && other.In(generation)) {
      if (command.size() <= other.argument) command.resize(other.argument + 1);
      command[other.argument] = static_cast<std::uint8_t>(RawOf(other, image));
    }
  return command;
}

struct GenerationCase {
  Generation generation;
  const char* firmware;
  const char* variant;
};

TEST(SettingTable, EveryCommandLandsWhereTheTableReadsIt) {
  for (const GenerationCase g : {GenerationCase{Generation::kVer1, "3.7.7", "ver_1"},
                                 GenerationCase{Generation::kVer2, "5.9.11", "ver_2"}}) {
    for (const auto& s : SettingTable()) {
      if (!s.In(g.generation) || !s.Writable()) continue;
      for (double value : ValuesOf(s)) {
        SCOPED_TRACE(std::string(s.name) + " = " + std::to_string(value) + " on " + g.variant);
        sim::Options options;
        options.firmware = g.firmware;
        sim::Controller controller(options);
        Bytes copy = controller.settings();  // the tool's copy: the block as last read
        const Bytes command = CommandFor(s, value, copy, g.generation);
        ASSERT_EQ(command[0], s.code);
        controller.answer(command);
        const Bytes& held = controller.settings();
        // The controller keeps it where the table reads it, in the control's terms.
        EXPECT_DOUBLE_EQ(ValueOf(s, held), value);
        // The copy patched from the acknowledged command holds every setting as the controller does.
        ASSERT_TRUE(PatchImage(copy, command, g.generation));
        for (const auto& other : SettingTable()) {
          if (other.In(g.generation)) {
            EXPECT_EQ(RawOf(other, copy), RawOf(other, held)) << other.name;
          }
        }
        // The follow-ups name commands the controller takes.
        for (std::uint8_t followUp : s.followUps) {
          if (followUp != 0) {
            EXPECT_EQ(controller.answer({followUp, 0}).at(3), followUp);
          }
        }
      }
    }
  }
}

// Beyond the ends a number is sent at its end, and a list has no item to send.
TEST(SettingTable, ValuesOutsideTheControlsAreSentAtTheEndsOrNotAtAll) {
  for (const auto& s : SettingTable()) {
    SCOPED_TRACE(std::string(s.name));
    if (!s.Writable()) {
      EXPECT_FALSE(CommandOf(s, s.minimum));
    } else if (s.kind == SettingKind::kNumber) {
      EXPECT_EQ(CommandOf(s, s.maximum + 1000), CommandOf(s, s.maximum));
      EXPECT_EQ(CommandOf(s, s.minimum - 1000), CommandOf(s, s.minimum));
    } else if (s.kind != SettingKind::kZeroFlag) {
      EXPECT_FALSE(CommandOf(s, s.maximum + 1));
      EXPECT_FALSE(CommandOf(s, -1));
    }
  }
}

// The decoder, the controls the report and the comparison list, and the trace's
// names all cover the table: every setting has its control, and the bits the
// comparison counts as shown are the table's.
TEST(SettingTable, EverySettingHasItsControlAndItsBits) {
  std::set<std::string_view> names;
  for (const auto& s : SettingTable()) {
    names.insert(s.name);
    const SettingControl* control = FindSettingControl(s.name);
    ASSERT_NE(control, nullptr) << s.name;
    EXPECT_EQ(control->tab, s.tab);
    if (s.Writable()) {
      EXPECT_NE(std::find(control->codes.begin(), control->codes.end(), s.code), control->codes.end()) << s.name;
      EXPECT_NE(ControlOfCommand(s.code), "") << s.name;
    }
    for (const char* variant : {"ver_1", "ver_2"}) {
      if (s.In(GenerationOf(variant))) {
        EXPECT_EQ(ShownBits(s.offset, variant) & s.bits, s.bits) << s.name;
      }
    }
  }
  EXPECT_EQ(names.size(), SettingControls().size());
}

// The window's number controls have the table's ranges, the switch-over delay
// that of each generation once the window is set up for it.
TEST(SettingTable, TheWindowsRangesAreTheTables) {
  struct Range {
    double minimum = 0, maximum = 0;
    bool operator==(const Range&) const = default;
  };
  struct RangeOf {
    std::optional<Range> operator()(const window::Dial* c) const { return Range{1.0 * c->minimum, 1.0 * c->maximum}; }
    std::optional<Range> operator()(const window::Slider* c) const { return Range{c->minimum, c->maximum}; }
    std::optional<Range> operator()(const window::Spin* c) const { return Range{c->minimum, c->maximum}; }
    std::optional<Range> operator()(const window::Choice*) const { return std::nullopt; }
    std::optional<Range> operator()(const window::CheckBox*) const { return std::nullopt; }
    std::optional<Range> operator()(std::monostate) const { return std::nullopt; }
  };
  for (const char* variant : {"ver_1", "ver_2"}) {
    window::WindowModel model;
    ApplyVariantProfile(model, variant);
    for (const auto& control : SettingControls()) {
      const SettingDescriptor* s = FindSetting(control.name, GenerationOf(variant));
      if (s->kind != SettingKind::kNumber) continue;
      SCOPED_TRACE(control.name + " on " + variant);
      ASSERT_TRUE(control.control);
      const auto range = std::visit(RangeOf{}, control.control(model));
      ASSERT_TRUE(range);
      EXPECT_EQ(*range, (Range{s->minimum, s->maximum}));
    }
  }
}

}  // namespace
}  // namespace tavu
