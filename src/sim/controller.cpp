/*
 * Simulates the controller on the serial line. receive hunts for the lead byte, unscrambles the
 * following bytes and gathers them until the command code's frame length is reached. completeFrame
 * then checks the checksum and passes the command to answer, which applies it to the settings
 * block or the engine model and builds the plain reply. withFaults changes that reply according to
 * the configured line fault, and each byte is scrambled for the PC. lineIdle closes an upload cut
 * short, and advance moves the engine model on between frames.
 */
#include "sim/controller.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "core/link/wire_codec.h"
#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

constexpr std::uint8_t kLeadByte = 0xCC;
constexpr std::uint8_t kGarbageStart = 0x55;
constexpr std::size_t kUploadOlder = 540;
constexpr std::size_t kUploadNewer = 554;
constexpr std::size_t kServiceCommandLength = 1 + block::service::kLength;

// The PC scrambles every frame byte; this undoes it.
std::uint8_t Unscramble(std::uint8_t wire) {
  // Built once as the inverse of ScrambleByte: entry s holds the byte b for which ScrambleByte(b)
  // is s.
  static const auto table = [] {
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[ScrambleByte(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
    return t;
  }();
  return table[wire];
}

// The byte to put on the line so that the PC's descrambler reads `plain`.
std::uint8_t ScrambleForPc(std::uint8_t plain) {
  // The inverse of DescrambleByte, so DescrambleByte(ScrambleForPc(p)) is p for each byte the
  // descrambler can produce.
  static const auto table = [] {
    std::array<std::uint8_t, 256> t{};
    for (int s = 0; s < 256; ++s) t[DescrambleByte(static_cast<std::uint8_t>(s))] = static_cast<std::uint8_t>(s);
    return t;
  }();
  return table[plain];
}

void SetBit(Bytes& s, std::size_t at, std::uint8_t bit, bool on) {
  s[at] = static_cast<std::uint8_t>(on ? (s[at] | bit) : (s[at] & ~bit));
}

// Turns "a.b.c" into three bytes, each 0..255, with exactly two dots and nothing after the third
// number. "3.7.7" gives {3, 7, 7}. Any malformed text, such as "3.7" or "5.9.11x", falls back to
// the bytes of the default "5.9.11". The unknown-firmware fault always greets as 3.7.8.
std::array<std::uint8_t, 3> FirmwareBytes(const Options& options) {
  if (options.fault == Fault::UnknownFirmware) return {3, 7, 8};
  std::array<std::uint8_t, 3> v{};
  const std::string& text = options.firmware;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < 3; ++i) {
    unsigned n = 0;
    const auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc{} || n > 255 || (i < 2 && (next == end || *next != '.')) || (i == 2 && next != end))
      return {5, 9, 11};
    v[i] = static_cast<std::uint8_t>(n);
    p = next + (i < 2 ? 1 : 0);
  }
  return v;
}

}  // namespace

