/*
 * Opens recordings for the log viewer and sends each to two places: the parsed RecordingData goes
 * to the plot view, and the same text parsed as a Recording goes to the drive map. Open refuses a
 * file it cannot read or parse with a message, and the recording shown before stays.
 * ChooseAndAddRecording reaches only the drive map. ShowInReplay hands the cursor's moment to the
 * replay, reopening the file only when the replay does not seem to hold it already. The export
 * helpers pick rows by the selection and give values back at the file's own decimals.
 */
#include "core/viewer/log_viewer.h"

#include <cmath>
#include <cstdlib>

#include "core/controller/live_recording.h"
#include "core/controller/recording_problems.h"
#include "core/viewer/viewer_rows.h"

namespace tavu::viewer {

namespace {

// The line that says why a file does not open; empty when there is none to say.
std::string Reason(const LanguageTable& texts, RecordingProblem problem) {
  // A row of 0 means there is no text for the problem, so the message ends at the path.
  const std::size_t row = RowOfProblem(problem);
  return row != 0 ? "\n" + texts.Text(row) : std::string();
}

}  // namespace

LogViewer::LogViewer(const platform::Platform& platform, const LanguageTable& texts, LiveReplay& replay,
                     const LinkEngine& link)
    : platform_(platform), texts_(texts), replay_(replay), link_(link), view_(texts, platform.locale), driveMap_(texts, platform.locale) {
  // The stored choice is used only when it decodes to at least one plot; an empty or unusable
  // setting falls back to the defaults.
  const auto stored = platform_.settings.read(kSettingsGroup, kPlotsKey);
  view_.SetPlots(stored && !DecodePlots(*stored).empty() ? DecodePlots(*stored) : DefaultPlots());
}

bool LogViewer::ChooseAndOpen() {
  const auto chosen = platform_.dialogs.chooseFileToOpen(live_recording::kFilter);
  return chosen && Open(*chosen);
}

bool LogViewer::Open(const std::string& path) {
  std::string error;
  auto bytes = platform_.files.readAll(path, error);
  if (!bytes) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReplayCannotRead) + "\n" + path + "\n" + error, platform::Severity::Error);
    return false;
  }
  // The view borrows the bytes without copying, so it is valid only while `bytes` is held; the
  // drive map's parse must come before the reset below.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto parsed = ParseRecordingData(text);
  if (!parsed) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReplayNotRecording) + "\n" + path +
                                  Reason(texts_, ProblemOfRecording(text, false)), platform::Severity::Error);
    return false;
  }
  // ParseRecording may give nullopt for a file with no frames; the map view then shows nothing
  // while the plots still open.
  driveMap_.SetRecording(path, ParseRecording(text));
  bytes.reset();  // the text is not kept
  // The view lets go of the shown recording first: it keeps its plots by name,
  // not by the shown recording's channels, which the new one replaces.
  view_.SetData(nullptr);
  // data_ is replaced only after the parse succeeded, so a refused file leaves the shown recording
  // in place.
  data_ = std::move(*parsed);
  path_ = path;
  view_.SetData(&data_);
  if (data_.skipped > 0)
    platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordingRowsPassedOver) + " " +
                                  std::to_string(data_.skipped) + "\n" + path,
                                  platform::Severity::Warning);
  return true;
}

bool LogViewer::ChooseAndAddRecording() {
  const auto chosen = platform_.dialogs.chooseFileToOpen(live_recording::kFilter);
  if (!chosen) return false;
  std::string error;
  const auto bytes = platform_.files.readAll(*chosen, error);
  if (!bytes) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReplayCannotRead) + "\n" + *chosen + "\n" + error, platform::Severity::Error);
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // Only the map view takes the second recording; the plots, data_ and path_ stay on the first
  // file.
  auto recording = ParseRecording(text);
  if (!recording) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReplayNotRecording) + "\n" + *chosen +
                                  Reason(texts_, ProblemOfRecording(text, true)), platform::Severity::Error);
    return false;
  }
  driveMap_.AddRecording(*chosen, std::move(*recording));
  return true;
}

void LogViewer::SetPlots(const std::vector<std::vector<std::string>>& keys) {
  view_.SetPlots(keys);
  platform_.settings.write(kSettingsGroup, kPlotsKey, EncodePlots(view_.PlotKeys()));
}

void LogViewer::ShowInReplay() {
  if (!view_.hasData() || !view_.cursor()) return;
  // Any non-empty link state counts as a connected controller.
  if (!link_.LinkState().empty()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kReplayNeedsNoLink), platform::Severity::Warning);
    return;
  }
  const auto& rows = replay_.recording().rows;
  // The replay counts as holding this file when its first time matches, its last time is no later
  // and it has no more rows; then it is not reopened.
  const bool same = replay_.active() && !rows.empty() && rows.front().ms == data_.times.front() &&
                    rows.back().ms <= data_.times.back() && rows.size() <= data_.rows();
  // When the replay cannot open the file, nothing is paused or sought.
  if (!same && !replay_.Open(path_)) return;
  replay_.Pause();
  // The replay's row nearest the cursor's moment (its times may go back where the clock was set).
  const std::int64_t t = data_.times[*view_.cursor()];
  const auto& played = replay_.recording().rows;
  // A plain scan, not a binary search, because the replay's times need not rise; with the strict
  // comparison a tie keeps the earlier row (t = 1000 between rows at 990 and 1010 picks 990).
  std::size_t best = 0;
  for (std::size_t r = 0; r < played.size(); ++r)
    if (std::llabs(played[r].ms - t) < std::llabs(played[best].ms - t)) best = r;
  replay_.Seek(best);
}

std::optional<std::string> LogViewer::ChooseExportFile(const char* filter, const char* extension) {
  auto chosen = platform_.dialogs.chooseFileToSave(filter);
  if (!chosen) return std::nullopt;
  // Only the last path part is checked for a dot: "run.old" keeps its name, while "C:\data.v2\run"
  // gets the extension because its dot is in a folder name.
  const auto slash = chosen->find_last_of("/\\");
  if (chosen->find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) *chosen += extension;
  return chosen;
}

void LogViewer::TellSaveFailed(const std::string& path, const std::string& reason) {
  platform_.dialogs.showMessage(texts_.Text(row::kCannotSave) + "\n" + path + "\n" + reason, platform::Severity::Error);
}

std::pair<std::size_t, std::size_t> LogViewer::ExportRows(bool selectionOnly) const {
  const auto& t = data_.times;
  const auto& selection = view_.selection();
  // Without a selection every row is exported, even when selectionOnly asks for the selection.
  if (!selectionOnly || !selection) return {0, t.size()};
  // Rows whose time lies in the selection, both ends included; with times 0, 250, 500, 750 and a
  // selection 200..500, first is 1 and end is 3.
  const auto first = static_cast<std::size_t>(std::lower_bound(t.begin(), t.end(), selection->first) - t.begin());
  const auto end = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), selection->second) - t.begin());
  return {first, end};
}

double LogViewer::ExportValue(std::size_t channel, std::size_t row) const {
  const Channel& c = data_.channels[channel];
  const double v = c.values[row];
  if (std::isnan(v)) return v;
  // The float the series keeps, back to the decimal the file wrote.
  const double scale = std::pow(10.0, c.fileDecimals);
  return std::round(v * scale) / scale;
}

}  // namespace tavu::viewer
