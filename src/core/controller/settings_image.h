#pragma once
// DecodeSettingsImage: presents the controller's settings block
// in the window and hands the error register, the correction map and the service
// block on to their parts. It never sends a command.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/controller/errors.h"
#include "core/controller/setting_table.h"
#include "core/platform/bytes.h"
#include "core/window/window_model.h"

namespace tavu {

// The parts the decoder hands regions of the image to that are built later.
struct SettingsImageHooks {
  // LoadMapFromImage (the correction map): the 246 map bytes 66..311.
  std::function<void(const Bytes& mapCells)> loadMapFromImage;
  // DecodeServiceBlock (the "Serwis" tab): bytes 615..678 followed by byte 756 (65 bytes).
  std::function<void(const Bytes& serviceBlock)> decodeServiceBlock;
};

// A setting of a block that its control cannot show as the block holds it: a
// code a list has no item for, or a number outside the control's range (the
// control would show the nearer end).
struct UnshownSetting {
  std::string name;  // the control's window name: "Sel_cyl", "Kor_1"
  double value = 0;  // the list's code, or the number in the control's unit
  // A number's range, its decimals and its unit; none for a list's code.
  struct Range {
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    std::string unit;
  };
  std::optional<Range> range;
};

class SettingsImageDecoder {
 public:
  SettingsImageDecoder(window::WindowModel& model, Errors& errors, SettingsImageHooks hooks = {});
  // A decoder that presents the settings alone: the error register goes to no
  // one, and the map and the service block only to the hooks given. The file
  // comparison presents images on scratch models with it.
  explicit SettingsImageDecoder(window::WindowModel& model, SettingsImageHooks hooks = {});

  // Presents `image` (a whole settings reply, start byte first) for the
  // controller generation `variant` ("ver_1", "ver_2" or empty). A reply too
  // short to hold byte 756 is refused: the window keeps what it showed and
  // nothing is handed on. Every setting its control cannot show as it is goes
  // to `unshown` when one is given.
  void DecodeSettingsImage(const Bytes& image, const std::string& variant,
                           std::vector<UnshownSetting>* unshown = nullptr);

  SettingsImageHooks& hooks() { return hooks_; }

  // Presents from `image` the setting of window name `name` and the others its
  // command carries (the level sensor's thresholds, the eight corrections),
  // every other control as it is.
  void PresentSettingsOf(std::string_view name, const Bytes& image, const std::string& variant);

  // The cylinder count and the cylinders on gas alone, from the tool's copy of
  // the block: a change of the count shows at once, while every other control
  // keeps what it shows (the copy does not hold the writes still on their way).
  void PresentCylinderCount(const Bytes& image);

 private:
  // Whether a decode for `generation` presents `setting` (a row of the table).
  static bool Presents(const SettingDescriptor& setting, Generation generation);
  void Present(const SettingDescriptor& setting, const Bytes& image);
  void PresentCylinders(int item, std::uint8_t code);
  // Selects the item for `code`; a code with no item (`item` kNoItem) selects none.
  void ShowItem(std::string_view name, window::Choice& list, int item, std::uint8_t code);
  // A value outside the control's range is shown at the nearer end.
  void Show(std::string_view name, window::Dial& dial, long long value);
  void Show(std::string_view name, window::Slider& slider, double value);
  void Show(std::string_view name, window::Spin& spin, double value);

  window::WindowModel& model_;
  Errors* errors_;  // null: the register is handed to no one
  SettingsImageHooks hooks_;
  Bytes scratch_;  // reused for the regions handed on
  std::vector<UnshownSetting>* unshown_ = nullptr;  // during a decode that reports them
};

// The bits of block byte `position` that the window shows for a controller of
// the generation `variant` through a setting control or the map (0xFF: the
// whole byte; 0: none), as the decoder presents them. A byte the upload changes
// outside these bits changes the controller unseen.
std::uint8_t ShownBits(std::size_t position, const std::string& variant);

// The settings of `image` that the window, as `shown` stands (its language and
// the ranges and hidden controls of the generation `variant`), cannot show as
// the block holds them; only controls the window shows are listed. Empty for a
// block too short to present.
std::vector<UnshownSetting> UnshownSettings(const Bytes& image, const std::string& variant,
                                            const window::WindowModel& shown);

}  // namespace tavu