// Line-fault names are tried first. They set the fault and turn chunked delivery off, and only
// "none" also clears the engine fault. Engine-fault names leave the line fault as it is.
bool ParseFault(const std::string& text, Options& options) {
  static const std::pair<const char*, Fault> kNames[] = {
      {"none", Fault::None},
      {"silence", Fault::Silence},
      {"truncated", Fault::TruncatedReply},
      {"overlong", Fault::OverlongReply},
      {"garbage", Fault::GarbageFirstByte},
      {"wrong-echo", Fault::WrongEcho},
      {"delay", Fault::Delay},
      {"unknown-firmware", Fault::UnknownFirmware},
      {"cable-pulled", Fault::CablePulled},
      {"noise", Fault::Noise},
      {"short-settings", Fault::ShortSettings},
      {"short-live", Fault::ShortLive},
      {"short-service", Fault::ShortService},
      {"port-busy", Fault::PortBusy},
      {"permission-denied", Fault::PermissionDenied},
      {"refused-rate", Fault::RefusedRate},
      {"drop-mid-reply", Fault::DropMidReply},
  };
  for (const auto& [name, fault] : kNames) {
    if (text == name) {
      options.fault = fault;
      options.chunkSize = 0;
      if (fault == Fault::None) options.engineFault = EngineFault::None;
      return true;
    }
  }
  static const std::pair<const char*, EngineFault> kEngineNames[] = {
      {"engine-off", EngineFault::EngineOff},
      {"cold-engine", EngineFault::ColdEngine},
      {"map-out-of-range", EngineFault::MapOutOfRange},
      {"p1-out-of-range", EngineFault::P1OutOfRange},
      {"current-errors", EngineFault::CurrentErrors},
  };
  for (const auto& [name, fault] : kEngineNames) {
    if (text == name) {
      options.engineFault = fault;
      return true;
    }
  }
  constexpr std::string_view kChunks = "chunks=";
  // "chunks=n" needs a whole number above 0 and nothing after it. It clears the line fault, so
  // "chunks=1" delivers replies byte by byte with no other fault. "chunks=", "chunks=0" and
  // "chunks=4x" are refused.
  if (text.starts_with(kChunks)) {
    int n = 0;
    const char* first = text.data() + kChunks.size();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc{} || end != last || first == last || n <= 0) return false;
    options.fault = Fault::None;
    options.chunkSize = n;
    return true;
  }
  return false;
}

// length counts the start byte, two length bytes, echo, payload and checksum. A one-byte payload
// gives length 6: five bytes are laid out, then the checksum over them is appended.
Bytes ReplyFrame(std::uint8_t echo, const Bytes& payload) {
  const std::size_t length = payload.size() + 5;
  Bytes r(length - 1);
  r[0] = kStartByte;
  r[1] = static_cast<std::uint8_t>(length >> 8);
  r[2] = static_cast<std::uint8_t>(length & 0xFF);
  r[3] = echo;
  std::copy(payload.begin(), payload.end(), r.begin() + 4);
  r.push_back(FrameChecksum(r));
  return r;
}

// older_ and settings_ read members set before them, which works because they are declared in this
// order in the class.
Controller::Controller(Options options)
    : options_(std::move(options)),
      older_(options_.firmware == "3.7.7"),
      settings_(block::FactorySettings(older_)),
      engine_(older_) {
  if (!options_.car) return;
  engine_.setCar(*options_.car, options_.drive);
  // The block holds the cylinder count less 3, so a car's 3..8 becomes 0..5, and every cylinder is
  // enabled in the mask.
  settings_[block::kCylinders] = static_cast<std::uint8_t>(options_.car->cylinders - 3);
  settings_[block::kCylinderMask] = block::FullMask(settings_[block::kCylinders]);
  if (options_.car->turbo) settings_[block::kSetupFlags] |= block::kSetupTurbo;
}

void Controller::advance(int milliseconds) {
  // The engine fault is pushed on each step, so a change made through options() takes effect at
  // once. timeScale below 1 counts as 1.
  engine_.setFault(options_.engineFault);
  engine_.advance(milliseconds * std::max(1, options_.timeScale), settings_);
}

// The command length (code and arguments) plus the start byte and checksum. 0x55 gives 4 bytes in
// all. An upload 0x1A gives 543 bytes on the older firmware and 557 on the newer.
std::size_t Controller::frameLength(std::uint8_t code) const {
  std::size_t command = 0;
  switch (code) {
    case 0x26: case 0x25:
      command = 1;
      break;
    case 0x66: case 0x55: case 0x4E:
    case 0x1B: case 0x0A: case 0x17: case 0x21: case 0x2D: case 0x2E: case 0x2B: case 0x1E: case 0x13:
    case 0x18: case 0x43: case 0x37: case 0x36: case 0x1F: case 0x11: case 0x0F: case 0x09: case 0x23:
    case 0x31: case 0x0E: case 0x24: case 0x30: case 0x10: case 0x2A: case 0x29: case 0x05:
      command = 2;
      break;
    case 0x22: command = older_ ? 2 : 3; break;  // the newer delay is 16 bits
    case 0x03: command = 3; break;
    case 0x19: command = 4; break;
    case 0x0D: case 0x02: command = 6; break;
    case 0x44: command = 9; break;
    case 0x20: command = 21; break;
    case 0x0B: case 0x06: command = 1 + block::kMapCells; break;
    case 0x4D: command = kServiceCommandLength; break;
    case 0x1A: command = 1 + (older_ ? kUploadOlder : kUploadNewer); break;
    default: return 0;
  }
  return command + 2;
}

