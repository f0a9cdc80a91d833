#pragma once
// Recording of live data: the file menu's "Nagrywanie1" starts a recording into
// a CSV file (live_recording.h) and stops it. While it runs, every live frame the
// link hands to the live decoder becomes one row, written as the decoder has
// shown it, and the status bar shows "Nagrywanie" and the time since the start.
//
// The rows go into a save of the target (platform::Files::save) as they come;
// the stop commits it, so the target is never half written. A failed write (a
// full disk) stops the recording at once, drops the save and says which file
// and why. A link that drops stops it as the menu does.
#include <cstdint>
#include <memory>
#include <string>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

class LiveRecorder {
 public:
  LiveRecorder(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
               const LanguageTable& texts);
  // A recording still running is stopped as the menu stops it, without a message.
  ~LiveRecorder();
  LiveRecorder(const LiveRecorder&) = delete;
  LiveRecorder& operator=(const LiveRecorder&) = delete;

  // The menu item: while a recording runs, stops it; otherwise, with a link up,
  // asks for a file and starts one (with no link it says that one is needed).
  void Nagrywanie1Click();

  // Starts recording into `path` (its save begins with the header). A failure is shown, naming the file, and gives false.
  bool Start(const std::string& path);
  // Puts the file in its place; a failure is shown and the target left as it was.
  void Stop();
  // One row for a reply the live decoder has just shown (frames it would not
  // show, such as a command's short echo, are no row). Nothing when not recording.
  void Record(const Bytes& frame) {
    if (out_) WriteRow(frame);
  }
  // The link dropped: the recording ends as a stop ends it.
  void LinkDropped() { Stop(); }

  bool recording() const { return out_ != nullptr; }
  const std::string& path() const { return path_; }
  std::size_t rows() const { return rows_; }

 private:
  void WriteRow(const Bytes& frame);
  // Ends the recording: the file is put in place (`keep`) or the save dropped;
  // returns the failure's reason, empty when none.
  std::string Finish(bool keep);
  void ShowState();
  // A write or the final commit failed: says which file and why.
  void ShowFailure(const std::string& reason);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  const LinkEngine& link_;
  const LanguageTable& texts_;
  std::unique_ptr<platform::OutputFile> out_;
  std::string path_;
  std::int64_t startMs_ = 0;
  std::size_t rows_ = 0;
  std::string row_;  // reused for each row
  Bytes bytes_;      // ... and its bytes
};

}  // namespace tavu
