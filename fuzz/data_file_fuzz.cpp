// The data-file loader ("Odczyt") on arbitrary files, for either generation and
// firmware text: the file is read from memory, decoded, checked and, when the
// link is up, its upload queued.
#include <cstdint>
#include <string>

#include "core/files/data_file.h"
#include "core/tool.h"
#include "fuzz_input.h"
#include "virtual_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  static tavu::testing::RecordingPort port;
  static tavu::testing::VirtualPlatform vp{port};
  static tavu::Tool tool(vp.view);
  const std::uint8_t pick = in.byte();
  tool.link().ControllerVariant = pick & 1 ? "ver_1" : "ver_2";
  // The firmware text the status bar shows after "TAVU ver. ": that of the
  // simulator's two generations, or a cut one.
  const char* versions[] = {"TAVU ver. 3.07.07", "TAVU ver. 5.09.11", "TAVU ver. 5.0", ""};
  tool.model().StatusBar1[0].text = versions[(pick >> 1) % 4];
  const tavu::Bytes file = in.rest();
  (void)tavu::DecodeDataFile(file, tavu::VersionText(tool.model()));
  vp.files.files["/fuzz.tvu"] = file;
  vp.dialogs.files.push_back(pick & 0x10 ? std::optional<std::string>("/missing.tvu") : "/fuzz.tvu");
  tool.dataFile().Odczyt1Click();
  vp.dialogs.files.clear();
  vp.dialogs.messages.clear();
  vp.scheduler.advance(1000);
  tool.link().MutableQueue() = {};
  return 0;
}
