#include "core/viewer/recording_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>

#include "core/controller/live_recording.h"
#include "core/viewer/viewer_rows.h"

namespace tavu::viewer {
namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr std::string_view kTimeKey = "time";
constexpr std::string_view kFuelKey = "fuel";
constexpr std::string_view kErrorsKey = "errors";
constexpr std::string_view kPetrolText = "PB";

struct KnownChannel {
  std::string_view key;
  std::size_t labelRow;
  int labelNumber;
  std::string_view unit;
  int decimals;
};

// The tool's own columns, in the recording's order, with the decimals the
// dashboard shows them with.
constexpr KnownChannel kKnown[] = {
    {"rpm", row::kRpm, 0, "rpm", 0},
    {"petrol time 1 [ms]", row::kPetrolTime, 1, "ms", 1},
    {"petrol time 2 [ms]", row::kPetrolTime, 2, "ms", 1},
    {"petrol time 3 [ms]", row::kPetrolTime, 3, "ms", 1},
    {"petrol time 4 [ms]", row::kPetrolTime, 4, "ms", 1},
    {"petrol time 5 [ms]", row::kPetrolTime, 5, "ms", 1},
    {"petrol time 6 [ms]", row::kPetrolTime, 6, "ms", 1},
    {"petrol time 7 [ms]", row::kPetrolTime, 7, "ms", 1},
    {"petrol time 8 [ms]", row::kPetrolTime, 8, "ms", 1},
    {"gas time [ms]", row::kGasTime, 0, "ms", 1},
    {"lambda 1 [V]", row::kLambda1, 0, "V", 2},
    {"lambda 2 [V]", row::kLambda2, 0, "V", 2},
    {"P1 [bar]", row::kP1, 0, "bar", 2},
    {"MAP [kPa]", row::kMap, 0, "kPa", 1},
    {"battery [V]", row::kBattery, 0, "V", 2},
    {"reducer temperature [°C]", row::kReducerTemp, 0, "°C", 0},
    {"gas temperature [°C]", row::kGasTemp, 0, "°C", 0},
    {"tank voltage [V]", row::kTankVoltage, 0, "V", 2},
    {"gas level", row::kGasLevel, 0, "", 0},
    {"fuel", row::kFuel, 0, "", 0},
};

Channel MakeChannel(const KnownChannel& known) {
  Channel c;
  c.key = known.key;
  c.labelRow = known.labelRow;
  c.labelNumber = known.labelNumber;
  c.unit = known.unit;
  c.decimals = known.decimals;
  c.fileDecimals = known.decimals;
  c.fuel = known.key == kFuelKey;
  return c;
}

// A column the tool does not know: its unit is the text in brackets at the
// end of its name ("boost [kPa]").
Channel UnknownChannel(std::string_view key) {
  Channel c;
  c.key = key;
  const auto open = key.rfind('[');
  if (open != std::string_view::npos && key.ends_with(']')) c.unit = key.substr(open + 1, key.size() - open - 2);
  return c;
}

// Calls `record(fields)` for each record of a CSV text (RFC 4180: commas,
// quotes doubled inside quoted fields, CR LF or LF), with the fields as views
// that stay valid during the call; a last record cut off before its line end
// is passed with `ended` false. Nothing is copied but quoted fields.
template <typename Record>
void ForEachCsvRecord(std::string_view text, Record&& record) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> fields;
  // The texts of this record's quoted fields, which the fields view: a deque
  // keeps each where it is as more are added.
  std::deque<std::string> unquoted;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    fields.clear();
    std::size_t used = 0;
    bool ended = false;
    while (true) {
      if (i < n && text[i] == '"') {
        if (used == unquoted.size()) unquoted.emplace_back();
        std::string& field = unquoted[used++];
        field.clear();
        ++i;
        while (i < n) {
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field += text[i++];
        }
        // Anything between the closing quote and the separator belongs to the field.
        while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
        fields.emplace_back(field);
      } else {
        const std::size_t start = i;
        while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
        fields.push_back(text.substr(start, i - start));
      }
      if (i >= n) break;
      if (text[i] == ',') {
        ++i;
        continue;
      }
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
      ended = true;
      break;
    }
    record(fields, ended);
  }
}

bool IsBlank(const std::vector<std::string_view>& fields) { return fields.size() == 1 && fields[0].empty(); }

// The number in a field, and its count of decimals; nullopt for any other text.
std::optional<double> ParseNumber(std::string_view text, int& decimals) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  const auto point = text.find('.');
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
  return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

const std::string& RecordingData::ErrorsAt(std::size_t row) const {
  static const std::string kNone;
  const auto it = std::upper_bound(errorChanges.begin(), errorChanges.end(), row,
                                   [](std::size_t r, const ErrorChange& c) { return r < c.row; });
  return it == errorChanges.begin() ? kNone : std::prev(it)->errors;
}

void RecordingData::DropBefore(std::int64_t t) {
  DropFirst(static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), t) - times.begin()));
}

void RecordingData::DropFirst(std::size_t first) {
  first = std::min(first, times.size());
  if (first == 0) return;
  times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(first));
  for (auto& c : channels) {
    c.values.erase(c.values.begin(), c.values.begin() + static_cast<std::ptrdiff_t>(first));
    c.blocks = {};  // no longer where the rows are
  }
  // The errors in force at the new first row stay, from row 0.
  std::vector<ErrorChange> kept;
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
  for (const auto& known : kKnown) data.channels.push_back(MakeChannel(known));
  return data;
}

