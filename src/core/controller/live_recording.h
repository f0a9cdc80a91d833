#pragma once
// The file of a recording of live data: a CSV file (RFC 4180). It opens with a
// few records whose first field begins with '#': what the recording was made
// with (the format, the tool, the controller's firmware and variant, the
// cylinder count and the injector corrections). Then comes the table: a header
// row naming each column with its unit, and one row per live frame: the local
// date and time with milliseconds, the values the dashboard shows, and the
// frame in hexadecimal. Numbers use a point and fields a comma, whatever the
// user's locale; rows end with CR LF; a field that holds a comma, a quote or a
// line break is quoted.
//
// The reader needs only the time and the frame; it finds them by their names
// in the header, keeps every other column as text and ignores what it does not
// know, so files of the first format (the table alone) and of later ones play.
// A row cut off at the end of the file (a crash, a full disk) is left out;
// other rows that cannot be played are skipped and counted.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/controller/live_frame.h"
#include "core/platform/bytes.h"
#include "core/platform/date_codes.h"

namespace tavu {

namespace live_recording {
// The format this tool writes: 1 was the table alone; 2 added the records of
// what the recording was made with.
inline constexpr int kFormat = 2;
// The columns this tool writes: time, rpm, petrol time 1..8, gas time, lambda 1
// and 2, P1, MAP, battery, reducer and gas temperature, tank voltage, gas
// level, fuel, errors, frame.
inline constexpr std::size_t kColumns = 23;
// The two columns the replay needs, found by these names.
inline constexpr std::string_view kTimeName = "time";
inline constexpr std::string_view kFrameName = "frame (hex)";
inline constexpr std::string_view kErrorsName = "errors";
// The first character of a record about the recording, ahead of the table.
inline constexpr char kInfoMark = '#';
inline constexpr const char* kExtension = ".csv";
inline constexpr const char* kFilter = "CSV (*.csv)";
// Rows further apart than this (or out of order: the clock was set) are
// replayed one poll apart.
inline constexpr std::int64_t kLongestSpacingMs = 10000;
inline constexpr int kPollSpacingMs = 240;
// Between the lines of the current errors in their one field.
inline constexpr const char* kErrorSeparator = "; ";
inline constexpr std::size_t kCylinders = 8;

// What a column holds.
enum class ColumnKind { kTime, kNumber, kFuel, kErrors, kFrame };
// One column of the table: its name in the header row, and for a value its
// unit, how it is written and how it is shown.
struct Column {
  std::string_view name;  // "lambda 1 [V]"
  ColumnKind kind;
  std::string_view unit;     // "V", "ms", "rpm"; empty for a count
  int fileDecimals = 0;      // written: the resolution of its field in the frame
  int shownDecimals = 0;     // as the dashboard shows it
  std::size_t labelRow = 0;  // the language table's row of its name
  int labelNumber = 0;       // the %1 of that name (the cylinder of a petrol time)
  // A value's number (the fuel: 1 gas, 0 petrol); nullptr for the time, the errors and the frame.
  double (*value)(const LiveValues&) = nullptr;
};
// The columns this tool writes, in order.
const std::array<Column, kColumns>& Columns();
// The header row's names, in column order.
const std::array<std::string_view, kColumns>& HeaderNames();
// The fuel column's texts.
inline constexpr std::string_view kPetrolText = "PB";
inline constexpr std::string_view kGasText = "LPG";
}  // namespace live_recording

// What a recording was made with.
struct RecordingInfo {
  int format = 1;        // 1: a file from before these records
  std::string tool;      // "TAVU 1.0.0"
  std::string firmware;  // the controller's, "5.9.11"
  std::string variant;   // ControllerVariant: "ver_1", "ver_2"
  int cylinders = 0;     // 0: not known
  // The injector corrections as the window showed them (Kor_1 .. kor_8).
  std::optional<std::array<int, live_recording::kCylinders>> corrections;
};

// The start of a recording's file: the records of `info` (its format is always
// this tool's), then the header row, each CR LF ended.
std::string RecordingStart(const RecordingInfo& info);
// The header row alone, CR LF ended: each column's name with its unit.
std::string RecordingHeaderRow();

// Appends one row, CR LF ended, for `frame` and its decoded `values` at the
// local time `when`.
void AppendRecordingRow(std::string& out, const LiveValues& values, const DateTime& when, const Bytes& frame);

// The values as a row holds them (every column between the time and the frame), unquoted.
std::vector<std::string> RecordedValues(const LiveValues& values);

// A frame a recording keeps: one the live decoder shows (56 bytes or more) whose
// announced length (bytes 1-2) is its size, as every reply the link completes.
bool IsRecordableFrame(const Bytes& frame);

// "2026-12-11 10:30:00.240", and back; nullopt for any other text or a date
// that does not exist.
std::string RecordingTime(const DateTime& when);
std::optional<DateTime> ParseRecordingTime(std::string_view text);

// The time a recording has run: "01:23" (minutes and seconds), "1:02:03" from an hour on.
std::string ElapsedText(std::int64_t milliseconds);

// One record of a CSV text; `ended` is false for a last record that no line
// break ends (or whose quote never closes): the file was cut there.
struct CsvRecord {
  std::vector<std::string> fields;
  bool ended = true;
};
// Reads a CSV text (RFC 4180: comma-separated, quotes doubled inside quoted
// fields, CR LF or LF line ends) one record at a time, so a long file is never
// held as fields all at once. A UTF-8 byte-order mark is skipped.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);
  // The next record into `record` (its storage reused); false at the end.
  bool Next(CsvRecord& record);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};
