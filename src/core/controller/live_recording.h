#pragma once
// The file of a recording of live data: a CSV file (RFC 4180) with a header row
// and one row per live frame: the local date and time with milliseconds, the
// values the dashboard shows, and the frame in hexadecimal. Numbers use a point
// and fields a comma, whatever the user's locale, so spreadsheets and log
// viewers read it; rows end with CR LF; a field that holds a comma, a quote or
// a line break is quoted. The header names each column with its unit.
//
// Reading goes the other way: the rows whose frames can be played again, in
// order. A row cut off at the end of the file (the recording stopped mid-row)
// is left out; other rows that cannot be played are skipped and counted.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/bytes.h"
#include "core/platform/locale.h"
#include "core/window/window_model.h"

namespace tavu {

namespace live_recording {
// time, rpm, petrol time 1..8, gas time, lambda 1 and 2, P1, MAP, battery,
// reducer and gas temperature, tank voltage, gas level, fuel, errors, frame.
inline constexpr std::size_t kColumns = 23;
inline constexpr std::size_t kTimeColumn = 0;
inline constexpr std::size_t kFrameColumn = kColumns - 1;
inline constexpr const char* kExtension = ".csv";
inline constexpr const char* kFilter = "CSV (*.csv)";
// Rows further apart than this (or out of order: the clock was set) are
// replayed one poll apart.
inline constexpr std::int64_t kLongestSpacingMs = 10000;
inline constexpr int kPollSpacingMs = 240;
// Between the lines of the current errors in their one field.
inline constexpr const char* kErrorSeparator = "; ";

// The header row's names, in column order.
const std::array<std::string_view, kColumns>& HeaderNames();
}  // namespace live_recording

// The header row, CR LF ended.
std::string RecordingHeader();

// Appends one row, CR LF ended, for `frame` as the dashboard shows it now (the
// live decoder has just shown it) at the local time `when`. `locale` is the
// user's, in which the dashboard's texts are written; the row uses a point.
void AppendRecordingRow(std::string& out, const window::WindowModel& model, const platform::Locale& locale,
                        const DateTime& when, const Bytes& frame);

// The dashboard's values as a row holds them (every column between the time and
// the frame), unquoted; a value whose control is hidden is empty.
std::vector<std::string> DashboardValues(const window::WindowModel& model, const platform::Locale& locale);

// A frame a recording keeps: one the live decoder shows (56 bytes or more) whose
// announced length (bytes 1-2) is its size, as every reply the link completes.
bool IsRecordableFrame(const Bytes& frame);

// "2026-12-11 10:30:00.240", and back; nullopt for any other text or a date
// that does not exist.
std::string RecordingTime(const DateTime& when);
std::optional<DateTime> ParseRecordingTime(std::string_view text);
// Milliseconds from 1 January 1970 0:00 to `when`, both on the same clock.
std::int64_t MillisecondsOf(const DateTime& when);

// The time a recording has run: "01:23" (minutes and seconds), "1:02:03" from an hour on.
std::string ElapsedText(std::int64_t milliseconds);

// The name a recording goes to: the chosen one, with ".csv" when it has no extension.
std::string WithRecordingExtension(const std::string& chosen);

// One record of a CSV text; `ended` is false for a last record that no line
// break ends (or whose quote never closes): the file was cut there.
struct CsvRecord {
  std::vector<std::string> fields;
  bool ended = true;
};
// The records of a CSV text (RFC 4180: comma-separated, quotes doubled inside
// quoted fields, CR LF or LF line ends). A UTF-8 byte-order mark is skipped.
std::vector<CsvRecord> ReadCsv(std::string_view text);

struct RecordedRow {
  std::string time;  // as written
  std::int64_t ms = 0;
  Bytes frame;
};
struct Recording {
  std::vector<RecordedRow> rows;
  std::size_t skipped = 0;  // whole rows that cannot be played (fields, time or frame)
};
// The rows of a recording; nullopt when its header is not a recording's or not
// one row can be played. Blank lines are ignored.
std::optional<Recording> ParseRecording(std::string_view text);

// How long after `from` the replay shows `to`: their recorded spacing, or one
// poll when that is negative or longer than kLongestSpacingMs.
int ReplaySpacingMs(const RecordedRow& from, const RecordedRow& to);

}  // namespace tavu