std::vector<Bytes> Controller::receive(const Bytes& wire) {
  std::vector<Bytes> replies;
  // Outside a frame every byte but the lead byte is discarded. Inside one, every byte is frame
  // data, a lead byte included.
  for (const auto byte : wire) {
    if (!inFrame_) {
      if (byte == kLeadByte) {
        inFrame_ = true;
        pending_.clear();
      }
      continue;
    }
    pending_.push_back(Unscramble(byte));
    if (pending_.size() == 1 && pending_[0] != kStartByte) {
      inFrame_ = false;  // not a frame: wait for the next lead byte
      continue;
    }
    // A frame of known length may span several calls; pending_ carries it over until the count
    // matches.
    if (pending_.size() >= 2) {
      const std::size_t length = frameLength(pending_[1]);
      if (length != 0 && pending_.size() == length) completeFrame(replies);
    }
  }
  // A frame with a code of unknown length ends with the bytes that came with it.
  if (inFrame_ && pending_.size() >= 2 && frameLength(pending_[1]) == 0) {
    if (pending_.size() >= 3) {
      completeFrame(replies);
    } else {
      inFrame_ = false;
    }
  }
  return replies;
}

std::vector<Bytes> Controller::lineIdle() {
  std::vector<Bytes> replies;
  if (!inFrame_) return replies;
  // Only an upload may end short: with three or more bytes its last byte is taken as its checksum.
  if (pending_.size() >= 3 && pending_[1] == 0x1A) {
    completeFrame(replies);
  } else {
    inFrame_ = false;
    pending_.clear();
  }
  return replies;
}

void Controller::completeFrame(std::vector<Bytes>& replies) {
  // The frame state is reset before answering, so the next bytes start a new hunt for the lead
  // byte.
  inFrame_ = false;
  Bytes frame = std::move(pending_);
  pending_.clear();
  // Recorded before the checksum test, so damaged frames also appear in framesSeen().
  if (options_.keepFramesSeen) frames_.push_back(frame);
  const Bytes body(frame.begin(), frame.end() - 1);
  if (FrameChecksum(body) != frame.back()) return;  // a damaged frame gets no answer
  const Bytes command(frame.begin() + 1, frame.end() - 1);
  // The greeting {0x66, 0x01} and live requests are link-level; the wrong-echo fault leaves their
  // echo alone.
  const bool linkLevel = command == Bytes{0x66, 0x01} || command[0] == 0x55;
  // An empty reply, as under the silence fault, puts nothing on the line.
  Bytes reply = withFaults(answer(command), command[0], linkLevel);
  if (reply.empty()) return;
  for (auto& b : reply) b = ScrambleForPc(b);
  replies.push_back(std::move(reply));
  // The noise bytes go out as a separate write after the reply and are not scrambled.
  if (options_.fault == Fault::Noise) replies.push_back(kNoiseBytes);
}

Bytes Controller::answer(const Bytes& command) {
  // An empty command falls to the default branch under code 0.
  const std::uint8_t code = command.empty() ? 0 : command[0];
  switch (code) {
    case 0x66:
      return settingsReply(0x66);
    case 0x26: {
      // The factory settings come back; the work-time counters and dates stay.
      const Bytes service = block::ServiceBlock(settings_);
      // A factory reset: the service block is copied out, the block is rebuilt and the copy is
      // stored back.
      settings_ = block::FactorySettings(older_);
      block::StoreServiceBlock(settings_, service);
      return settingsReply(0x26);
    }
    case 0x55:
      engine_.setFault(options_.engineFault);
      return ReplyFrame(0x55, engine_.livePayload(settings_));
    case 0x4E:
      return serviceReply(0x4E);
    case 0x4D:
      apply(command);
      return serviceReply(0x4D);
    default:
      apply(command);
      return ReplyFrame(code, {0x00});
  }
}

