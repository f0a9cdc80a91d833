#pragma once
// The live charts ("Wykresy na żywo"): the log viewer's plots fed with every
// live frame while a controller is connected, showing the last 1, 5 or 15
// minutes. Paused, the view stands still to be looked at (the cursor, a
// selection, zoom and pan as in the viewer) while the rows go on coming in.
// Nothing is sent to the controller; the rows are kept whether the window is
// shown or not, so opening it shows the minutes just gone.
#include <cstdint>

#include "core/lang/language_table.h"
#include "core/platform/platform.h"
#include "core/viewer/plot_view.h"
#include "core/viewer/recording_data.h"

namespace tavu::viewer {

inline constexpr const char* kLivePlotsKey = "LivePlots";
inline constexpr const char* kLiveMinutesKey = "LiveMinutes";
inline constexpr int kLiveMinutes[] = {1, 5, 15};

class LiveCharts {
 public:
  LiveCharts(const platform::Platform& platform, const LanguageTable& texts);
  LiveCharts(const LiveCharts&) = delete;
  LiveCharts& operator=(const LiveCharts&) = delete;

  // A frame the link decoded: its values become a row.
  void Record(const LiveValues& values);

  PlotView& view() { return view_; }
  const PlotView& view() const { return view_; }
  const RecordingData& data() const { return data_; }

  // The span shown: the last 1, 5 or 15 minutes (remembered).
  int minutes() const { return minutes_; }
  void SetMinutes(int minutes);
  // Paused, the view stays where it is; resumed, it follows the newest row again.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  void SetPlots(const std::vector<std::vector<std::string>>& keys);
  // Counts the rows recorded, so the window can tell when to draw again.
  std::uint64_t recorded() const { return recorded_; }

 private:
  void Follow();

  platform::Platform platform_;  // a bundle of references, copied
  RecordingData data_;
  PlotView view_;
  int minutes_ = 5;
  bool paused_ = false;
  std::uint64_t recorded_ = 0;
};

}  // namespace tavu::viewer
