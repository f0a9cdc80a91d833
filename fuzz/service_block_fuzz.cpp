// DecodeServiceBlock on arbitrary blocks, with the tab's spins at arbitrary
// values, followed by the writes that use what it decoded: the reminder's set
// and clear take the shown adaptation dates back into date-time codes.
#include <cstdint>

#include "core/tool.h"
#include "fuzz_input.h"
#include "virtual_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  // One tool for all runs: building its window model costs more than a run.
  static tavu::testing::RecordingPort port;
  static tavu::testing::VirtualPlatform vp{port};
  static tavu::Tool tool(vp.view);
  auto& m = tool.model();
  const auto spin = [&](auto& s) { s.value = s.minimum + (s.maximum - s.minimum) * in.byte() / 255.0; };
  const std::uint8_t pick = in.byte();
  spin(m.za_godz);
  spin(m.przelicznik);
  tool.link().ControllerVariant = pick & 1 ? "ver_1" : "ver_2";
  tool.service().DecodeServiceBlock(in.rest());
  tool.service().za_godzValueChanged();
  tool.service().za_kmValueChanged();
  tool.service().Ustaw_Click(pick & 2 ? "Kasuj_alarm_BitBtn" : "Ustaw_przeglad_Button");
  tool.link().MutableQueue() = {};
  return 0;
}
