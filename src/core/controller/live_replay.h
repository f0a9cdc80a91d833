#pragma once
// Replay of a recording of live data (live_recording.h) with no controller
// connected: the file menu's "Odtwarzanie1" opens a recording, and its frames go
// through the live decoder again at their recorded spacing, on a timer of the
// Scheduler, so the dashboard, the oscilloscope, the diagnostics and the learned
// curves move as they did. The replay window plays, pauses and moves to a row.
//
// Nothing is sent while a recording replays: it is offered only while there is
// no link, so the port is closed; a connect ends the replay first (Tool calls
// End() as the connect begins). Ending it blanks the dashboard as a disconnect
// does and brings back the error list shown before.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
             const LanguageTable& texts, LiveFrameDecoder& decoder);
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
  // holds; close, which ends the replay.
  void Odtwarzanie_grajClick();
  void Odtwarzanie_pozycjaChange();
  void Odtwarzanie_zamknijClick() { End(); }

  void Play();
  void Pause();
  // Shows row `row` (the last for one past it) and, while playing, goes on from there.
  void Seek(std::size_t row);
  // Ends the replay: the window closes and the dashboard is blanked. Nothing
  // when no recording is open.
  void End();

  bool active() const { return !recording_.rows.empty(); }
  bool playing() const { return playing_; }
  std::size_t position() const { return position_; }
  const Recording& recording() const { return recording_; }
  LiveReplayHooks& hooks() { return hooks_; }

 private:
  void Step();
  void ShowRow(std::size_t row);
  void ScheduleNext();
  void ShowButton();
  void Message(std::size_t row, const std::string& detail);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  const LinkEngine& link_;
  const LanguageTable& texts_;
  LiveFrameDecoder& decoder_;
  LiveReplayHooks hooks_;
  std::unique_ptr<platform::Timer> timer_;
  Recording recording_;
  std::size_t position_ = 0;
  bool playing_ = false;
  std::vector<std::string> errorsBefore_;  // the current errors shown when the replay began
};

}  // namespace tavu
