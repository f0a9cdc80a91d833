#pragma once
// Recording of live data: the file menu's "Nagrywanie1" starts a recording into
// a CSV file (live_recording.h) and stops it. While it runs, every live frame the
// link hands to the live decoder becomes one row of the values it decoded, and the status bar shows "Nagrywanie" and the time since the start.
//
// The file is the one the fitter named, written as it grows: each row goes to
// the system as it comes, and the file is pushed to the disk at most a second
// after a row, so a crash or a power cut loses at most the last second. A write
// that fails (a full disk) stops the recording; every row written before stays
// in the file, and the message says which file, how many rows it keeps and why
// it stopped. A link that drops stops the recording as the menu does.
#include <cstdint>
#include <memory>
#include <string>

#include "core/controller/live_recording.h"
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

  // Starts recording into `path`: the file is created (or emptied) and its
  // first records written. A failure is shown, naming the file, and gives false.
  bool Start(const std::string& path);
  // Pushes the file to the disk and closes it; a failure is shown.
  void Stop();
  // One row for a reply and the values the live decoder has just shown of it
  // (frames it would not show, such as a command's short echo, are no row).
  // Nothing when not recording.
  void Record(const Bytes& frame, const LiveValues& values) {
    if (out_) WriteRow(frame, values);
  }
  // The link dropped: the recording ends as a stop ends it.
  void LinkDropped() { Stop(); }

  // What a recording started now is made with: the tool, the controller and its settings.
  RecordingInfo Info() const;

  bool recording() const { return out_ != nullptr; }
  const std::string& path() const { return path_; }
  std::size_t rows() const { return rows_; }

 private:
  void WriteRow(const Bytes& frame, const LiveValues& values);
  // Pushes the rows written so far to the disk; a failure stops the recording.
  void Sync();
  // Ends the recording and closes the file; returns the failure's reason, empty when none.
  std::string Finish();
  void ShowState();
  // A write, a push to the disk or the close failed: the recording has ended;
  // says which file, how many rows it keeps and why.
  void ShowFailure(const std::string& reason);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  const LinkEngine& link_;
  const LanguageTable& texts_;
  std::unique_ptr<platform::OutputFile> out_;
  std::unique_ptr<platform::Timer> sync_;  // runs while rows wait to be pushed to the disk
  std::string path_;
  std::int64_t startMs_ = 0;
  std::size_t rows_ = 0;
  std::string row_;  // reused for each row
  Bytes bytes_;      // ... and its bytes
};

}  // namespace tavu
