#pragma once
// A recording's values as series for plotting: the time of every row and, for
// each recorded value, one number a row. The log viewer reads them from a
// recording's file; the live charts append each live frame's values. Columns are found by their names in the header row, so a file with
// more, fewer or reordered columns (or lines before its header) still opens;
// a numeric column the tool does not know is shown under its own name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/controller/live_frame.h"
#include "core/platform/bytes.h"
#include "core/platform/date_codes.h"
#include "core/viewer/plot_points.h"

namespace tavu::viewer {

// Rows further apart than this are a gap in the recording: no line joins them.
inline constexpr std::int64_t kGapMs = 2000;

struct Channel {
  std::string key;            // the column's name in the file: "lambda 1 [V]"
  std::size_t labelRow = 0;   // the language table's row of its name; 0: named by `key`
  int labelNumber = 0;        // the %1 of that name (the cylinder of a petrol time)
  std::string unit;           // "V", "ms", "rpm"; empty for a count
  int decimals = 0;           // as the dashboard shows it
  int fileDecimals = 0;       // the most decimals a value has in the file
  bool fuel = false;          // 0 petrol, 1 gas; shown as the fuel switch's texts
  std::vector<float> values;  // one a row; NaN where the row has none
  BlockExtremes blocks;       // of `values`, for drawing many rows (none for the live charts)
};

// The current errors from `row` on, as the recording lists them ("; " between them).
struct ErrorChange {
  std::size_t row = 0;
  std::string errors;
};

struct RecordingData {
  std::vector<std::int64_t> times;  // milliseconds since 1970 on the recording's clock, never decreasing
  std::vector<Channel> channels;
  std::vector<ErrorChange> errorChanges;  // the first row's errors first, then each change
  std::size_t skipped = 0;                // rows with no readable time

  std::size_t rows() const { return times.size(); }
  bool empty() const { return times.empty(); }
  // The channel under `key`, or nullopt.
  std::optional<std::size_t> Find(std::string_view key) const;
  // The last row at or before `t` (the first row for an earlier moment).
  std::size_t RowAt(std::int64_t t) const;
  // The current errors at `row`.
  const std::string& ErrorsAt(std::size_t row) const;
  // Drops the rows before `t` (the live charts keep their last minutes).
  void DropBefore(std::int64_t t);
  void DropFirst(std::size_t count);
};

// The channels the tool records, in the recording's column order, with no rows.
RecordingData KnownChannels();

// The values of a recording's file; nullopt when no header row names a
// "time" column or no row has a readable time. The rows are put on a clock that
// never goes back (RecordingClock), so a clock set back piles no rows up.
std::optional<RecordingData> ParseRecordingData(std::string_view text);

// Appends a live frame's values as a row at `time`: `data` holds the channels of KnownChannels().
void AppendLiveRow(RecordingData& data, const LiveValues& values, std::int64_t time);

}  // namespace tavu::viewer
