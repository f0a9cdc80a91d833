#include "core/viewer/live_charts.h"

#include <algorithm>

#include "core/controller/live_recording.h"
#include "core/viewer/log_viewer.h"

namespace tavu::viewer {
namespace {

constexpr std::int64_t kMinuteMs = 60000;
// Rows older than the longest span are dropped; while paused, up to an hour
// more is kept so the fitter can look back.
constexpr std::int64_t kKeptMs = 15 * kMinuteMs;
constexpr std::int64_t kKeptPausedMs = 75 * kMinuteMs;
// And never more rows than the longest kept span holds at four frames a
// second, with room: a clock that stands still (or is set back) cannot make
// the rows pile up.
constexpr std::size_t kMostRows = 75 * 60 * 4 * 5 / 4;

}  // namespace

LiveCharts::LiveCharts(const platform::Platform& platform, const LanguageTable& texts)
    : platform_(platform), data_(KnownChannels()), view_(texts, platform.locale) {
  const auto stored = platform_.settings.read(kSettingsGroup, kLivePlotsKey);
  view_.SetPlots(stored && !DecodePlots(*stored).empty() ? DecodePlots(*stored) : DefaultPlots());
  if (const auto m = platform_.settings.read(kSettingsGroup, kLiveMinutesKey))
    for (const int choice : kLiveMinutes)
      if (*m == std::to_string(choice)) minutes_ = choice;
  view_.SetData(&data_);
}

void LiveCharts::Record(const LiveValues& values) {
  const std::int64_t now = MillisecondsOf(platform_.clock.now());
  AppendLiveRow(data_, values, now);
  ++recorded_;
  const std::int64_t newest = data_.times.back();
  const std::int64_t kept = paused_ ? kKeptPausedMs : kKeptMs;
  // Dropped in batches, a tenth of the span at a time, so a row costs no copy.
  if (newest - data_.times.front() > kept + kKeptMs / 10 || data_.rows() > kMostRows) {
    const std::int64_t cursorTime = view_.cursor() ? data_.times[*view_.cursor()] : 0;
    const bool hadCursor = view_.cursor().has_value();
    // By time, or by count when the clock gives no span to go by.
    if (data_.rows() > kMostRows) data_.DropFirst(data_.rows() - kMostRows * 9 / 10);
    else data_.DropBefore(newest - kept);
    view_.UpdateMarks();
    if (hadCursor && cursorTime >= data_.times.front()) view_.SetCursorAt(cursorTime);
    else view_.ClearCursor();
  } else {
    view_.UpdateMarks();
  }
  Follow();
}

void LiveCharts::Follow() {
  if (paused_ || data_.empty()) return;
  const std::int64_t newest = data_.times.back();
  view_.ZoomTo(newest - minutes_ * kMinuteMs, newest);
}

void LiveCharts::SetMinutes(int minutes) {
  if (std::find(std::begin(kLiveMinutes), std::end(kLiveMinutes), minutes) == std::end(kLiveMinutes)) return;
  minutes_ = minutes;
  platform_.settings.write(kSettingsGroup, kLiveMinutesKey, std::to_string(minutes));
  if (paused_ && !data_.empty()) {
    // Paused: the same end, the new length.
    view_.ZoomTo(view_.to() - minutes_ * kMinuteMs, view_.to());
    return;
  }
  Follow();
}

void LiveCharts::SetPaused(bool paused) {
  paused_ = paused;
  if (!paused_) {
    view_.ClearSelection();
    Follow();
  }
}

void LiveCharts::SetPlots(const std::vector<std::vector<std::string>>& keys) {
  view_.SetPlots(keys);
  platform_.settings.write(kSettingsGroup, kLivePlotsKey, EncodePlots(view_.PlotKeys()));
}

}  // namespace tavu::viewer
