/*
 * Builds RecordingData, either from a recording's text table or from live frames, and keeps its
 * rows in order. ParseRecordingData reads the header through RecordingTableReader and maps each
 * file column to a channel: columns with a value in the live recording's column table take its
 * name, unit and decimals, and any other column takes its own name. It then reads the rows, puts
 * each time through a RecordingClock, and leaves NaN wherever a field is missing or unreadable.
 * Errors are kept as a list of changes by row, which ErrorsAt searches and DropFirst shifts.
 * AppendLiveRow fills channels that KnownChannels set up, in the same column order.
 */
#include "core/viewer/recording_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/controller/live_recording.h"
#include "core/controller/recording_problems.h"

namespace tavu::viewer {
namespace {

namespace lr = live_recording;

// Marks a row without a value; StatisticsOf skips NaN rows, so they count toward no statistic.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

Channel MakeChannel(const lr::Column& known) {
  Channel c;
  c.key = known.name;
  c.labelRow = known.labelRow;
  c.labelNumber = known.labelNumber;
  c.unit = known.unit;
  c.decimals = known.shownDecimals;
  // Starts at the shown decimals; for a parsed file it is reset to 0, so it grows only from the
  // file's own numbers.
  c.fileDecimals = known.shownDecimals;
  c.fuel = known.kind == lr::ColumnKind::kFuel;
  return c;
}

// The column of the tool's table under `key`, if it is a value's.
const lr::Column* KnownValue(std::string_view key) {
  // Only columns with a value accessor count, which is the same filter KnownChannels and
  // AppendLiveRow use.
  for (const auto& column : lr::Columns())
    if (column.name == key && column.value != nullptr) return &column;
  return nullptr;
}

// A column the tool does not know: its unit is the text in brackets at the
// end of its name ("boost [kPa]").
Channel UnknownChannel(std::string_view key) {
  Channel c;
  c.key = key;
  const auto open = key.rfind('[');
  // The unit is taken only when the name ends in ']'; "boost [kPa]" has '[' at index 6 and size
  // 11, so substr(7, 3) gives "kPa".
  if (open != std::string_view::npos && key.ends_with(']')) c.unit = key.substr(open + 1, key.size() - open - 2);
  return c;
}

// The number in a field, and its count of decimals; nullopt for any other text.
std::optional<double> ParseNumber(std::string_view text, int& decimals) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // A spreadsheet may have saved the number with a decimal comma.
  std::string pointed;
  // The comma becomes a point only when there is exactly one comma and no point; "1,25" parses as
  // 1.25, while "1,234.5" keeps its comma and fails below.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string_view::npos) {
    pointed = text;
    pointed[pointed.find(',')] = '.';
    text = pointed;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be consumed, and "inf" or "nan", which from_chars accepts, are turned
  // away by the finiteness check.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  const auto point = text.find('.');
  // "12.50" gives 2 decimals and "12" gives 0.
  decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return value;
}

}  // namespace

std::optional<std::size_t> RecordingData::Find(std::string_view key) const {
  for (std::size_t i = 0; i < channels.size(); ++i)
    if (channels[i].key == key) return i;
  return std::nullopt;
}

std::size_t RecordingData::RowAt(std::int64_t t) const {
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  // With times {100, 200, 300}, t = 250 gives row 1, t = 300 gives row 2 and t = 50 gives row 0;
  // empty times also give 0.
  return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

const std::string& RecordingData::ErrorsAt(std::size_t row) const {
  static const std::string kNone;
  const auto it = std::upper_bound(errorChanges.begin(), errorChanges.end(), row,
                                   [](std::size_t r, const ErrorChange& c) { return r < c.row; });
  // The last change at or before `row` applies. With changes at rows 0 and 5, row 4 reads the
  // first change. Before any change, the static empty text is returned.
  return it == errorChanges.begin() ? kNone : std::prev(it)->errors;
}

void RecordingData::DropBefore(std::int64_t t) {
  // lower_bound keeps rows whose time equals `t`.
  DropFirst(static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), t) - times.begin()));
}

void RecordingData::DropFirst(std::size_t first) {
  // Asking for more rows than exist empties the data.
  first = std::min(first, times.size());
  if (first == 0) return;
  times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(first));
  for (auto& c : channels) {
    c.values.erase(c.values.begin(), c.values.begin() + static_cast<std::ptrdiff_t>(first));
    // The block extremes index the old rows, so they are discarded rather than shifted.
    c.blocks = {};  // no longer where the rows are
  }
  // The errors in force at the new first row stay, from row 0.
  std::vector<ErrorChange> kept;
  // Relies on the changes being ordered by row. With changes at rows 0 (A), 3 (B) and 8 (C) and
  // first = 5, the result is {0, B}, {3, C}: the latest change at or before the new first row
  // moves to row 0.
  for (const auto& change : errorChanges) {
    if (change.row <= first) {
      if (kept.empty()) kept.push_back({0, change.errors});
      else kept.front().errors = change.errors;
    } else {
      kept.push_back({change.row - first, change.errors});
    }
  }
  errorChanges = std::move(kept);
}

RecordingData KnownChannels() {
  RecordingData data;
  // Channel i here is the i-th column with a value, the index AppendLiveRow writes by.
  for (const auto& column : lr::Columns())
    if (column.value != nullptr) data.channels.push_back(MakeChannel(column));
  return data;
}

