// DecodeSettingsImage on arbitrary replies, for either generation.
#include <cstdint>

#include "core/tool.h"
#include "fuzz_input.h"
#include "virtual_platform.h"

// One program entry per fuzz input; the tool's link fields are overwritten on each run before
// decoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  // These are static, so the port, platform and tool are built once and reused by every input.
  static tavu::testing::RecordingPort port;
  static tavu::testing::VirtualPlatform vp{port};
  static tavu::Tool tool(vp.view);
  const std::uint8_t pick = in.byte();
  // The first byte picks the variant: 0, 3, 6 give "ver_1", 1, 4, 7 give "ver_2", and the rest
  // give an empty name.
  tool.link().ControllerVariant = pick % 3 == 0 ? "ver_1" : pick % 3 == 1 ? "ver_2" : "";
  tool.link().SettingsImage = in.rest();
  tool.settingsDecoder().DecodeSettingsImage(tool.link().SettingsImage, tool.link().ControllerVariant);
  return 0;
}
