// DecodeLiveFrame on arbitrary replies, one after another, for either generation.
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
  const std::string variant = in.byte() & 1 ? "ver_1" : "ver_2";
  while (!in.empty()) tool.liveDecoder().DecodeLiveFrame(in.piece(255), variant);
  return 0;
}
