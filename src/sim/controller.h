#pragma once
// A simulated TAVU controller, played from the wire bytes up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/bytes.h"
#include "sim/engine_model.h"

namespace tavu::sim {

enum class Fault {
  None,
  Silence,          // answers nothing
  TruncatedReply,   // sends a reply without its last bytes
  OverlongReply,    // sends a few bytes more than the reply announces
  GarbageFirstByte, // the reply's start byte is not 0xAA
  WrongEcho,        // byte 3 of the reply echoes another command code
  Delay,            // answers only after the link's time-out
  UnknownFirmware,  // greets with a firmware the tool does not know (3.7.8)
  CablePulled,      // the port goes away: nothing in, nothing out
  Noise,            // a few stray bytes follow every reply
  ShortSettings,    // settings replies carry only the first kShortPayload bytes of the block
  ShortLive,        // live replies likewise
  ShortService,     // service replies likewise
  PortBusy,         // another program holds the port: it does not open
  PermissionDenied, // the user may not open the port
  RefusedRate,      // the port opens but refuses the controller's rate
  DropMidReply,     // the next reply stops half-way as the port goes away; then it is back
};

// Payload bytes a short reply keeps.
inline constexpr std::size_t kShortPayload = 16;
// The stray bytes the noise fault puts on the line after a reply.
inline const Bytes kNoiseBytes{0x00, 0xFF, 0x13};

// How late a reply starts under Fault::Delay: past the tool's 3000 ms reply timer.
inline constexpr int kDelayFaultMs = 3500;
// Bytes a truncated reply lacks, and bytes an over-long reply carries past its length.
inline constexpr std::size_t kFaultBytes = 3;

// Parses a fault name as tavu-sim and --demo take it ("silence", "wrong-echo",
// "chunks=1", "engine-off" ...); returns false for an unknown name. "none"
// clears both kinds of fault.
struct Options {
  std::string firmware = "5.9.11";  // "3.7.7" (ver_1) or "5.9.11" (ver_2)
  Fault fault = Fault::None;
  int chunkSize = 0;  // >0: every reply is delivered in chunks of this many bytes
  EngineFault engineFault = EngineFault::None;  // "engine-off", "cold-engine", "map-out-of-range", "p1-out-of-range",
                                                // "current-errors"
  // Every frame seen is kept for framesSeen() (a test's record); a demo or
  // tavu-sim that runs for days keeps none.
  bool keepFramesSeen = true;
  // A road car of a car file instead of the idling car; `drive` runs its road
  // cycle. The controller's block takes the car's cylinder count and engine type.
  std::optional<Car> car;
  bool drive = false;
  // The car moves this many times faster than the clock; the line keeps its pace.
  int timeScale = 1;
};
bool ParseFault(const std::string& text, Options& options);

// The plain bytes of a reply: start byte, length L big-endian, echo, payload, final byte.
Bytes ReplyFrame(std::uint8_t echo, const Bytes& payload);

// What the controller has seen of an adaptation: the tool's commands as they
// were applied.
struct AdaptationLog {
  bool running = false;  // between begin (on a warm, running engine) and stop or the cleared table
  int begins = 0;
  int stops = 0;
  std::vector<Bytes> stepValues;  // each 0x19 command
  Bytes reference;                // the last reference values 0x02
  std::vector<Bytes> followUps;   // each 0x20 command
};

class Controller {
 public:
  explicit Controller(Options options = {});

  // Bytes from the PC as they came off the wire (0xCC lead, then scrambled frame
  // bytes). Returns the wire bytes of every reply these bytes completed, each one
  // reply in the controller's layout, scrambled for the line.
  std::vector<Bytes> receive(const Bytes& wire);
  // True while a frame has begun and not ended.
  bool midFrame() const { return inFrame_; }
  // The line has gone quiet: a settings upload that ends short of its full
  // length ends here (its last byte is its checksum) and is applied as far as
  // it reaches; any other unfinished frame is dropped, so it does not swallow
  // the next one. Returns the wire bytes of the reply, if any.
  std::vector<Bytes> lineIdle();
  // Moves the engine model on.
  void advance(int milliseconds);

  Options& options() { return options_; }
  const Bytes& settings() const { return settings_; }  // the whole settings reply frame
  Bytes& settings() { return settings_; }
  // The plain frames received so far, start byte and checksum included, whether
  // their checksum held or not.
  const std::vector<Bytes>& framesSeen() const { return frames_; }
  // Drops the frames kept so far, so a long run does not hoard them.
  void forgetFramesSeen() { frames_.clear(); }
  const EngineModel& engine() const { return engine_; }
  const AdaptationLog& adaptation() const { return adaptation_; }

  // The plain reply to one command (code first, no start byte or checksum),
  // after applying it to the block; no fault is applied here.
  Bytes answer(const Bytes& command);

 private:
  // Bytes a frame with this command code has in all (start byte and checksum
  // included); 0 when the code is unknown.
  std::size_t frameLength(std::uint8_t code) const;
  void completeFrame(std::vector<Bytes>& replies);
  // Changes the block (and the engine) as the command asks.
  void apply(const Bytes& command);
  Bytes settingsReply(std::uint8_t echo) const;
  Bytes serviceReply(std::uint8_t echo) const;
  Bytes withFaults(Bytes reply, std::uint8_t code, bool linkLevel) const;

  Options options_;
  bool older_;  // firmware 3.7.7: the older block layout
  Bytes settings_;
  std::vector<Bytes> frames_;
  EngineModel engine_;
  AdaptationLog adaptation_;
  bool inFrame_ = false;
  Bytes pending_;  // plain bytes of the frame being received
};

}  // namespace tavu::sim
