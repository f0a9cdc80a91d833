#include "core/controller/live_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/controller/live_frame.h"

namespace tavu {
namespace {

namespace lr = live_recording;

constexpr std::array<std::string_view, lr::kColumns> kHeader{
    "time",
    "rpm",
    "petrol time 1 [ms]",
    "petrol time 2 [ms]",
    "petrol time 3 [ms]",
    "petrol time 4 [ms]",
    "petrol time 5 [ms]",
    "petrol time 6 [ms]",
    "petrol time 7 [ms]",
    "petrol time 8 [ms]",
    "gas time [ms]",
    "lambda 1 [V]",
    "lambda 2 [V]",
    "P1 [bar]",
    "MAP [kPa]",
    "battery [V]",
    "reducer temperature [°C]",
    "gas temperature [°C]",
    "tank voltage [V]",
    "gas level",
    "fuel",
    "errors",
    "frame (hex)",
};

// The records ahead of the table: '#' and a key, then the values.
constexpr std::string_view kFormatKey = "TAVU recording";
constexpr std::string_view kToolKey = "tool";
constexpr std::string_view kFirmwareKey = "firmware";
constexpr std::string_view kVariantKey = "variant";
constexpr std::string_view kCylindersKey = "cylinders";
constexpr std::string_view kCorrectionsKey = "injector corrections";

// Decimals of each number: the resolution of its field in the frame, so the
// text holds the dashboard's value exactly (lambda: 0.0196 V a count).
constexpr int kRpmDecimals = 0;
constexpr int kPetrolDecimals = 1;
constexpr int kGasDecimals = 3;
constexpr int kLambdaDecimals = 4;
constexpr int kP1Decimals = 2;
constexpr int kMapDecimals = 0;
constexpr int kBatteryDecimals = 2;
constexpr int kTemperatureDecimals = 0;

// `value` rounded half to even to `decimals` decimals, with a point.
void AppendFixed(std::string& out, double value, int decimals) {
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

// The locale's number text with a point: its decimal separator becomes a point,
// its thousands separator goes.
void AppendPointNumber(std::string& out, const std::string& text, const platform::Locale& locale) {
  const std::string decimal = platform::Utf8(locale.decimalSeparator());
  const std::string thousands = locale.thousandsSeparator() ? platform::Utf8(locale.thousandsSeparator()) : "";
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, decimal.size(), decimal) == 0) {
      out += '.';
      i += decimal.size();
    } else if (!thousands.empty() && text.compare(i, thousands.size(), thousands) == 0) {
      i += thousands.size();
    } else {
      out += text[i++];
    }
  }
}

// Writes each value column in order through `field(append)`, where `append`
// writes the value's text (nothing for a hidden control) to a string.
template <typename Field>
void EachValue(const window::WindowModel& m, const platform::Locale& locale, Field&& field) {
  const auto number = [&](const window::Gauge& gauge, int decimals) {
    field([&](std::string& out) {
      if (gauge.visible) AppendFixed(out, gauge.value, decimals);
    });
  };
  number(m.RPM_Edit, kRpmDecimals);
  for (const auto& bar : m.Skala_PB_time_n) number(bar, kPetrolDecimals);
  number(m.Skala_LPG_time, kGasDecimals);
  number(m.lambda_1, kLambdaDecimals);
  number(m.lambda_2, kLambdaDecimals);
  number(m.P1_MAP_edit, kP1Decimals);
  number(m.P_MAP_edit, kMapDecimals);
  number(m.BATERY_vpp, kBatteryDecimals);
  number(m.TempWoda, kTemperatureDecimals);
  number(m.TempGaz, kTemperatureDecimals);
  field([&](std::string& out) {
    if (m.U_zbiornika.visible) AppendPointNumber(out, m.U_zbiornika.text, locale);
  });
  field([&](std::string& out) {
    if (!m.Zaplon_panel.visible) return;
    const auto lit = std::count_if(m.Gaz_led_g.begin(), m.Gaz_led_g.end(), [](const auto& led) { return led.on; });
    out += static_cast<char>('0' + lit);
  });
  field([&](std::string& out) {
    if (m.paliwo_Switch.visible) out += m.paliwo_Switch.on ? m.paliwo_Switch.onText : m.paliwo_Switch.offText;
  });
  field([&](std::string& out) {
    if (!m.Actual_errors_Memo.visible) return;
    for (std::size_t i = 0; i < m.Actual_errors_Memo.lines.size(); ++i) {
      if (i > 0) out += lr::kErrorSeparator;
      out += m.Actual_errors_Memo.lines[i];
    }
  });
}

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Bytes written as pairs of hexadecimal digits, spaces between them allowed.
std::optional<Bytes> ParseHex(std::string_view text) {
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

bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool IsBlank(const CsvRecord& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

const std::array<std::string_view, live_recording::kColumns>& live_recording::HeaderNames() { return kHeader; }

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

std::string RecordingHeaderRow() {
  std::string out;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (i > 0) out += ',';
    AppendText(out, kHeader[i]);
  }
  return out + "\r\n";
}

void AppendRecordingRow(std::string& out, const window::WindowModel& model, const platform::Locale& locale,
                        const DateTime& when, const Bytes& frame) {
  out += RecordingTime(when);
  std::string text;
  EachValue(model, locale, [&](auto&& append) {
    out += ',';
    text.clear();
    append(text);
    AppendText(out, text);
  });
  out += ',';
  AppendHex(out, frame);
  out += "\r\n";
}

std::vector<std::string> DashboardValues(const window::WindowModel& model, const platform::Locale& locale) {
  std::vector<std::string> values;
  EachValue(model, locale, [&](auto&& append) { append(values.emplace_back()); });
  return values;
}

bool IsRecordableFrame(const Bytes& frame) {
  return frame.size() >= live_frame::kMinimumLength &&
         (static_cast<std::size_t>(frame[1]) << 8 | frame[2]) == frame.size();
}

std::string RecordingTime(const DateTime& when) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", when.year % 10000, when.month % 100,
                when.day % 100, when.hour % 100, when.minute % 100, when.second % 100, when.millisecond % 1000);
  return text;
}

