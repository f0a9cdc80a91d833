#include "core/controller/live_recording.h"

#include <algorithm>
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

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to the date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsBlank(const CsvRecord& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

const std::array<std::string_view, live_recording::kColumns>& live_recording::HeaderNames() { return kHeader; }

std::string RecordingHeader() {
  std::string header;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (i > 0) header += ',';
    AppendText(header, kHeader[i]);
  }
  header += "\r\n";
  return header;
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
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

std::int64_t MillisecondsOf(const DateTime& when) {
  const std::int64_t days = DaysFromCivil(when.year, when.month, when.day);
  return ((days * 24 + when.hour) * 60 + when.minute) * 60000 + when.second * 1000 + when.millisecond;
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

std::string WithRecordingExtension(const std::string& chosen) {
  const auto slash = chosen.find_last_of("/\\");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  if (chosen.find('.', nameAt) != std::string::npos) return chosen;
  return chosen + live_recording::kExtension;
}

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string field;
  bool quoted = false;      // inside a quoted field
  bool fieldQuoted = false; // this field began with a quote
  const auto endField = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    fieldQuoted = false;
  };
  const auto endRecord = [&](bool ended) {
    endField();
    record.ended = ended;
    records.push_back(std::move(record));
    record = {};
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        field += c;
      }
      ++i;
      continue;
    }
    if (c == '"' && field.empty() && !fieldQuoted) {
      quoted = fieldQuoted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord(true);
    } else {
      field += c;
    }
    ++i;
  }
  // Text after the last line break is a record that was cut off, or one a
  // writer left without its line end; a quote still open means it was cut.
  if (quoted || fieldQuoted || !field.empty() || !record.fields.empty()) endRecord(false);
  return records;
}

std::optional<Recording> ParseRecording(std::string_view text) {
  const std::vector<CsvRecord> records = ReadCsv(text);
  auto it = std::find_if(records.begin(), records.end(), [](const CsvRecord& r) { return !IsBlank(r); });
  if (it == records.end() || it->fields.size() != kHeader.size() ||
      !std::equal(kHeader.begin(), kHeader.end(), it->fields.begin()))
    return std::nullopt;
  Recording recording;
  for (++it; it != records.end(); ++it) {
    if (IsBlank(*it)) continue;
    const auto& fields = it->fields;
    std::optional<DateTime> when;
    std::optional<Bytes> frame;
    if (fields.size() == lr::kColumns) {
      when = ParseRecordingTime(fields[lr::kTimeColumn]);
      frame = ParseHex(fields[lr::kFrameColumn]);
    }
    if (!when || !frame || !IsRecordableFrame(*frame)) {
      // A last row cut off is the end of the recording; another is skipped.
      if (it->ended) ++recording.skipped;
      continue;
    }
    recording.rows.push_back({fields[lr::kTimeColumn], MillisecondsOf(*when), std::move(*frame)});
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
