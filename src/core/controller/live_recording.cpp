/*
 * Writes and reads the live-data recording. It is a CSV text of '#' info records, then a header
 * row, then one row per frame holding its time, the decoded values at fixed decimals, the listed
 * errors and the frame in hex. kTable fixes the column order for both the header and each row.
 * Reading runs CsvReader, which splits records and tolerates a cut-off last line, then
 * RecordingTableReader, which reads info records up to a header naming the time column and then
 * skips blank and info lines among the rows. ParseRecording keeps each row whose time and frame
 * read back and spaces their moments through RecordingClock; ProblemOfRecording says why a text
 * yields no recording.
 */
#include "core/controller/live_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/controller/recording_problems.h"
#include "core/platform/locale.h"
#include "core/viewer/viewer_rows.h"

namespace tavu {
namespace {

namespace lr = live_recording;

// One plain function per cylinder, so the constexpr table can hold a function pointer for each
// petrol time.
template <std::size_t K>
double PetrolMs(const LiveValues& v) {
  return v.petrolMs[K];
}

using lr::ColumnKind;
namespace vrow = viewer::row;

// Decimals written: the resolution of each field in the frame, so the text
// holds the value exactly (lambda: 0.0196 V a count).
constexpr std::array<lr::Column, lr::kColumns> kTable{{
    {lr::kTimeName, ColumnKind::kTime, "", 0, 0, 0, 0, nullptr},
    {"rpm", ColumnKind::kNumber, "rpm", 0, 0, vrow::kRpm, 0, [](const LiveValues& v) { return v.rpm; }},
    {"petrol time 1 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 1, PetrolMs<0>},
    {"petrol time 2 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 2, PetrolMs<1>},
    {"petrol time 3 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 3, PetrolMs<2>},
    {"petrol time 4 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 4, PetrolMs<3>},
    {"petrol time 5 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 5, PetrolMs<4>},
    {"petrol time 6 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 6, PetrolMs<5>},
    {"petrol time 7 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 7, PetrolMs<6>},
    {"petrol time 8 [ms]", ColumnKind::kNumber, "ms", 1, 1, vrow::kPetrolTime, 8, PetrolMs<7>},
    {"gas time [ms]", ColumnKind::kNumber, "ms", 3, 1, vrow::kGasTime, 0, [](const LiveValues& v) { return v.gasMs; }},
    {"lambda 1 [V]", ColumnKind::kNumber, "V", 4, 2, vrow::kLambda1, 0,
     [](const LiveValues& v) { return v.Lambda1(); }},
    {"lambda 2 [V]", ColumnKind::kNumber, "V", 4, 2, vrow::kLambda2, 0,
     [](const LiveValues& v) { return v.Lambda2(); }},
    {"P1 [bar]", ColumnKind::kNumber, "bar", 2, 2, vrow::kP1, 0, [](const LiveValues& v) { return v.p1Bar; }},
    {"MAP [kPa]", ColumnKind::kNumber, "kPa", 0, 1, vrow::kMap, 0, [](const LiveValues& v) { return v.mapKpa; }},
    {"battery [V]", ColumnKind::kNumber, "V", 2, 2, vrow::kBattery, 0,
     [](const LiveValues& v) { return v.batteryV; }},
    {"reducer temperature [°C]", ColumnKind::kNumber, "°C", 0, 0, vrow::kReducerTemp, 0,
     [](const LiveValues& v) { return static_cast<double>(v.reducerTempC); }},
    {"gas temperature [°C]", ColumnKind::kNumber, "°C", 0, 0, vrow::kGasTemp, 0,
     [](const LiveValues& v) { return static_cast<double>(v.gasTempC); }},
    {"tank voltage [V]", ColumnKind::kNumber, "V", 2, 2, vrow::kTankVoltage, 0,
     [](const LiveValues& v) { return v.tankV; }},
    {"gas level", ColumnKind::kNumber, "", 0, 0, vrow::kGasLevel, 0,
     [](const LiveValues& v) { return static_cast<double>(v.gasLevel); }},
    {"fuel", ColumnKind::kFuel, "", 0, 0, vrow::kFuel, 0, [](const LiveValues& v) { return v.onGas ? 1.0 : 0.0; }},
    {lr::kErrorsName, ColumnKind::kErrors, "", 0, 0, 0, 0, nullptr},
    {lr::kFrameName, ColumnKind::kFrame, "", 0, 0, 0, 0, nullptr},
}};

// Built at compile time from kTable, so the header's names and the rows' field order cannot drift
// apart.
constexpr std::array<std::string_view, lr::kColumns> kHeader = [] {
  std::array<std::string_view, lr::kColumns> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kTable[i].name;
  return names;
}();
// AppendRecordingRow writes the time first and the hex frame last, with the value columns between
// them in table order. The header must put those two columns at the same ends.
static_assert(kHeader.front() == lr::kTimeName && kHeader.back() == lr::kFrameName);

// The records ahead of the table: '#' and a key, then the values.
constexpr std::string_view kFormatKey = "TAVU recording";
// Keys of the info records; ReadInfo matches the text after the mark against them.
constexpr std::string_view kToolKey = "tool";
constexpr std::string_view kFirmwareKey = "firmware";
constexpr std::string_view kVariantKey = "variant";
constexpr std::string_view kCylindersKey = "cylinders";
constexpr std::string_view kCorrectionsKey = "injector corrections";

// `value` rounded half to even to `decimals` decimals, with a point.
void AppendFixed(std::string& out, double value, int decimals) {
  // decimals must lie in 0..4 to index kScale. The value is scaled to an integer and its digits
  // are made least significant first, then written in reverse with the point inserted. The loop
  // runs until decimals+1 digits exist, so 0.05 at 2 decimals gives scaled 5, digits 5, 0, 0 and
  // the text 0.05. A value that scales to 0 gets no minus sign.
  static constexpr long long kScale[] = {1, 10, 100, 1000, 10000};
  const long long scale = kScale[decimals];
  long long scaled = platform::RoundHalfEven(value * static_cast<double>(scale));
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled > 0 || n <= decimals);
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    if (i == decimals && decimals > 0) out += '.';
  }
}

bool NeedsQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

// A text field, quoted (quotes doubled) when it holds a comma, a quote or a line break.
void AppendText(std::string& out, std::string_view text) {
  // For example a,b is written as "a,b", and say "hi" as "say ""hi""".
  if (!NeedsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Writes each value column in order through `field(append)`, where `append`
// writes the value's text to a string.
template <typename Field>
void EachValue(const LiveValues& v, Field&& field) {
  // Time and frame columns never call field, so `field` runs once for each value column. The
  // errors column joins the listed texts with kErrorSeparator and is empty when none are listed.
  for (const lr::Column& column : kTable) {
    switch (column.kind) {
      case ColumnKind::kNumber:
        field([&](std::string& out) { AppendFixed(out, column.value(v), column.fileDecimals); });
        break;
      case ColumnKind::kFuel:
        field([&](std::string& out) { out += v.onGas ? lr::kGasText : lr::kPetrolText; });
        break;
      case ColumnKind::kErrors:
        field([&](std::string& out) {
          for (std::size_t i = 0; i < v.errors.size(); ++i) {
            if (i > 0) out += lr::kErrorSeparator;
            out += v.errors[i];
          }
        });
        break;
      case ColumnKind::kTime:
      case ColumnKind::kFrame:
        break;
    }
  }
}

// Only the last two digits are written: 125 gives 25.
void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

// Accepts both letter cases; -1 marks a character that is not hex.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Bytes written as pairs of hexadecimal digits, spaces between them allowed.
std::optional<Bytes> ParseHex(std::string_view text) {
  // Spaces may stand between pairs but not inside one. A lone digit at the end or a non-hex
  // character refuses the whole text, and an empty text gives no bytes.
  Bytes bytes;
  bytes.reserve(text.size() / 3 + 1);
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    i += 2;
  }
  return bytes;
}

// Reads exactly `count` decimal digits at `at`, with no sign. It gives false when the text is too
// short or a character is not a digit.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// An empty line reads as one empty field.
bool IsBlank(const CsvRecord& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

const std::array<live_recording::Column, live_recording::kColumns>& live_recording::Columns() { return kTable; }
const std::array<std::string_view, live_recording::kColumns>& live_recording::HeaderNames() { return kHeader; }

// Each info record is the mark, the key and its values, comma-separated with quoting and ended by
// CR LF. The cylinder value is empty when not positive, and the corrections record has no values
// when there are none. The header row follows the info records.
std::string RecordingStart(const RecordingInfo& info) {
  std::string out;
  const auto record = [&out](std::string_view key, const std::vector<std::string>& values) {
    out += lr::kInfoMark;
    out += key;
    for (const auto& value : values) {
      out += ',';
      AppendText(out, value);
    }
    out += "\r\n";
  };
  record(kFormatKey, {std::to_string(lr::kFormat)});
  record(kToolKey, {info.tool});
  record(kFirmwareKey, {info.firmware});
  record(kVariantKey, {info.variant});
  record(kCylindersKey, {info.cylinders > 0 ? std::to_string(info.cylinders) : std::string()});
  std::vector<std::string> corrections;
  if (info.corrections)
    for (const int k : *info.corrections) corrections.push_back(std::to_string(k));
  record(kCorrectionsKey, corrections);
  return out + RecordingHeaderRow();
}

// Names are quoted where they need it, like any other text field.
std::string RecordingHeaderRow() {
  std::string out;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (i > 0) out += ',';
    AppendText(out, kHeader[i]);
  }
  return out + "\r\n";
}

// Value fields are quoted where needed, since an error text may hold a comma. The hex frame goes
// last, unquoted.
void AppendRecordingRow(std::string& out, const LiveValues& values, const DateTime& when, const Bytes& frame) {
  out += RecordingTime(when);
  std::string text;
  EachValue(values, [&](auto&& append) {
    out += ',';
    text.clear();
    append(text);
    AppendText(out, text);
  });
  out += ',';
  AppendHex(out, frame);
  out += "\r\n";
}

// Gives the same texts a row holds, unquoted, one per value column; time and frame are not among
// them.
std::vector<std::string> RecordedValues(const LiveValues& v) {
  std::vector<std::string> values;
  EachValue(v, [&](auto&& append) { append(values.emplace_back()); });
  return values;
}

// Bytes 1 and 2 hold the frame's whole length, high byte first, so a 56-byte frame needs 0x00 and
// 0x38 there.
bool IsRecordableFrame(const Bytes& frame) {
  return frame.size() >= live_frame::kMinimumLength &&
         (static_cast<std::size_t>(frame[1]) << 8 | frame[2]) == frame.size();
}

// Each field is cut to its width's digits so the text fits the buffer, giving for example
// 2026-12-11 10:30:00.240.
std::string RecordingTime(const DateTime& when) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", when.year % 10000, when.month % 100,
                when.day % 100, when.hour % 100, when.minute % 100, when.second % 100, when.millisecond % 1000);
  return text;
}

std::optional<DateTime> ParseRecordingTime(std::string_view text) {
  // 2026-12-11 10:30:00.240 as this tool writes it; as a spreadsheet saves it
  // again also 11.12.2026 10:30:00, 2026/12/11 10:30, a decimal comma, fewer
  // digits of the fraction or none.
  DateTime t;
  // Date and time are split at the first space. The date must be 10 characters: year first with
  // '-' or '/' in both places, or day first with dots.
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view date = text.substr(0, space);
  const std::string_view time = text.substr(space + 1);
  if (date.size() != 10) return std::nullopt;
  if ((date[4] == '-' && date[7] == '-') || (date[4] == '/' && date[7] == '/')) {
    if (!ParseDigits(date, 0, 4, t.year) || !ParseDigits(date, 5, 2, t.month) || !ParseDigits(date, 8, 2, t.day))
      return std::nullopt;
  } else if (date[2] == '.' && date[5] == '.') {
    if (!ParseDigits(date, 0, 2, t.day) || !ParseDigits(date, 3, 2, t.month) || !ParseDigits(date, 6, 4, t.year))
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  // 10:30, 10:30:00, 10:30:00.2 .. 10:30:00.240
  if (time.size() < 5 || time[2] != ':' || !ParseDigits(time, 0, 2, t.hour) || !ParseDigits(time, 3, 2, t.minute))
    return std::nullopt;
  // Accepted time lengths are 5, 8, or 10 to 12 characters. Lengths 6 and 7, and 9 (a separator
  // with no digits), are refused.
  if (time.size() > 5) {
    if (time.size() < 8 || time[5] != ':' || !ParseDigits(time, 6, 2, t.second)) return std::nullopt;
    if (time.size() > 8) {
      const std::size_t digits = time.size() - 9;
      if ((time[8] != '.' && time[8] != ',') || digits < 1 || digits > 3 ||
          !ParseDigits(time, 9, digits, t.millisecond))
        return std::nullopt;
      // Scales the fraction to milliseconds, so .2 gives 200 and .24 gives 240.
      for (std::size_t d = digits; d < 3; ++d) t.millisecond *= 10;
    }
  }
  // IsValidDate checks the date; hours above 23 and minutes or seconds above 59 are refused.
  if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string ElapsedText(std::int64_t milliseconds) {
  // Negative spans show as 00:00. Under an hour the text is mm:ss; from an hour on, unpadded hours
  // come first, so 3725000 ms gives 1:02:05.
  const std::int64_t s = std::max<std::int64_t>(0, milliseconds) / 1000;
  std::string text;
  if (s >= 3600) {
    text = std::to_string(s / 3600);
    text += ':';
  }
  AppendTwoDigits(text, static_cast<int>(s / 60 % 60));
  text += ':';
  AppendTwoDigits(text, static_cast<int>(s % 60));
  return text;
}

CsvReader::CsvReader(std::string_view text) : text_(text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A byte order mark at the very start is skipped.
  if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
}

bool CsvReader::Next(CsvRecord& record) {
  if (at_ >= text_.size()) return false;
  std::size_t used = 0;  // fields of `record` filled so far; the rest is old storage
  const auto field = [&]() -> std::string& {
    if (used == record.fields.size()) record.fields.emplace_back();
    std::string& f = record.fields[used++];
    f.clear();
    return f;
  };
  // A field is made before the loop, so every record has at least one field and fields[0] exists
  // for IsInfo and ReadInfo.
  std::string* current = &field();
  bool quoted = false;       // inside a quoted field
  bool fieldQuoted = false;  // this field began with a quote
  const std::string_view text = text_;
  std::size_t i = at_;
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quoting is one quote character.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          *current += '"';
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        *current += c;
      }
      ++i;
      continue;
    }
    // A quote opens quoting only as a field's first character, and elsewhere it is kept as text.
    // After a quoted part closes, any following characters join the same field.
    if (c == '"' && current->empty() && !fieldQuoted) {
      quoted = fieldQuoted = true;
    } else if (c == ',') {
      current = &field();
      fieldQuoted = false;
    } else if (c == '\r' || c == '\n') {
      // CR LF ends a record as one break, and a lone CR or LF ends it too. Line breaks inside
      // quotes stay in the field.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      at_ = i + 1;
      // Drops fields left over from the record's earlier use.
      record.fields.resize(used);
      record.ended = true;
      return true;
    } else {
      *current += c;
    }
    ++i;
  }
  // Text after the last line break is a record that was cut off, or one a
  // writer left without its line end; a quote still open means it was cut.
  at_ = text.size();
  record.fields.resize(used);
  record.ended = false;
  return true;
}

// Each record is copied out, because the reader reuses one record's storage.
std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  return records;
}

namespace {

// fields[0] always exists, since CsvReader gives every record at least one field.
bool IsInfo(const CsvRecord& record) { return !record.fields[0].empty() && record.fields[0][0] == lr::kInfoMark; }

// The whole text must be an integer: empty text, spaces, a leading plus or trailing characters
// give nullopt.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// One record about the recording; keys this tool does not know are ignored.
void ReadInfo(const CsvRecord& record, RecordingInfo& info) {
  // The key follows the one-character mark. The format becomes 0 when unreadable, and the cylinder
  // count becomes 0 outside 1..kCylinders. Corrections are taken only when the record holds
  // exactly kCylinders values, each in -128..127; one bad value leaves the earlier corrections as
  // they were.
  const std::string_view key = std::string_view(record.fields[0]).substr(1);
  const auto value = [&](std::size_t n) { return n < record.fields.size() ? record.fields[n] : std::string(); };
  if (key == kFormatKey) {
    info.format = ParseInt(value(1)).value_or(0);
  } else if (key == kToolKey) {
    info.tool = value(1);
  } else if (key == kFirmwareKey) {
    info.firmware = value(1);
  } else if (key == kVariantKey) {
    info.variant = value(1);
  } else if (key == kCylindersKey) {
    const auto n = ParseInt(value(1));
    info.cylinders = n && *n > 0 && *n <= static_cast<int>(lr::kCylinders) ? *n : 0;
  } else if (key == kCorrectionsKey && record.fields.size() == lr::kCylinders + 1) {
    std::array<int, lr::kCylinders> corrections{};
    for (std::size_t k = 0; k < lr::kCylinders; ++k) {
      const auto n = ParseInt(record.fields[k + 1]);
      if (!n || *n < -128 || *n > 127) return;
      corrections[k] = *n;
    }
    info.corrections = corrections;
  }
}

// The fields of a row in one text, each followed by a NUL (one inside a field
// becomes a space); the frame's own field is left empty.
std::string Cells(std::vector<std::string>& fields, std::size_t frameColumn) {
  // For example, fields t, 5 and AA with the frame in column 2 give t NUL 5 NUL NUL. NULs inside a
  // field become spaces in the passed fields, so they cannot split a cell.
  std::size_t size = 0;
  for (const auto& f : fields) size += f.size() + 1;
  std::string cells;
  cells.reserve(size);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != frameColumn) {
      std::replace(fields[i].begin(), fields[i].end(), '\0', ' ');
      cells += fields[i];
    }
    cells += '\0';
  }
  return cells;
}

// The `column`th NUL-ended field of `cells`; empty past the last.
std::string_view Cell(std::string_view cells, std::size_t column) {
  // Skips `column` NULs; a column past the last NUL-ended field gives an empty view.
  std::size_t at = 0;
  for (std::size_t i = 0; i < column; ++i) {
    at = cells.find('\0', at);
    if (at == std::string_view::npos) return {};
    ++at;
  }
  const std::size_t end = cells.find('\0', at);
  if (end == std::string_view::npos) return {};
  return cells.substr(at, end - at);
}

}  // namespace

// When two columns share a name, gives the first.
std::optional<std::size_t> Recording::Column(std::string_view name) const {
  const auto it = std::find(columns.begin(), columns.end(), name);
  if (it == columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns.begin());
}

std::string Recording::Value(std::size_t row, std::size_t column) const {
  // The frame column's own cell is empty, so its text is rebuilt from the stored bytes in
  // AppendHex's form.
  if (column == frameColumn) {
    std::string hex;
    AppendHex(hex, rows[row].frame);
    return hex;
  }
  return std::string(Cell(rows[row].cells, column));
}

std::optional<double> Recording::Number(std::size_t row, std::size_t column) const {
  std::string text(Cell(rows[row].cells, column));
  // A spreadsheet may have saved the number with a decimal comma.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
    text[text.find(',')] = '.';
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

// The time cell's text as it was saved.
std::string_view Recording::Time(std::size_t row) const { return Cell(rows[row].cells, timeColumn); }

// Gives the last row whose moment is at or before ms, or row 0 when ms comes before every row, by
// a linear scan from the start. With moments 0, 200 and 400 and ms 350, it gives row 1.
std::size_t Recording::RowAt(std::int64_t ms) const {
  std::size_t row = 0;
  while (row + 1 < rows.size() && rows[row + 1].ms <= ms) ++row;
  return row;
}

// Info records before the header fill info_. The header is the first complete record naming the
// time column; a cut-off one is passed over. A text with no format record is taken as the format
// with the table alone, so any info read is dropped. Gives false when the text ends without a
// header.
bool RecordingTableReader::ReadHeader() {
  CsvRecord record;
  bool formatNamed = false;
  for (;;) {
    if (!csv_.Next(record)) return false;
    if (IsBlank(record)) continue;
    if (IsInfo(record)) {
      ReadInfo(record, info_);
      formatNamed = formatNamed || record.fields[0].substr(1) == kFormatKey;
      continue;
    }
    const auto time = std::find(record.fields.begin(), record.fields.end(), lr::kTimeName);
    if (time == record.fields.end() || !record.ended) continue;
    if (!formatNamed) info_ = {};  // the first format: the table alone
    timeColumn_ = static_cast<std::size_t>(time - record.fields.begin());
    columns_ = std::move(record.fields);
    return true;
  }
}

std::optional<std::size_t> RecordingTableReader::Column(std::string_view name) const {
  const auto it = std::find(columns_.begin(), columns_.end(), name);
  if (it == columns_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns_.begin());
}

// Passes over blank lines and info records among the rows.
bool RecordingTableReader::NextRow(CsvRecord& row) {
  while (csv_.Next(row))
    if (!IsBlank(row) && !IsInfo(row)) return true;
  return false;
}

// A row too short to reach the time column has no time.
std::optional<DateTime> RecordingTableReader::TimeOf(const CsvRecord& row) const {
  if (timeColumn_ >= row.fields.size()) return std::nullopt;
  return ParseRecordingTime(row.fields[timeColumn_]);
}

// A row needs a readable time and a hex frame that passes IsRecordableFrame. Other rows are
// skipped and counted, except a last row cut off before its line end. Moments come from
// RecordingClock, so they never go backwards. No header, no frame column or no kept row gives
// nullopt.
std::optional<Recording> ParseRecording(std::string_view text) {
  RecordingTableReader reader(text);
  if (!reader.ReadHeader()) return std::nullopt;
  Recording recording;
  recording.info = reader.info();
  recording.columns = reader.columns();
  const auto frame = reader.Column(lr::kFrameName);
  if (!frame) return std::nullopt;
  recording.timeColumn = reader.timeColumn();
  recording.frameColumn = *frame;
  RecordingClock clock;
  CsvRecord record;
  while (reader.NextRow(record)) {
    auto& fields = record.fields;
    const std::optional<DateTime> when = reader.TimeOf(record);
    std::optional<Bytes> bytes;
    if (when && *frame < fields.size()) bytes = ParseHex(fields[*frame]);
    if (!when || !bytes || !IsRecordableFrame(*bytes)) {
      // A last row cut off is the end of the recording; another is skipped.
      if (record.ended) ++recording.skipped;
      continue;
    }
    // A last row without its line end whose frame is whole was written whole
    // but for the line end; it plays.
    recording.rows.push_back({clock.Moment(MillisecondsOf(*when)), std::move(*bytes), Cells(fields, *frame)});
  }
  if (recording.rows.empty()) return std::nullopt;
  return recording;
}

// Checks in the order a reader would fail: no header, then a missing frame column when frames are
// needed, then the rows. It gives kNone at the first row with a readable time.
RecordingProblem ProblemOfRecording(std::string_view text, bool needsFrames) {
  RecordingTableReader reader(text);
  if (!reader.ReadHeader()) {
    // A spreadsheet in a locale with decimal commas saves with semicolons between the fields.
    CsvReader csv(text);
    CsvRecord record;
    while (csv.Next(record))
      for (const auto& field : record.fields)
        for (std::size_t at = 0; at <= field.size();) {
          // Each field is split at semicolons. When one piece is the time column's name, the text
          // was saved with semicolons between fields. The loop ends once at passes the field's
          // end.
          const std::size_t end = std::min(field.find(';', at), field.size());
          if (std::string_view(field).substr(at, end - at) == lr::kTimeName && field.find(';') != std::string::npos)
            return RecordingProblem::kSemicolons;
          at = end + 1;
        }
    return RecordingProblem::kNoTimeColumn;
  }
  if (needsFrames && !reader.Column(lr::kFrameName)) return RecordingProblem::kNoFrameColumn;
  CsvRecord row;
  bool anyRow = false;
  while (reader.NextRow(row)) {
    anyRow = true;
    if (reader.TimeOf(row)) return RecordingProblem::kNone;
  }
  return anyRow ? RecordingProblem::kNoReadableTime : RecordingProblem::kNoRows;
}

// Gives the language row for a problem, or 0 for kNone.
std::size_t RowOfProblem(RecordingProblem problem) {
  switch (problem) {
    case RecordingProblem::kNoTimeColumn: return lang_row::kRecordingNoTimeColumn;
    case RecordingProblem::kSemicolons: return lang_row::kRecordingSemicolons;
    case RecordingProblem::kNoFrameColumn: return lang_row::kRecordingNoFrameColumn;
    case RecordingProblem::kNoReadableTime: return lang_row::kRecordingNoReadableTime;
    case RecordingProblem::kNoRows: return lang_row::kRecordingNoRows;
    case RecordingProblem::kNone: break;
  }
  return 0;
}

// Keeps moments from going backwards, for example when the computer's clock was set back. A moment
// before the last is moved to the last plus kPollSpacingMs, and the offset grows by the same shift
// so later rows keep their spacing. With last 10000, offset 0 and recorded 5000, the offset
// becomes 5000 + kPollSpacingMs. Equal moments are left as they are.
std::int64_t RecordingClock::Moment(std::int64_t recordedMs) {
  std::int64_t moment = recordedMs + offset_;
  if (last_ && moment < *last_) {
    offset_ += *last_ + lr::kPollSpacingMs - moment;
    moment = *last_ + lr::kPollSpacingMs;
  }
  last_ = moment;
  return moment;
}

// A gap that is negative or longer than kLongestSpacingMs, such as a pause in the recording,
// replays as kPollSpacingMs.
int ReplaySpacingMs(const RecordedRow& from, const RecordedRow& to) {
  const std::int64_t spacing = to.ms - from.ms;
  if (spacing < 0 || spacing > lr::kLongestSpacingMs) return lr::kPollSpacingMs;
  return static_cast<int>(spacing);
}

}  // namespace tavu