std::optional<DateTime> ParseRecordingTime(std::string_view text) {
  // 0123456789012345678901
  // 2026-12-11 10:30:00.240
  if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text[19] != '.')
    return std::nullopt;
  DateTime t;
  if (!ParseDigits(text, 0, 4, t.year) || !ParseDigits(text, 5, 2, t.month) || !ParseDigits(text, 8, 2, t.day) ||
      !ParseDigits(text, 11, 2, t.hour) || !ParseDigits(text, 14, 2, t.minute) ||
      !ParseDigits(text, 17, 2, t.second) || !ParseDigits(text, 20, 3, t.millisecond))
    return std::nullopt;
  if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string ElapsedText(std::int64_t milliseconds) {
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
  std::string* current = &field();
  bool quoted = false;       // inside a quoted field
  bool fieldQuoted = false;  // this field began with a quote
  const std::string_view text = text_;
  std::size_t i = at_;
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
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
    if (c == '"' && current->empty() && !fieldQuoted) {
      quoted = fieldQuoted = true;
    } else if (c == ',') {
      current = &field();
      fieldQuoted = false;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      at_ = i + 1;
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

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  return records;
}

namespace {

bool IsInfo(const CsvRecord& record) { return !record.fields[0].empty() && record.fields[0][0] == lr::kInfoMark; }

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// One record about the recording; keys this tool does not know are ignored.
void ReadInfo(const CsvRecord& record, RecordingInfo& info) {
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

std::optional<std::size_t> Recording::Column(std::string_view name) const {
  const auto it = std::find(columns.begin(), columns.end(), name);
  if (it == columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns.begin());
}

std::string Recording::Value(std::size_t row, std::size_t column) const {
  if (column == frameColumn) {
    std::string hex;
    AppendHex(hex, rows[row].frame);
    return hex;
  }
  return std::string(Cell(rows[row].cells, column));
}

std::optional<double> Recording::Number(std::size_t row, std::size_t column) const {
  const std::string_view text = Cell(rows[row].cells, column);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string_view Recording::Time(std::size_t row) const { return Cell(rows[row].cells, timeColumn); }

std::size_t Recording::RowAt(std::int64_t ms) const {
  std::size_t row = 0;
  while (row + 1 < rows.size() && rows[row + 1].ms <= ms) ++row;
  return row;
}

std::optional<Recording> ParseRecording(std::string_view text) {
  CsvReader reader(text);
  CsvRecord record;
  Recording recording;
  bool formatNamed = false;
  // The records about the recording, then the header.
  for (;;) {
    if (!reader.Next(record)) return std::nullopt;
    if (IsBlank(record)) continue;
    if (!IsInfo(record)) break;
    ReadInfo(record, recording.info);
    formatNamed = formatNamed || record.fields[0].substr(1) == kFormatKey;
  }
  if (!formatNamed) recording.info = {};  // the first format: the table alone
  recording.columns = record.fields;
  const auto time = recording.Column(lr::kTimeName);
  const auto frame = recording.Column(lr::kFrameName);
  if (!record.ended || !time || !frame) return std::nullopt;
  recording.timeColumn = *time;
  recording.frameColumn = *frame;
  const std::size_t needed = std::max(*time, *frame) + 1;
  while (reader.Next(record)) {
    if (IsBlank(record) || IsInfo(record)) continue;
    auto& fields = record.fields;
    std::optional<DateTime> when;
    std::optional<Bytes> bytes;
    if (fields.size() >= needed) {
      when = ParseRecordingTime(fields[*time]);
      bytes = ParseHex(fields[*frame]);
    }
    if (!when || !bytes || !IsRecordableFrame(*bytes)) {
      // A last row cut off is the end of the recording; another is skipped.
      if (record.ended) ++recording.skipped;
      continue;
    }
    // A last row without its line end whose frame is whole was written whole
    // but for the line end; it plays.
    recording.rows.push_back({MillisecondsOf(*when), std::move(*bytes), Cells(fields, *frame)});
  }
  if (recording.rows.empty()) return std::nullopt;
  return recording;
}

int ReplaySpacingMs(const RecordedRow& from, const RecordedRow& to) {
  const std::int64_t spacing = to.ms - from.ms;
  if (spacing < 0 || spacing > lr::kLongestSpacingMs) return lr::kPollSpacingMs;
  return static_cast<int>(spacing);
}

}  // namespace tavu
