// The recording reader and the replay on arbitrary files: the file is read
// through the CSV reader, parsed, every column of its first and last rows read
// and, when it holds a row to play, replayed with no link: played, moved to a
// row and to a moment, paused and played, time passing, ended.
// The input's first two bytes choose the steps and the row; the rest is the file.
#include <cstdint>
#include <string_view>

#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "fuzz_input.h"
#include "virtual_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  static tavu::testing::RecordingPort port;
  static tavu::testing::VirtualPlatform vp{port};
  static tavu::Tool tool(vp.view);
  const std::uint8_t steps = in.byte();
  const std::uint8_t row = in.byte();
  const tavu::Bytes file = in.rest();
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  (void)tavu::ReadCsv(text);
  if (const auto parsed = tavu::ParseRecording(text)) {
    for (std::size_t c = 0; c <= parsed->columns.size(); ++c) {
      (void)parsed->Value(0, c);
      (void)parsed->Number(parsed->rows.size() - 1, c);
    }
  }
  vp.files.files["/fuzz.csv"] = file;
  auto& replay = tool.replay();
  if (replay.Open("/fuzz.csv")) {
    vp.scheduler.advance((steps & 0x0F) * 100);
    tool.model().Odtwarzanie_pozycja.value = row;
    replay.Odtwarzanie_pozycjaChange();
    replay.SeekTime(replay.recording().rows.front().ms + (steps & 0x03) * 700);
    if (steps & 0x10) replay.Odtwarzanie_grajClick();
    vp.scheduler.advance((steps >> 5) * 1000);
    replay.Odtwarzanie_grajClick();
    vp.scheduler.advance(500);
    replay.End();
  }
  if (!port.writes.empty()) __builtin_trap();  // a replay sends nothing
  vp.dialogs.messages.clear();
  return 0;
}