// Every record of a CSV text.
std::vector<CsvRecord> ReadCsv(std::string_view text);

// Reads a recording's file as its table: the records about the recording, the
// header row (the first record naming a "time" column; lines before it are
// passed over), then the rows one at a time. Blank lines and records about the
// recording among the rows are passed over. The replay's reader and the log
// viewer's both read through it.
class RecordingTableReader {
 public:
  explicit RecordingTableReader(std::string_view text) : csv_(text) {}
  // Reads up to the header; false when the text has none. The format is 1
  // (the table alone) when no record names it.
  bool ReadHeader();
  const RecordingInfo& info() const { return info_; }
  const std::vector<std::string>& columns() const { return columns_; }
  std::size_t timeColumn() const { return timeColumn_; }
  // The column of that name, if the header has it.
  std::optional<std::size_t> Column(std::string_view name) const;

  // The next row into `row` (its storage reused); false at the end.
  bool NextRow(CsvRecord& row);
  // The time of a row; nullopt when it has no readable one.
  std::optional<DateTime> TimeOf(const CsvRecord& row) const;

 private:
  CsvReader csv_;
  RecordingInfo info_;
  std::vector<std::string> columns_;
  std::size_t timeColumn_ = 0;
};

struct RecordedRow {
  std::int64_t ms = 0;
  Bytes frame;
  std::string cells;  // every field but the frame, each followed by a NUL
};

// A recording as read: what it was made with, its columns, and the rows whose
// frames can be played, in file order.
struct Recording {
  RecordingInfo info;
  std::vector<std::string> columns;  // the header's names
  std::size_t timeColumn = 0;
  std::size_t frameColumn = 0;
  std::vector<RecordedRow> rows;
  std::size_t skipped = 0;  // whole rows that cannot be played (time or frame)

  // The column of that name, if the file has it.
  std::optional<std::size_t> Column(std::string_view name) const;
  // The text of a row's field, as written; empty when the row has no such
  // field. The frame column gives its bytes in hexadecimal.
  std::string Value(std::size_t row, std::size_t column) const;
  // A field as a number with a point; nullopt when it is empty or not a number.
  std::optional<double> Number(std::size_t row, std::size_t column) const;
  // The recorded time of a row, as written.
  std::string_view Time(std::size_t row) const;
  // The row shown at `ms` on the recording's clock: the last row at or before
  // it (the first row for a moment before the first).
  std::size_t RowAt(std::int64_t ms) const;
};
// The recording in a file's text; nullopt when it has no header naming a time
// and a frame column, or not one row can be played. Blank lines are ignored.
std::optional<Recording> ParseRecording(std::string_view text);

// How long after `from` the replay shows `to`: their recorded spacing, or one
// poll when that is negative or longer than kLongestSpacingMs.
int ReplaySpacingMs(const RecordedRow& from, const RecordedRow& to);

}  // namespace tavu