std::optional<RecordingData> ParseRecordingData(std::string_view text) {
  RecordingTableReader reader(text);
  // Without a header row naming a time column there is nothing to read.
  if (!reader.ReadHeader()) return std::nullopt;
  RecordingData data;
  const std::vector<std::string>& header = reader.columns();
  std::optional<std::size_t> fuelColumn, errorsColumn;
  // Each column's channel, or none (text columns the viewer does not plot).
  std::vector<std::optional<std::size_t>> channelOf(header.size());
  std::vector<bool> numeric(header.size(), false);  // an unknown column stays a channel while every value is a number
  for (std::size_t col = 0; col < header.size(); ++col) {
    const std::string_view key = header[col];
    if (col == reader.timeColumn() || key.empty() || key == lr::kFrameName) continue;
    if (key == lr::kErrorsName) {
      errorsColumn = col;
      continue;
    }
    if (const lr::Column* known = KnownValue(key)) {
      if (known->kind == lr::ColumnKind::kFuel) fuelColumn = col;
      data.channels.push_back(MakeChannel(*known));
      // Known channels keep their dashboard decimals, so only unknown channels later use this
      // count.
      data.channels.back().fileDecimals = 0;
    } else {
      data.channels.push_back(UnknownChannel(key));
      numeric[col] = true;
    }
    channelOf[col] = data.channels.size() - 1;
  }

  std::string lastErrors;
  RecordingClock clock;
  CsvRecord record;
  while (reader.NextRow(record)) {
    const auto& fields = record.fields;
    const auto when = reader.TimeOf(record);
    // A row cut off at the end of the file (the recording stopped mid-row) is left out.
    if (!when || (!record.ended && fields.size() < channelOf.size())) {
      if (record.ended) ++data.skipped;
      continue;
    }
    const std::int64_t ms = clock.Moment(MillisecondsOf(*when));
    const std::size_t row = data.times.size();
    data.times.push_back(ms);
    // Every channel gets one entry per row, so each values vector keeps the length of times.
    for (auto& c : data.channels) c.values.push_back(kNoValue);
    for (std::size_t col = 0; col < channelOf.size() && col < fields.size(); ++col) {
      if (!channelOf[col]) continue;
      Channel& c = data.channels[*channelOf[col]];
      if (fuelColumn && col == *fuelColumn) {
        // An empty fuel field stays NaN; the petrol text gives 0 and any other text gives 1.
        if (!fields[col].empty()) c.values[row] = fields[col] == lr::kPetrolText ? 0.0F : 1.0F;
        continue;
      }
      int decimals = 0;
      if (const auto value = ParseNumber(fields[col], decimals)) {
        c.values[row] = static_cast<float>(*value);
        c.fileDecimals = std::max(c.fileDecimals, decimals);
      } else if (!fields[col].empty()) {
        // Text that is not a number leaves NaN and disqualifies the column; this matters only for
        // unknown channels.
        numeric[col] = false;
      }
    }
    if (errorsColumn) {
      const std::string_view errors = *errorsColumn < fields.size() ? fields[*errorsColumn] : std::string_view();
      // Row 0 always gets an entry, even with empty text, so the list starts at the first row as
      // ErrorsAt expects; after that only changes are stored.
      if (row == 0 || errors != lastErrors) {
        lastErrors = errors;
        data.errorChanges.push_back({row, lastErrors});
      }
    }
  }
  if (data.times.empty()) return std::nullopt;
  // An unknown column with a text that is no number is not a value to plot.
  std::vector<Channel> kept;
  // Walking the columns again keeps the channels in header order. A channel with labelRow 0 came
  // from UnknownChannel and survives only if all its texts were numbers. Its decimals then come
  // from the file: "101.5" and "99.25" give 2.
  for (std::size_t col = 0; col < channelOf.size(); ++col) {
    if (!channelOf[col]) continue;
    Channel& c = data.channels[*channelOf[col]];
    if (c.labelRow == 0 && !numeric[col]) continue;
    if (c.labelRow == 0) c.decimals = c.fileDecimals;
    c.blocks = BlockExtremesOf(c.values);
    kept.push_back(std::move(c));
  }
  data.channels = std::move(kept);
  return data;
}

void AppendLiveRow(RecordingData& data, const LiveValues& values, std::int64_t time) {
  // Clamping to the last time keeps times never decreasing, which RowAt's binary search needs.
  if (!data.times.empty()) time = std::max(time, data.times.back());
  const std::size_t row = data.times.size();
  data.times.push_back(time);
  std::size_t i = 0;
  for (const auto& column : lr::Columns())
    if (column.value != nullptr) data.channels[i++].values.push_back(static_cast<float>(column.value(values)));
  std::string errors;
  for (std::size_t k = 0; k < values.errors.size(); ++k) {
    if (k > 0) errors += lr::kErrorSeparator;
    errors += values.errors[k];
  }
  // An empty list or changed text adds an entry, so repeated identical errors store nothing.
  if (data.errorChanges.empty() || data.errorChanges.back().errors != errors) data.errorChanges.push_back({row, errors});
}

}  // namespace tavu::viewer