void Controller::apply(const Bytes& command) {
  using namespace block;
  Bytes& s = settings_;
  // Arguments past the end of the command read as 0, so a frame of unknown length or a cut-short
  // upload never reads out of range.
  const auto arg = [&](std::size_t i) -> std::uint8_t { return i < command.size() ? command[i] : 0; };
  const std::uint8_t v = arg(1);
  switch (command[0]) {
    case 0x1B:
      s[kCylinders] = v;
      s[kCylinderMask] = FullMask(v);
      break;
    case 0x0A: s[kPulseSource] = v; break;
    case 0x17: SetBit(s, kSetupFlags, kSetupRpmHigh, v != 0); break;
    case 0x21: SetBit(s, kSetupFlags, kSetupTurbo, v != 0); break;
    case 0x2D: SetBit(s, kSetupFlags, kSetupInjectorPlus, v != 0); break;
    case 0x29: SetBit(s, kSetupFlags, kSetupMapLocked, v != 0); break;
    case 0x2E: SetBit(s, kSwitchFlags, kSwitchByFirst, v != 0); break;
    case 0x43: SetBit(s, kSwitchFlags, kSwitchCng, v != 0); break;
    case 0x2B: s[kWorkPressure] = v; break;
    case 0x1E: s[kMinPressure] = v; break;
    case 0x13: s[kReducerSensor] = v; break;
    case 0x18: s[kGasSensor] = v; break;
    case 0x1F: s[kPressureErrorTime] = v; break;
    case 0x11: s[kMaxRpm] = v; break;
    case 0x0F: s[kSwitchTemp] = v; break;
    case 0x09: s[kSwitchRpm] = v; break;
    case 0x23: s[kSequenceTime] = v; break;
    case 0x0E: s[kInjectorType] = v; break;
    case 0x22:
      // The older firmware has an 8-bit delay. The newer one takes the high byte first, then the
      // low.
      if (older_) {
        s[kDelayLow] = v;
      } else {
        s[kDelayHigh] = v;
        s[kDelayLow] = arg(2);
      }
      break;
    case 0x0D:
      for (std::size_t i = 0; i < 4; ++i) s[kLevelThresholds + i] = arg(1 + i);
      s[kLevelSensor] = arg(5);
      break;
    // The newer generation's own fields; in the older block these bytes are the error register.
    case 0x36: if (!older_) s[kMinRpm] = v; break;
    case 0x37: if (!older_) s[kMinTemp] = v; break;
    case 0x44:
      if (!older_)
        for (std::size_t i = 0; i < 8; ++i) s[kCorrections + i] = arg(1 + i);
      break;
    case 0x03:
      // Argument 2 asks for petrol. Argument 3 asks for gas, with the cylinder mask to use in the
      // next argument.
      if (v == 0x02) {
        engine_.requestPetrol();
      } else if (v == 0x03) {
        s[kCylinderMask] = arg(2);
        engine_.requestGas();
      }
      break;
    case 0x10:
      // Writes 0xFF to every byte of the error register at the offset for this firmware
      // generation.
      for (std::size_t i = 0; i < kErrorRegisterLength; ++i) s[ErrorRegister(older_) + i] = 0xFF;
      break;
    case 0x0B:
      for (std::size_t i = 0; i < kMapCells; ++i) s[kMap + i] = arg(1 + i);
      break;
    case 0x06:
      for (std::size_t i = 0; i < kMapCells; ++i) s[kLearnTable + i] = arg(1 + i);
      adaptation_.running = false;  // the last step of an adaptation
      engine_.setAdapting(false);
      break;
    case 0x25:
      ++adaptation_.begins;
      // Only a warm, running engine can be adapted.
      adaptation_.running = engine_.rpm() > 0 && engine_.reducerTemp() >= 50.0;
      engine_.setAdapting(adaptation_.running);
      break;
    case 0x05:
      ++adaptation_.stops;
      adaptation_.running = false;
      engine_.setAdapting(false);
      break;
    case 0x19: adaptation_.stepValues.push_back(command); break;
    case 0x02: adaptation_.reference = command; break;
    case 0x20: adaptation_.followUps.push_back(command); break;
    case 0x1A:
      // Command byte i goes to kUploadStart + i - 1. The loop stops before the block's last byte,
      // the checksum that settingsReply rebuilds, and a short upload writes only as far as it
      // reaches.
      for (std::size_t i = 1; i < command.size() && kUploadStart + i - 1 < kLength - 1; ++i)
        s[kUploadStart + i - 1] = command[i];
      break;
    case 0x4D:
      // The block as the PC composed it; the work-time counters stay the controller's own.
      if (command.size() == kServiceCommandLength) {
        Bytes service = ServiceBlock(s);
        for (std::size_t i = service::kGasWork + 4; i < service::kLength; ++i) service[i] = command[1 + i];
        StoreServiceBlock(s, service);
      }
      break;
    default:
      break;  // other companions: nothing kept in the block
  }
}

