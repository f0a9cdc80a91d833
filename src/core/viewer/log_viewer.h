#pragma once
// The log viewer: a recording's file opened for reading as stacked plots on
// one time axis (the file menu's "Przeglądaj nagranie…", or `tavu --view FILE`),
// with or without a controller. It holds the file's values and the plots'
// state; the ui draws them. Nothing here sends anything to the controller.
#include <cstdint>
#include <optional>
#include <string>

#include "core/controller/live_replay.h"
#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/viewer/drive_map.h"
#include "core/viewer/plot_view.h"
#include "core/viewer/recording_data.h"

namespace tavu::viewer {

inline constexpr const char* kSpreadsheetFilter = "Excel (*.xlsx)";
inline constexpr const char* kSpreadsheetExtension = ".xlsx";
inline constexpr const char* kPictureFilter = "PNG (*.png)";
inline constexpr const char* kPictureExtension = ".png";

// Where the choice of plots is kept.
inline constexpr const char* kSettingsGroup = "Viewer";
inline constexpr const char* kPlotsKey = "Plots";

class LogViewer {
 public:
  LogViewer(const platform::Platform& platform, const LanguageTable& texts, LiveReplay& replay,
            const LinkEngine& link);
  LogViewer(const LogViewer&) = delete;
  LogViewer& operator=(const LogViewer&) = delete;

  // Asks for a recording and opens it; false when none was chosen or it cannot be read.
  bool ChooseAndOpen();
  // Reads the file whole and shows it from end to end. A file that cannot be
  // read or holds no row with a time is refused with a message naming it; the
  // recording shown before stays.
  bool Open(const std::string& path);
  const std::string& path() const { return path_; }

  PlotView& view() { return view_; }
  const PlotView& view() const { return view_; }
  const RecordingData& data() const { return data_; }
  // The map view of the recording (and of a second one laid over it).
  DriveMap& driveMap() { return driveMap_; }
  const DriveMap& driveMap() const { return driveMap_; }
  // Asks for a second recording and lays it over the first on the map view; a
  // file that cannot be read or holds no frames is refused with a message.
  bool ChooseAndAddRecording();

  // The choice of values and plots, remembered for the next recording and the next start.
  void SetPlots(const std::vector<std::vector<std::string>>& keys);

  // Hands the cursor's moment to the replay, which shows it on the dashboard
  // (paused). With a controller connected the replay is not offered, and the
  // message says to disconnect first.
  void ShowInReplay();

  // Asks where to save an export; a name without an extension gets `extension`.
  std::optional<std::string> ChooseExportFile(const char* filter, const char* extension);
  // An export that failed: the message names the file and the reason.
  void TellSaveFailed(const std::string& path, const std::string& reason);

  // The rows a spreadsheet export writes: all of them, or those of the
  // selection; [first, end).
  std::pair<std::size_t, std::size_t> ExportRows(bool selectionOnly) const;
  // A value as the file holds it (its decimals), NaN for none.
  double ExportValue(std::size_t channel, std::size_t row) const;

 private:
  platform::Platform platform_;  // a bundle of references, copied
  const LanguageTable& texts_;
  LiveReplay& replay_;
  const LinkEngine& link_;
  RecordingData data_;
  PlotView view_;
  DriveMap driveMap_;
  std::string path_;
};

}  // namespace tavu::viewer