std::optional<RecordingData> ParseRecordingData(std::string_view text) {
  RecordingData data;
  bool header = false;
  std::size_t timeColumn = 0;
  std::optional<std::size_t> fuelColumn, errorsColumn;
  // Each column's channel, or none (text columns the viewer does not plot).
  std::vector<std::optional<std::size_t>> channelOf;
  std::vector<bool> numeric;  // an unknown column stays a channel while every value is a number
  std::string lastErrors;
  const std::string petrol(kPetrolText);

  ForEachCsvRecord(text, [&](const std::vector<std::string_view>& fields, bool ended) {
    if (IsBlank(fields)) return;
    if (!header) {
      // Lines before the header (a description of the file) are passed over.
      const auto time = std::find(fields.begin(), fields.end(), kTimeKey);
      if (time == fields.end()) return;
      header = true;
      timeColumn = static_cast<std::size_t>(time - fields.begin());
      channelOf.assign(fields.size(), std::nullopt);
      numeric.assign(fields.size(), false);
      for (std::size_t col = 0; col < fields.size(); ++col) {
        const std::string_view key = fields[col];
        if (col == timeColumn || key.empty()) continue;
        if (key == kErrorsKey) {
          errorsColumn = col;
          continue;
        }
        const auto known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                        [&](const KnownChannel& k) { return k.key == key; });
        if (known != std::end(kKnown)) {
          if (key == kFuelKey) fuelColumn = col;
          data.channels.push_back(MakeChannel(*known));
          data.channels.back().fileDecimals = 0;
        } else {
          data.channels.push_back(UnknownChannel(key));
          numeric[col] = true;
        }
        channelOf[col] = data.channels.size() - 1;
      }
      return;
    }
    if (timeColumn >= fields.size()) {
      if (ended) ++data.skipped;
      return;
    }
    const auto when = ParseRecordingTime(fields[timeColumn]);
    // A row cut off at the end of the file (the recording stopped mid-row) is left out.
    if (!when || (!ended && fields.size() < channelOf.size())) {
      if (ended) ++data.skipped;
      return;
    }
    std::int64_t ms = MillisecondsOf(*when);
    if (!data.times.empty()) ms = std::max(ms, data.times.back());
    const std::size_t row = data.times.size();
    data.times.push_back(ms);
    for (auto& c : data.channels) c.values.push_back(kNoValue);
    for (std::size_t col = 0; col < channelOf.size() && col < fields.size(); ++col) {
      if (!channelOf[col]) continue;
      Channel& c = data.channels[*channelOf[col]];
      if (fuelColumn && col == *fuelColumn) {
        if (!fields[col].empty()) c.values[row] = fields[col] == petrol ? 0.0F : 1.0F;
        continue;
      }
      int decimals = 0;
      if (const auto value = ParseNumber(fields[col], decimals)) {
        c.values[row] = static_cast<float>(*value);
        c.fileDecimals = std::max(c.fileDecimals, decimals);
      } else if (!fields[col].empty()) {
        numeric[col] = false;
      }
    }
    if (errorsColumn) {
      const std::string_view errors = *errorsColumn < fields.size() ? fields[*errorsColumn] : std::string_view();
      if (row == 0 || errors != lastErrors) {
        lastErrors = errors;
        data.errorChanges.push_back({row, lastErrors});
      }
    }
  });
  if (!header || data.times.empty()) return std::nullopt;
  // An unknown column with a text that is no number is not a value to plot.
  std::vector<Channel> kept;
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

void AppendDashboardRow(RecordingData& data, const window::WindowModel& m, std::int64_t time) {
  if (!data.times.empty()) time = std::max(time, data.times.back());
  const std::size_t row = data.times.size();
  data.times.push_back(time);
  std::size_t i = 0;
  const auto add = [&](bool shown, double value) {
    data.channels[i++].values.push_back(shown ? static_cast<float>(value) : kNoValue);
  };
  add(m.RPM_Edit.visible, m.RPM_Edit.value);
  for (const auto& bar : m.Skala_PB_time_n) add(bar.visible, bar.value);
  add(m.Skala_LPG_time.visible, m.Skala_LPG_time.value);
  add(m.lambda_1.visible, m.lambda_1.value);
  add(m.lambda_2.visible, m.lambda_2.value);
  add(m.P1_MAP_edit.visible, m.P1_MAP_edit.value);
  add(m.P_MAP_edit.visible, m.P_MAP_edit.value);
  add(m.BATERY_vpp.visible, m.BATERY_vpp.value);
  add(m.TempWoda.visible, m.TempWoda.value);
  add(m.TempGaz.visible, m.TempGaz.value);
  // The tank voltage is the dashboard's text, in the user's locale: any separator reads as a point.
  std::string tank = m.U_zbiornika.text;
  std::replace(tank.begin(), tank.end(), ',', '.');
  int decimals = 0;
  const auto voltage = ParseNumber(tank, decimals);
  add(m.U_zbiornika.visible && voltage.has_value(), voltage.value_or(0));
  add(m.Zaplon_panel.visible,
      static_cast<double>(std::count_if(m.Gaz_led_g.begin(), m.Gaz_led_g.end(), [](const auto& led) { return led.on; })));
  add(m.paliwo_Switch.visible, m.paliwo_Switch.on ? 1.0 : 0.0);
  std::string errors;
  if (m.Actual_errors_Memo.visible) {
    for (std::size_t k = 0; k < m.Actual_errors_Memo.lines.size(); ++k) {
      if (k > 0) errors += live_recording::kErrorSeparator;
      errors += m.Actual_errors_Memo.lines[k];
    }
  }
  if (data.errorChanges.empty() || data.errorChanges.back().errors != errors) data.errorChanges.push_back({row, errors});
}


}  // namespace tavu::viewer
