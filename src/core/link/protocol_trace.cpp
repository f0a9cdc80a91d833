/*
 * Records link frames and link events in a fixed-capacity ring, and turns each entry into a
 * readable, tab-separated line that can be filtered and saved. The frame observer's calls, OnFrame
 * and OnLinkEvent, both feed Add. at() maps a logical index, with 0 the oldest, through first_
 * onto the ring. Name labels sent frames by their command code and labels replies by the code they
 * echo, matched against the nearest earlier sent entry. TraceLine joins the time, a direction
 * mark, the name, the length and the hex bytes. SaveTrace writes a header followed by each line
 * that passes the case-insensitive filter.
 */
#include "core/link/protocol_trace.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/link/wire_codec.h"
#include "core/tool_version.h"

namespace tavu {
namespace {

// Two uppercase hex digits plus the terminator fit the 3-char buffer: 0x0B gives "0B".
std::string Hex2(std::uint8_t b) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}

// Known codes get their language rows. 0x66 names the greeting only when a first value byte 0x01
// follows, and otherwise names a settings read. Other codes take the name that controls supplies,
// or else "0x" plus hex, so an unnamed 0x7F reads "0x7F".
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
  Add(direction == FrameDirection::Out ? TraceKind::Out : TraceKind::In, frame);
}

void ProtocolTrace::OnLinkEvent(LinkEvent event, const Bytes& bytes) {
  switch (event) {
    case LinkEvent::PartialReply: Add(TraceKind::Partial, bytes); break;
    case LinkEvent::TimeOut: Add(TraceKind::TimeOut, bytes); break;
    case LinkEvent::Retry: Add(TraceKind::Retry, bytes); break;
    case LinkEvent::Requeue: Add(TraceKind::Requeue, bytes); break;
    case LinkEvent::Drop: Add(TraceKind::Drop, bytes); break;
  }
}

void ProtocolTrace::Add(TraceKind kind, const Bytes& bytes) {
  // total_ counts every entry ever added; count_ grows only while the ring fills.
  ++total_;
  if (ring_.size() < kCapacity) {
    ring_.push_back(TraceEntry{clock_.now(), kind, bytes});
    ++count_;
    return;
  }
  // Full: the oldest slot takes the new entry, reusing its storage.
  TraceEntry& slot = ring_[first_];
  slot.time = clock_.now();
  slot.kind = kind;
  slot.bytes.assign(bytes.begin(), bytes.end());
  // Advancing first_ makes the slot just written the newest. With capacity 3, after 4 adds first_
  // is 1, so at(0) reads ring_[1], the oldest kept.
  first_ = (first_ + 1) % kCapacity;
}

const TraceEntry& ProtocolTrace::at(std::size_t index) const { return ring_[(first_ + index) % ring_.size()]; }

// total_ is left as it was, so it keeps counting across clears.
void ProtocolTrace::clear() {
  ring_.clear();
  first_ = 0;
  count_ = 0;
}

std::string CommandName(const Bytes& frame, const LanguageTable& texts, CommandControls controls) {
  if (frame.empty()) return {};
  // A framed request starts with the start byte; a bare command with its code.
  const std::size_t at = frame[0] == kStartByte && frame.size() > 1 ? 1 : 0;
  // For example, start byte, 0x66, 0x01 gives at 1, code 0x66 and first value 0x01, which names
  // the greeting.
  const bool hasValue = frame.size() > at + 1;
  return NameOfCode(frame[at], hasValue ? frame[at + 1] : 0, hasValue, texts, controls);
}