Bytes Controller::settingsReply(std::uint8_t echo) const {
  Bytes reply = settings_;
  // The echo is set and the firmware bytes are patched into the copy, so the checksum is computed
  // again over the changed bytes.
  reply[3] = echo;
  const auto firmware = FirmwareBytes(options_);
  for (std::size_t i = 0; i < 3; ++i) reply[block::kFirmware + i] = firmware[i];
  reply.back() = FrameChecksum(Bytes(reply.begin(), reply.end() - 1));
  return reply;
}

Bytes Controller::serviceReply(std::uint8_t echo) const { return ReplyFrame(echo, block::ServiceBlock(settings_)); }

Bytes Controller::withFaults(Bytes reply, std::uint8_t code, bool linkLevel) const {
  switch (options_.fault) {
    case Fault::Silence:
      return {};
    case Fault::TruncatedReply:
      // Three bytes are dropped; a reply of three bytes or fewer is emptied and so sends nothing.
      reply.resize(reply.size() > kFaultBytes ? reply.size() - kFaultBytes : 0);
      break;
    case Fault::OverlongReply:
      reply.insert(reply.end(), kFaultBytes, 0x00);
      break;
    case Fault::GarbageFirstByte:
      reply[0] = kGarbageStart;
      break;
    case Fault::WrongEcho:
      if (!linkLevel) reply[3] = static_cast<std::uint8_t>(code + 1);
      break;
    case Fault::ShortSettings:
    case Fault::ShortLive:
    case Fault::ShortService: {
      // A short fault trims only its own kind of reply. Settings are 0x66 and 0x26, live is 0x55,
      // service is 0x4D and 0x4E.
      const bool settings = code == 0x66 || code == 0x26;
      const bool live = code == 0x55;
      const bool service = code == 0x4D || code == 0x4E;
      const Fault f = options_.fault;
      if (!((f == Fault::ShortSettings && settings) || (f == Fault::ShortLive && live) ||
            (f == Fault::ShortService && service)))
        break;
      // A whole frame, length and final byte right, that carries only the block's start.
      const std::size_t keep = std::min(reply.size(), 4 + kShortPayload);
      // The checksum is recomputed only when the original was right, so a reply already damaged
      // stays damaged.
      const bool summed = reply.back() == FrameChecksum(Bytes(reply.begin(), reply.end() - 1));
      const std::uint8_t final = reply.back();
      reply.resize(keep);
      reply.push_back(final);
      reply[1] = static_cast<std::uint8_t>(reply.size() >> 8);
      reply[2] = static_cast<std::uint8_t>(reply.size() & 0xFF);
      if (summed) reply.back() = FrameChecksum(Bytes(reply.begin(), reply.end() - 1));
      break;
    }
    // Other faults leave the reply unchanged here.
    default:
      break;
  }
  return reply;
}

}  // namespace tavu::sim
