#include "core/link/protocol_trace.h"

#include <algorithm>
#include <cstdio>

#include "core/link/wire_codec.h"

namespace tavu {
namespace {

std::string Hex2(std::uint8_t b) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}

std::string NameOfCode(std::uint8_t code, std::uint8_t firstValue, bool hasValue, const LanguageTable& texts,
                       CommandControls controls) {
  switch (code) {
    case 0x66: return texts.Text(hasValue && firstValue == 0x01 ? lang_row::kTraceGreeting : lang_row::kTraceReadSettings);
    case 0x55: return texts.Text(lang_row::kTracePoll);
    case 0x0B: return texts.Text(lang_row::kTraceMapWrite);
    case 0x4E: return texts.Text(lang_row::kTraceServiceRead);
    case 0x4D: return texts.Text(lang_row::kTraceServiceWrite);
    case 0x26: return texts.Text(lang_row::kTraceFactoryReset);
    default: break;
  }
  if (const std::string& control = controls(code); !control.empty()) return control;
  return "0x" + Hex2(code);
}

}  // namespace

void ProtocolTrace::OnFrame(FrameDirection direction, const Bytes& frame) {
  ++total_;
  if (ring_.size() < kCapacity) {
    ring_.push_back(TraceFrame{scheduler_.nowMs(), direction, frame});
    ++count_;
    return;
  }
  // Full: the oldest slot takes the new frame, reusing its storage.
  TraceFrame& slot = ring_[first_];
  slot.timeMs = scheduler_.nowMs();
  slot.direction = direction;
  slot.bytes.assign(frame.begin(), frame.end());
  first_ = (first_ + 1) % kCapacity;
}

const TraceFrame& ProtocolTrace::at(std::size_t index) const { return ring_[(first_ + index) % ring_.size()]; }

void ProtocolTrace::clear() {
  ring_.clear();
  first_ = 0;
  count_ = 0;
  total_ = 0;
}

std::string CommandName(const Bytes& frame, const LanguageTable& texts, CommandControls controls) {
  if (frame.empty()) return {};
  // A framed request starts with the start byte; a bare command with its code.
  const std::size_t at = frame[0] == kStartByte && frame.size() > 1 ? 1 : 0;
  const bool hasValue = frame.size() > at + 1;
  return NameOfCode(frame[at], hasValue ? frame[at + 1] : 0, hasValue, texts, controls);
}

std::string ProtocolTrace::Name(std::size_t index, const LanguageTable& texts) const {
  const TraceFrame& frame = at(index);
  if (frame.direction == FrameDirection::Out) return CommandName(frame.bytes, texts, controls_);
  const std::string dots = "\u2026";
  if (frame.bytes.size() < 4) return dots;  // too short to echo anything
  const std::uint8_t echo = frame.bytes[3];
  for (std::size_t i = index; i-- > 0;) {
    const TraceFrame& request = at(i);
    if (request.direction != FrameDirection::Out) continue;
    if (request.bytes.size() > 1 && request.bytes[1] == echo) return CommandName(request.bytes, texts, controls_);
    break;
  }
  return NameOfCode(echo, 0, false, texts, controls_);
}

std::string HexBytes(const Bytes& bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  AppendHex(text, bytes);
  return text;
}

std::string TraceTime(std::int64_t ms) {
  char text[32];
  const auto s = ms / 1000;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(s / 3600 % 100),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60), static_cast<long long>(ms % 1000));
  return text;
}

std::string TraceLine(const ProtocolTrace& trace, std::size_t index, const LanguageTable& texts) {
  const TraceFrame& frame = trace.at(index);
  return TraceTime(frame.timeMs) + '\t' + TraceDirection(frame.direction) + '\t' + trace.Name(index, texts) + '\t' +
         std::to_string(frame.bytes.size()) + '\t' + HexBytes(frame.bytes);
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool TraceMatches(const std::string& line, const std::string& filter) {
  if (filter.empty()) return true;
  const auto hit = std::search(line.begin(), line.end(), filter.begin(), filter.end(),
                               [](char a, char b) { return Lower(a) == Lower(b); });
  return hit != line.end();
}

void SaveTrace(const ProtocolTrace& trace, const LanguageTable& texts, const std::string& filter,
               platform::Dialogs& dialogs, platform::Files& files) {
  const auto chosen = dialogs.chooseFileToSave("Text (*.txt)");
  if (!chosen) return;
  std::string path = *chosen;
  if (!path.ends_with(".txt")) path += ".txt";
  std::string text;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    std::string line = TraceLine(trace, i, texts);
    if (!TraceMatches(line, filter)) continue;
    text += line;
    text += '\n';
  }
  std::string error;
  const bool ok = platform::WriteFileWhole(files, path, Bytes(text.begin(), text.end()), error);
  if (!ok) dialogs.showMessage(path + ": " + error);
}

}  // namespace tavu
