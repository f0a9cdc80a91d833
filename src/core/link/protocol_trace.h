#pragma once
// The protocol trace: the last frames in and out, with the time each was seen,
// kept in a ring, and the names of the commands they carry. Frames are stored
// as they come; a frame is named only when someone reads its name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lang/language_table.h"
#include "core/link/frame_observer.h"
#include "core/platform/platform.h"

namespace tavu {

// The name of the control whose handler sends a command code, empty for a code
// no control sends. The tool hands the trace its table of the setting controls.
using CommandControls = const std::string& (*)(std::uint8_t code);

struct TraceFrame {
  std::int64_t timeMs = 0;  // the scheduler's clock
  FrameDirection direction = FrameDirection::Out;
  Bytes bytes;
};

class ProtocolTrace : public FrameObserver {
 public:
  static constexpr std::size_t kCapacity = 10000;

  ProtocolTrace(const platform::Scheduler& scheduler, CommandControls controls)
      : scheduler_(scheduler), controls_(controls) {}

  void OnFrame(FrameDirection direction, const Bytes& frame) override;

  // Frames held, at most kCapacity; index 0 is the oldest.
  std::size_t size() const { return count_; }
  const TraceFrame& at(std::size_t index) const;
  // Frames seen since the trace began or was cleared, including those the ring dropped.
  std::uint64_t total() const { return total_; }
  void clear();

  // The name of frame `index`: a request by its command, a reply by the request
  // it answers (the last request before it whose code it echoes) or by its echo.
  std::string Name(std::size_t index, const LanguageTable& texts) const;

 private:
  const platform::Scheduler& scheduler_;
  CommandControls controls_;
  std::vector<TraceFrame> ring_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::uint64_t total_ = 0;
};

// The name of a request frame (0xAA, code, values..., checksum) or of a bare
// command: the setting's control or the command's name; a code the tool never
// sends is shown as its hexadecimal value.
std::string CommandName(const Bytes& frame, const LanguageTable& texts, CommandControls controls);

// The bytes of a frame in hexadecimal, two digits each, separated by spaces.
std::string HexBytes(const Bytes& bytes);

// The time of a frame as hours:minutes:seconds.milliseconds of the scheduler's clock.
std::string TraceTime(std::int64_t ms);
// The direction as an arrow: to the controller, from the controller.
inline const char* TraceDirection(FrameDirection direction) {
  return direction == FrameDirection::Out ? "\u2192" : "\u2190";
}

// One line of the trace as saved to text and matched by the filter:
// time, direction, name, length and bytes, separated by tabs.
std::string TraceLine(const ProtocolTrace& trace, std::size_t index, const LanguageTable& texts);

// Whether a trace line shows the filter text, letters of either case alike; an
// empty filter shows every line.
bool TraceMatches(const std::string& line, const std::string& filter);

// The save button of the trace window: asks for a file and writes the lines the
// filter shows, oldest first, one a line. The file is written whole or not at all;
// a failure is shown with the system's reason.
void SaveTrace(const ProtocolTrace& trace, const LanguageTable& texts, const std::string& filter,
               platform::Dialogs& dialogs, platform::Files& files);

}  // namespace tavu