std::string ProtocolTrace::Name(std::size_t index, const LanguageTable& texts) const {
  const TraceEntry& entry = at(index);
  switch (entry.kind) {
    case TraceKind::Out: return CommandName(entry.bytes, texts, controls_);
    // Replies leave the switch and are named below by the code they echo.
    case TraceKind::In: break;
    case TraceKind::Partial: return texts.Text(lang_row::kTracePartial);
    case TraceKind::TimeOut: return texts.Text(lang_row::kTraceTimeOut);
    case TraceKind::Retry: return texts.Text(lang_row::kTraceRetry);
    case TraceKind::Requeue: return texts.Text(lang_row::kTraceRequeue) + ": " + CommandName(entry.bytes, texts, controls_);
    case TraceKind::Drop: return texts.Text(lang_row::kTraceDrop);
    case TraceKind::On: return texts.Text(lang_row::kTraceOn);
    case TraceKind::Off: return texts.Text(lang_row::kTraceOff);
  }
  const std::string dots = "\u2026";
  if (entry.bytes.size() < 4) return dots;  // too short to echo anything
  // The fourth byte of a reply is taken as the code of the request it answers.
  const std::uint8_t echo = entry.bytes[3];
  // Walks back past non-sent entries to the nearest sent one only. If its code byte matches, that
  // request's full name, value byte included, is used; a mismatch stops the search and names the
  // echoed code alone.
  for (std::size_t i = index; i-- > 0;) {
    const TraceEntry& request = at(i);
    if (request.kind != TraceKind::Out) continue;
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

std::string TraceTime(const DateTime& time) {
  char text[32];
  // Each field is reduced so it fits its width and the buffer: 9:05:07, 42 ms gives
  // "09:05:07.042".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", time.hour % 100, time.minute % 100, time.second % 100,
                time.millisecond % 1000);
  return text;
}

const char* TraceDirection(TraceKind kind) {
  switch (kind) {
    case TraceKind::Out: return "\u2192";
    case TraceKind::In:
    case TraceKind::Partial: return "\u2190";
    case TraceKind::On:
    case TraceKind::Off: return "*";
    // Time-outs, retries, requeues and drops are marked "!".
    default: return "!";
  }
}

std::string TraceLine(const ProtocolTrace& trace, std::size_t index, const LanguageTable& texts) {
  const TraceEntry& entry = trace.at(index);
  return TraceTime(entry.time) + '\t' + TraceDirection(entry.kind) + '\t' + trace.Name(index, texts) + '\t' +
         std::to_string(entry.bytes.size()) + '\t' + HexBytes(entry.bytes);
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// An empty filter matches every line. Case folding covers ASCII letters only, so "aa 66" matches
// "AA 66".
bool TraceMatches(const std::string& line, const std::string& filter) {
  if (filter.empty()) return true;
  const auto hit = std::search(line.begin(), line.end(), filter.begin(), filter.end(),
                               [](char a, char b) { return Lower(a) == Lower(b); });
  return hit != line.end();
}

std::string TraceHeader(const TraceSource& source, const LanguageTable& texts) {
  const std::string none = texts.Text(lang_row::kTraceNone);
  const auto line = [&](std::size_t label, const std::string& value) {
    // Empty values, such as no firmware while unconnected, print the language's "none" text.
    return texts.Text(label) + ": " + (value.empty() ? none : value) + "\n";
  };
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", source.saved.year % 10000, source.saved.month % 100,
                source.saved.day % 100);
  return source.title + "\n" + line(lang_row::kTraceDate, std::string(date) + " " + TraceTime(source.saved)) +
         line(lang_row::kTraceTool, kToolVersion) + line(lang_row::kTracePort, source.port) +
         line(lang_row::kTraceFirmware, source.firmware) + "\n";
}

void SaveTrace(const ProtocolTrace& trace, const LanguageTable& texts, const std::string& filter,
               const TraceSource& source, platform::Dialogs& dialogs, platform::Files& files) {
  const auto chosen = dialogs.chooseFileToSave("Text (*.txt *.log)");
  // A cancelled dialog writes nothing.
  if (!chosen) return;
  const std::string path = platform::WithDefaultExtension(*chosen, ".txt");
  std::string text = TraceHeader(source, texts);
  // The header is always written; only the entry lines are filtered, so a filter matching nothing
  // still saves the header.
  for (std::size_t i = 0; i < trace.size(); ++i) {
    std::string line = TraceLine(trace, i, texts);
    if (!TraceMatches(line, filter)) continue;
    text += line;
    text += '\n';
  }
  std::string error;
  const bool ok = platform::WriteFileWhole(files, path, Bytes(text.begin(), text.end()), error);
  // A failed write shows the path and the error text in an error message; otherwise nothing is
  // shown.
  if (!ok) dialogs.showMessage(FillPlaceholders(texts.Text(lang_row::kCannotSave), {path, error}), platform::Severity::Error);
}

}  // namespace tavu
