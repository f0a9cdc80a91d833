/*
 * Holds the plot state over one RecordingData: which channels are drawn in which plot, the shown
 * time window [from_, to_], a cursor row, a selected span and the marks, with the texts the ui
 * shows for them. Plot choices travel as lists of channel keys, stored as one string with newlines
 * between plots and tabs between keys; SetPlots turns keys into channel indices and keeps them by
 * name while there is no data. Each zoom and pan ends in Clamp, which holds the window at least
 * kNarrowestViewMs wide and inside the recording. SetData resets the cursor and selection, keeps
 * the plots by name and shows the whole recording.
 */
#include "core/viewer/plot_view.h"

#include <algorithm>
#include <cmath>

#include "core/controller/live_recording.h"
#include "core/viewer/span_statistics.h"
#include "core/viewer/viewer_rows.h"

namespace tavu::viewer {
namespace {

constexpr const char* kNone = "—";
constexpr char kPlotSeparator = '\n';
constexpr char kKeySeparator = '\t';

// Only the first occurrence is replaced; text without the marker comes back unchanged.
std::string Replace(std::string text, std::string_view marker, const std::string& value) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

// Keys the recording lacks are dropped by SetPlots, so a default plot shows only the channels that
// exist.
std::vector<std::vector<std::string>> DefaultPlots() {
  return {{"rpm"},
          {"petrol time 1 [ms]", "gas time [ms]"},
          {"lambda 1 [V]", "lambda 2 [V]"},
          {"MAP [kPa]", "P1 [bar]"},
          {"reducer temperature [°C]", "gas temperature [°C]"},
          {"fuel"}};
}

// A key holding a tab or newline would be split on decoding; an empty plot leaves two newlines
// together, which DecodePlots drops.
std::string EncodePlots(const std::vector<std::vector<std::string>>& plots) {
  std::string text;
  for (std::size_t p = 0; p < plots.size(); ++p) {
    if (p > 0) text += kPlotSeparator;
    for (std::size_t k = 0; k < plots[p].size(); ++k) {
      if (k > 0) text += kKeySeparator;
      text += plots[p][k];
    }
  }
  return text;
}

std::vector<std::vector<std::string>> DecodePlots(const std::string& text) {
  // Starts with one plot so the first key has somewhere to go, and the separator added to the text
  // flushes the last key. Empty keys and empty plots are dropped: "rpm\n\nMAP [kPa]\tP1 [bar]"
  // gives {{"rpm"}, {"MAP [kPa]", "P1 [bar]"}}, and an empty string gives no plots.
  std::vector<std::vector<std::string>> plots(1);
  std::string key;
  for (const char c : text + kPlotSeparator) {
    if (c == kKeySeparator || c == kPlotSeparator) {
      if (!key.empty()) plots.back().push_back(key);
      key.clear();
      if (c == kPlotSeparator) plots.emplace_back();
    } else {
      key += c;
    }
  }
  std::erase_if(plots, [](const auto& p) { return p.empty(); });
  return plots;
}

void PlotView::SetData(const RecordingData* data) {
  // The keys are read before data_ changes, while they can still be resolved against the old data
  // or taken from pendingKeys_; with none, the defaults are used.
  const auto keys = PlotKeys();
  data_ = data;
  cursor_.reset();
  selection_.reset();
  SetPlots(keys.empty() ? DefaultPlots() : keys);
  UpdateMarks();
  ShowAll();
}

void PlotView::SetPlots(const std::vector<std::vector<std::string>>& keys) {
  plots_.clear();
  if (data_ == nullptr) {
    // Kept by name until there is data to find them in.
    pendingKeys_ = keys;
    return;
  }
  for (const auto& plot : keys) {
    std::vector<std::size_t> channels;
    for (const auto& key : plot)
      if (const auto c = data_->Find(key); c && std::find(channels.begin(), channels.end(), *c) == channels.end())
        channels.push_back(*c);
    if (!channels.empty()) plots_.push_back(std::move(channels));
  }
  // Once data is set, PlotKeys reads names from plots_, so the pending names are no longer needed.
  pendingKeys_.clear();
}

std::vector<std::vector<std::string>> PlotView::PlotKeys() const {
  if (data_ == nullptr) return pendingKeys_;
  std::vector<std::vector<std::string>> keys;
  for (const auto& plot : plots_) {
    auto& names = keys.emplace_back();
    for (const std::size_t c : plot) names.push_back(data_->channels[c].key);
  }
  return keys;
}

void PlotView::ShowAll() {
  if (!hasData()) {
    from_ = to_ = 0;
    return;
  }
  from_ = data_->times.front();
  to_ = data_->times.back();
  // A recording shorter than the narrowest view, or of one row, still gets a window of that width
  // from its first row.
  if (to_ - from_ < kNarrowestViewMs) to_ = from_ + kNarrowestViewMs;
}

void PlotView::Clamp() {
  if (!hasData()) return;
  const std::int64_t first = data_->times.front();
  // The end is pushed out for a recording shorter than the narrowest view, so the clamp's lower
  // bound never exceeds its upper one and the window starts at the first row.
  const std::int64_t last = std::max(data_->times.back(), first + kNarrowestViewMs);
  std::int64_t width = std::clamp<std::int64_t>(to_ - from_, kNarrowestViewMs, last - first);
  // The start is held so that the whole window stays within [first, last].
  from_ = std::clamp(from_, first, last - width);
  to_ = from_ + width;
}

void PlotView::ZoomTo(std::int64_t a, std::int64_t b) {
  if (a > b) std::swap(a, b);
  // A window too narrow is widened about its middle: 1000..1200 becomes one kNarrowestViewMs wide
  // centred on 1100.
  if (b - a < kNarrowestViewMs) {
    const std::int64_t middle = a + (b - a) / 2;
    a = middle - kNarrowestViewMs / 2;
    b = a + kNarrowestViewMs;
  }
  from_ = a;
  to_ = b;
  Clamp();
}

void PlotView::ZoomAround(double t, double factor) {
  // Rejects zero, negative and NaN factors; below 1 zooms in, above 1 zooms out. From 0 to 1000
  // with t = 250 and factor 0.5 gives 125..625, t still a quarter in.
  if (!hasData() || !(factor > 0)) return;
  const double a = t - (t - static_cast<double>(from_)) * factor;
  const double b = t + (static_cast<double>(to_) - t) * factor;
  if (b - a < kNarrowestViewMs) {
    // As narrow as it goes, with `t` where it was.
    const double share = (t - static_cast<double>(from_)) / static_cast<double>(std::max<std::int64_t>(1, to_ - from_));
    from_ = std::llround(t - share * kNarrowestViewMs);
    to_ = from_ + kNarrowestViewMs;
    Clamp();
    return;
  }
  from_ = std::llround(a);
  to_ = std::llround(b);
  Clamp();
}

void PlotView::PanBy(double fraction) {
  // The shift is a fraction of the current width, positive towards later times; Clamp stops it at
  // the recording's ends.
  const auto shift = std::llround(fraction * static_cast<double>(to_ - from_));
  from_ += shift;
  to_ += shift;
  Clamp();
}

void PlotView::SetCursorAt(std::int64_t t) {
  if (!hasData()) return;
  // The row nearest to `t`.
  std::size_t row = data_->RowAt(t);
  // Moves to the next row when that one is strictly nearer to t; a tie keeps the row RowAt gave.
  if (row + 1 < data_->rows() && data_->times[row + 1] - t < t - data_->times[row]) ++row;
  cursor_ = row;
}

void PlotView::StepCursor(long rows) {
  if (!hasData()) return;
  const long last = static_cast<long>(data_->rows()) - 1;
  long row;
  if (!cursor_) {
    // With no cursor yet, stepping forward starts at the window's start and back at its end; the
    // step count is not applied on this first step.
    row = rows >= 0 ? static_cast<long>(data_->RowAt(from_)) : static_cast<long>(data_->RowAt(to_));
  } else {
    // The step stops at the first and last row instead of wrapping.
    row = std::clamp(static_cast<long>(*cursor_) + rows, 0L, last);
  }
  cursor_ = static_cast<std::size_t>(row);
  const std::int64_t t = data_->times[*cursor_];
  // Pans just far enough that the cursor's time lands on the window's edge: window 1000..2000 and
  // t = 2300 give PanBy(0.3), a shift of 300.
  if (t < from_) PanBy(static_cast<double>(t - from_) / static_cast<double>(to_ - from_));
  if (t > to_) PanBy(static_cast<double>(t - to_) / static_cast<double>(to_ - from_));
}

void PlotView::Select(std::int64_t a, std::int64_t b) {
  // Kept in time order; the ends are not clamped to the recording.
  if (a > b) std::swap(a, b);
  selection_ = std::make_pair(a, b);
}

const std::string& PlotView::TimeName() const { return texts_.Text(lang_row::kReplayTime); }

std::string PlotView::Label(std::size_t channel) const {
  const Channel& c = data_->channels[channel];
  if (c.labelRow == 0) {
    const auto open = c.key.rfind(" [");
    // With no text row, the key is the label with its last " [" part cut, but only when the
    // channel has a unit: "MAP [kPa]" becomes "MAP".
    return open != std::string::npos && !c.unit.empty() ? c.key.substr(0, open) : c.key;
  }
  const std::string& text = texts_.Text(c.labelRow);
  // A positive labelNumber fills "%1" in the language text; 0 leaves the text as it is.
  return c.labelNumber > 0 ? Replace(text, "%1", std::to_string(c.labelNumber)) : text;
}

std::string PlotView::LabelWithUnit(std::size_t channel) const {
  const Channel& c = data_->channels[channel];
  return c.unit.empty() ? Label(channel) : Label(channel) + " [" + c.unit + "]";
}

std::string PlotView::ValueText(std::size_t channel, double value) const {
  if (std::isnan(value)) return kNone;
  const Channel& c = data_->channels[channel];
  // A fuel value above 0.5 counts as gas, the same split the marks use.
  if (c.fuel) return value > 0.5 ? "LPG" : "PB";
  std::string text = platform::FormatFixed(locale_, value, c.decimals);
  if (!c.unit.empty()) text += " " + c.unit;
  return text;
}

std::string PlotView::ValueAt(std::size_t channel, std::size_t row) const {
  const auto& values = data_->channels[channel].values;
  return ValueText(channel, row < values.size() ? values[row] : std::nan(""));
}

std::string PlotView::TimeText(std::int64_t t) const {
  const DateTime when = DateTimeOfMilliseconds(t);
  std::string text = platform::FormatTime(locale_, when);
  text += platform::Utf8(locale_.decimalSeparator());
  // The milliseconds follow the locale's decimal separator as three digits: 7 ms gives "007", 45
  // ms "045".
  text += static_cast<char>('0' + when.millisecond / 100);
  text += static_cast<char>('0' + when.millisecond / 10 % 10);
  text += static_cast<char>('0' + when.millisecond % 10);
  return text;
}

std::string PlotView::ClockText(std::int64_t t) const {
  return platform::FormatTime(locale_, DateTimeOfMilliseconds(t));
}

std::string PlotView::AxisText(double value, double step) const {
  // Enough decimals to tell steps apart: 0.25 gives ceil(0.602) = 1 and 0.01 gives 2; the small
  // subtraction keeps 0.1 at 1 where rounding in log10 might give 2. The result is held to 0..6.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  return platform::FormatFixed(locale_, value, std::clamp(decimals, 0, 6));
}

std::string PlotView::LengthText(std::int64_t ms) const {
  std::string text = platform::FormatFixed(locale_, static_cast<double>(ms) / 1000.0, 3) + " s";
  // A minute or more also gets the ElapsedText form after the seconds.
  if (ms >= 60000) text += " (" + ElapsedText(ms) + ")";
  return text;
}

std::string PlotView::SelectionText() const {
  if (!selection_) return {};
  std::string text = texts_.Text(row::kSelection);
  text = Replace(text, "%1", TimeText(selection_->first));
  text = Replace(text, "%2", TimeText(selection_->second));
  return Replace(text, "%3", LengthText(selection_->second - selection_->first));
}

std::string PlotView::MarkText(const Mark& mark) const {
  switch (mark.kind) {
    case MarkKind::ErrorAppears:
      return Replace(texts_.Text(row::kErrorAppears), "%1", mark.error);
    case MarkKind::ErrorClears:
      return Replace(texts_.Text(row::kErrorClears), "%1", mark.error);
    case MarkKind::ToGas:
      return texts_.Text(row::kToGas);
    case MarkKind::ToPetrol:
      return texts_.Text(row::kToPetrol);
    case MarkKind::Gap:
      return Replace(texts_.Text(row::kGap), "%1", LengthText(mark.length));
  }
  return {};
}

std::vector<PlotView::TableRow> PlotView::Table() const {
  std::vector<TableRow> rows;
  if (!hasData()) return rows;
  TableRow time;
  time.name = TimeName();
  // The time row's minimum and maximum hold the selection's ends and its mean the selection's
  // length.
  time.cursor = cursor_ ? TimeText(data_->times[*cursor_]) : kNone;
  if (selection_) {
    time.minimum = TimeText(selection_->first);
    time.maximum = TimeText(selection_->second);
    time.mean = LengthText(selection_->second - selection_->first);
  }
  rows.push_back(time);
  for (const auto& plot : plots_) {
    for (const std::size_t c : plot) {
      TableRow r;
      r.name = Label(c);
      r.cursor = cursor_ ? ValueAt(c, *cursor_) : kNone;
      if (selection_) {
        const auto s = StatisticsOf(data_->times, data_->channels[c].values, selection_->first, selection_->second);
        const double none = std::nan("");
        // A selection holding no value for the channel shows "—" in each column.
        r.minimum = ValueText(c, s.count ? s.minimum : none);
        r.maximum = ValueText(c, s.count ? s.maximum : none);
        // The fuel's mean is the share of the span on gas.
        r.mean = data_->channels[c].fuel
                     ? (s.count ? platform::FormatFixed(locale_, s.mean * 100.0, 0) + " % LPG" : kNone)
                     : ValueText(c, s.count ? s.mean : none);
      }
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// The marks are worked out again from every row on each call, so the cost grows with the
// recording; no data gives no marks.
void PlotView::UpdateMarks() { marks_ = data_ != nullptr ? MarksOf(*data_) : std::vector<Mark>{}; }

}  // namespace tavu::viewer
