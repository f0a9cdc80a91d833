#pragma once
// Replay of a recording of live data (live_recording.h) with no controller
// connected: the file menu's "Odtwarzanie1" opens a recording, and its frames go
// through the live decoder again at their recorded spacing (or 2, 4 or 8 times
// as fast), on a timer of the Scheduler, so the dashboard, the oscilloscope, the
// diagnostics and the learned curves move as they did. The window shows the
// injector corrections and the cylinder count the recording names, so the
// diagnostics show what the car had. The replay window plays, pauses, moves to
// a row or jumps to a moment; the status bar says "Odtwarzanie" and the file.
//
// Nothing is sent while a recording replays: it is offered only while there is
// no link, so the port is closed; a connect ends the replay first (Tool calls
// End() as the connect begins). The replay leaves nothing behind: ending it
// puts back everything the live decoder and the replay changed (the dashboard,
// the diagnostics, the oscilloscope's history, the current errors, the learned
// tables and curves, "gotowy", the corrections and the cylinder count) as it
// was when the replay began.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/learned_curves.h"
#include "core/controller/live_frame.h"
#include "core/controller/live_recording.h"
#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

struct LiveReplayHooks {
  std::function<void()> afterEvent;  // after every step of the replay's timer
};

class LiveReplay {
 public:
  LiveReplay(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
             const LanguageTable& texts, LiveFrameDecoder& decoder, LearnedTables& tables);
  LiveReplay(const LiveReplay&) = delete;
  LiveReplay& operator=(const LiveReplay&) = delete;

  // The menu item: with no link, asks for a recording and plays it; with a link
  // up, says that the controller must be disconnected first.
  void Odtwarzanie1Click();
  // Opens a recording and plays it from its first row. A file that cannot be
  // read, or holds no row that can be played, is refused with a message; rows
  // that cannot be played are skipped, and the message says how many.
  bool Open(const std::string& path);

  // The replay window: play or pause; move to the row the position control
  // holds; the pace chosen; jump to the time of day typed; close, which ends
  // the replay.
  void Odtwarzanie_grajClick();
  void Odtwarzanie_pozycjaChange();
  void Odtwarzanie_predkoscChange();
  void Odtwarzanie_skoczClick();
  void Odtwarzanie_zamknijClick() { End(); }

  void Play();
  void Pause();
  // Shows row `row` (the last for one past it) and, while playing, goes on from there.
  void Seek(std::size_t row);
  // Shows the moment `ms` of the recording's clock (RecordedRow::ms): the last
  // row recorded at or before it.
  void SeekTime(std::int64_t ms);
  // Ends the replay: the window closes and the window's live state is put back
  // as it was before. Nothing when no recording is open.
  void End();

  bool active() const { return !recording_.rows.empty(); }
  bool playing() const { return playing_; }
  std::size_t position() const { return position_; }
  // 1, 2, 4 or 8: how many times faster than recorded.
  int speed() const;
  const Recording& recording() const { return recording_; }
  LiveReplayHooks& hooks() { return hooks_; }

 private:
  void Step();
  void ShowRow(std::size_t row);
  void ScheduleNext();
  void ShowButton();
  void Message(std::size_t row, const std::string& detail, platform::Severity severity);
  // Shows the corrections and the cylinder count the recording names.
  void ShowRecordedSettings();

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  const LinkEngine& link_;
  const LanguageTable& texts_;
  LiveFrameDecoder& decoder_;
  LearnedTables& tables_;
  LiveReplayHooks hooks_;
  std::unique_ptr<platform::Timer> timer_;
  Recording recording_;
  std::size_t position_ = 0;
  bool playing_ = false;
  // The window and the learned tables as they were when the replay began.
  std::optional<window::WindowModel> modelBefore_;
  LearnedTables tablesBefore_;
};

// The moment of `timeOfDay` ("10:31:05" or "10:31:05.240") in a recording: on
// the day of its first row, or, for a time before that row in a recording that
// runs past midnight, on the day after; nullopt for any other text.
std::optional<std::int64_t> RecordingMoment(const Recording& recording, std::string_view timeOfDay);

}  // namespace tavu
