#pragma once
// A tool on a recording port, for the map's model, views and editors: loads a
// map as a settings reply would and reads back what the link was handed.
#include <functional>

#include "core/tool.h"
#include "link_up.h"
#include "virtual_platform.h"

namespace tavu::testing {

struct MapFixture {
  // Up: a link that answers, so that an edit writes the map.
  explicit MapFixture(bool up = true) {
    if (up) BringUp(tool.link(), port, vp.scheduler);
  }
  // Loads the map whose cell n (1..246) holds value(n), as a settings reply does.
  void Load(const std::function<int(int)>& value) {
    Bytes bytes(map::kCells);
    for (int n = 1; n <= map::kCells; ++n) bytes[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(value(n));
    tool.mapRenderer().LoadMapFromImage(bytes);
  }
  void Flat(int value) {
    Load([value](int) { return value; });
  }
  int v(int n) const { return state.CorrectionMap.value(n); }
  // The bare map bytes of the write the link holds in `current`, or empty.
  Bytes QueuedMap() {
    const Bytes& frame = tool.link().Queue().current;
    if (frame.size() != 1 + 1 + map::kCells + 1 || frame[1] != map::kMapWriteCode) return {};
    return Bytes(frame.begin() + 2, frame.end() - 1);
  }
  // The bare command the link holds in `current` (start byte and checksum off).
  Bytes Queued() {
    const Bytes& frame = tool.link().Queue().current;
    return frame.size() < 2 ? Bytes{} : Bytes(frame.begin() + 1, frame.end() - 1);
  }
  // Forgets what the link holds, as if the controller had answered.
  void Answered() { tool.link().MutableQueue() = {}; }

  RecordingPort port;
  VirtualPlatform vp{port};
  Tool tool{vp.view};
  window::WindowModel& m = tool.model();
  map::MapState& state = tool.mapState();
};

}  // namespace tavu::testing
