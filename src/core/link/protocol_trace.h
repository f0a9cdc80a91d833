#pragma once
// The protocol trace: what went over the link, in order, with the local time
// of each entry: every frame in and out, the bytes of a reply that did not
// complete, each time-out, retried greeting, re-queued request and dropped
// link, and where the trace was switched on and off. Entries are kept in a
// ring of the newest kCapacity; each has a sequence number that counts every
// entry since the trace began (a clear lets go of all it holds), so a view
// can tell what is new and what the ring has let go. A frame is named only when someone reads its name.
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

enum class TraceKind : std::uint8_t {
  Out,       // a frame to the controller
  In,        // a whole reply
  Partial,   // the bytes of a reply that did not complete
  TimeOut,
  Retry,     // the greeting sent again
  Requeue,   // the request (its frame) sent again after a reply to another
  Drop,      // the link dropped
  On,        // the trace switched on
  Off,       // ... and off
};

struct TraceEntry {
  DateTime time;  // the local clock
  TraceKind kind = TraceKind::Out;
  Bytes bytes;
};

class ProtocolTrace : public FrameObserver {
 public:
  static constexpr std::size_t kCapacity = 10000;

  ProtocolTrace(const platform::Clock& clock, CommandControls controls) : clock_(clock), controls_(controls) {}

  void OnFrame(FrameDirection direction, const Bytes& frame) override;
  void OnLinkEvent(LinkEvent event, const Bytes& bytes) override;
  // Marks the moment the trace was switched on or off.
  void Mark(bool on) { Add(on ? TraceKind::On : TraceKind::Off, {}); }

  // Entries held, at most kCapacity; index 0 is the oldest.
  std::size_t size() const { return count_; }
  const TraceEntry& at(std::size_t index) const;
  // Entries added since the trace began, including those the ring or a clear let go.
  std::uint64_t total() const { return total_; }
  // The sequence number of the oldest entry held (index 0).
  std::uint64_t firstSequence() const { return total_ - count_; }
  void clear();

  // The name of entry `index`: a request by its command, a reply by the request
  // it answers (the last request before it whose code it echoes) or by its
  // echo, an event by what happened.
  std::string Name(std::size_t index, const LanguageTable& texts) const;

 private:
  void Add(TraceKind kind, const Bytes& bytes);

  const platform::Clock& clock_;
  CommandControls controls_;
  std::vector<TraceEntry> ring_;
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

// The local time of an entry: hours:minutes:seconds.milliseconds.
std::string TraceTime(const DateTime& time);
// The direction column: an arrow to or from the controller, "!" for what went
// wrong on the link, "*" where the trace was switched on or off.
const char* TraceDirection(TraceKind kind);

// One line of the trace as saved to text and matched by the filter:
// time, direction, name, length and bytes, separated by tabs.
std::string TraceLine(const ProtocolTrace& trace, std::size_t index, const LanguageTable& texts);

// Whether a trace line shows the filter text, letters of either case alike; an
// empty filter shows every line.
bool TraceMatches(const std::string& line, const std::string& filter);

// What a saved trace names in its first lines.
struct TraceSource {
  std::string title;     // the trace window's, in the language shown
  DateTime saved;        // the local date and time of the save
  std::string port;      // the port the link opens
  std::string firmware;  // the controller's, empty while none is known
};
// The saved trace's first lines: the title, then the date, the tool's version,
// the port and the controller's firmware, one "label: value" a line.
std::string TraceHeader(const TraceSource& source, const LanguageTable& texts);

// The save button of the trace window: asks for a file and writes the header,
// then the lines the filter shows, oldest first, one a line. A name without an
// extension gets ".txt". The file is written whole or not at all; a failure is
// shown with the system's reason.
void SaveTrace(const ProtocolTrace& trace, const LanguageTable& texts, const std::string& filter,
               const TraceSource& source, platform::Dialogs& dialogs, platform::Files& files);

}  // namespace tavu
