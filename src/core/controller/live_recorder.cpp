/*
 * Turns the menu's record command into a CSV file that grows by one row for each recordable live
 * frame, and keeps the menu caption, the status indicator and the elapsed time in step with it.
 * Start opens the file and writes the info records and the header. Record appends rows while out_
 * holds a file. A timer pushes written rows to the disk. Finish is the one path that closes the
 * file, whether the menu, a dropped link, a failed write or the destructor ends the recording.
 */
#include "core/controller/live_recorder.h"

#include "core/controller/setting_codes.h"
#include "core/tool_version.h"

namespace tavu {
namespace {

// The longest a written row waits before the file is pushed to the disk.
constexpr int kSyncDelayMs = 1000;

}  // namespace

LiveRecorder::LiveRecorder(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
                           const LanguageTable& texts)
    : platform_(platform), model_(model), link_(link), texts_(texts) {
  // Created once and reused. Start starts it, and so does the first row after each push; Sync
  // stops it, so it fires once per batch of rows.
  sync_ = platform_.scheduler.createTimer(kSyncDelayMs, [this] { Sync(); });
}

LiveRecorder::~LiveRecorder() {
  // Finish's error is dropped here, so no message comes from the destructor.
  if (out_) Finish();
}

void LiveRecorder::Nagrywanie1Click() {
  if (recording()) {
    Stop();
    return;
  }
  // An empty link state means no link is up.
  if (link_.LinkState().empty()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordNeedsLink), platform::Severity::Warning);
    return;
  }
  const auto chosen = platform_.dialogs.chooseFileToSave(live_recording::kFilter);
  // The link may have dropped while the dialog was open: nothing would come to record.
  if (!chosen || link_.LinkState().empty()) return;
  Start(platform::WithDefaultExtension(*chosen, live_recording::kExtension));
}

RecordingInfo LiveRecorder::Info() const {
  RecordingInfo info;
  info.format = live_recording::kFormat;
  info.tool = kToolVersion;
  info.firmware = link_.FirmwareVersion;
  info.variant = link_.ControllerVariant;
  const int item = model_.Sel_cyl.index;
  // An index out of range leaves the cylinder count at RecordingInfo's default.
  if (item >= 0 && static_cast<std::size_t>(item) < setting_codes::kCylinderCounts.size())
    info.cylinders = setting_codes::kCylinderCounts[static_cast<std::size_t>(item)];
  std::array<int, live_recording::kCylinders> corrections{};
  for (std::size_t k = 0; k < corrections.size(); ++k) corrections[k] = static_cast<int>(model_.Kor[k].value);
  info.corrections = corrections;
  return info;
}

bool LiveRecorder::Start(const std::string& path) {
  // A recording already open is finished first, with its own failure message if it fails.
  if (out_) Stop();
  std::string error;
  auto out = platform_.files.create(path, error);
  const std::string start = RecordingStart(Info());
  if (out && !out->write(Bytes(start.begin(), start.end()), error)) {
    // Not one row yet: the file holds nothing worth keeping.
    platform::DiscardFile(platform_.files, std::move(out), path);
  }
  // Reached with no file when creation failed; error then holds the platform's reason.
  if (!out) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordCannotCreate) + "\n" + path + "\n" + error, platform::Severity::Error);
    return false;
  }
  out_ = std::move(out);
  path_ = path;
  startMs_ = platform_.scheduler.nowMs();
  rows_ = 0;
  // Started here so that the start records reach the disk within kSyncDelayMs, even before any row
  // is written.
  sync_->start();
  ShowState();
  return true;
}

void LiveRecorder::Stop() {
  if (!out_) return;
  const std::string error = Finish();
  if (!error.empty()) ShowFailure(error);
}

void LiveRecorder::WriteRow(const Bytes& frame, const LiveValues& values) {
  // A frame shorter than a live frame, or one whose length bytes disagree with its size, makes no
  // row.
  if (!IsRecordableFrame(frame)) return;
  row_.clear();
  AppendRecordingRow(row_, values, platform_.clock.now(), frame);
  bytes_.assign(row_.begin(), row_.end());
  std::string error;
  if (!out_->write(bytes_, error)) {
    // Finish has closed the file, and path_ and rows_ still name what was kept.
    Finish();
    ShowFailure(error);
    return;
  }
  ++rows_;
  // It is started only when idle and not restarted for each row. Frames arriving faster than
  // kSyncDelayMs would otherwise put off the push forever.
  if (!sync_->isActive()) sync_->start();
  model_.Nagrywanie_czas = ElapsedText(platform_.scheduler.nowMs() - startMs_);
}

void LiveRecorder::Sync() {
  // Stopped first so it fires once; the next row starts it again.
  sync_->stop();
  if (!out_) return;
  std::string error;
  if (out_->flush(error)) return;
  Finish();
  ShowFailure(error);
}

// Callers check out_ first, because it must hold a file here.
std::string LiveRecorder::Finish() {
  sync_->stop();
  std::string error;
  std::string ignored;
  // When the flush fails the close still runs, but the reason reported stays the flush's.
  if (out_->flush(error)) {
    out_->close(error);
  } else {
    out_->close(ignored);
  }
  out_.reset();
  ShowState();
  return error;
}

void LiveRecorder::ShowState() {
  const bool on = recording();
  model_.Nagrywanie_status.visible = on;
  model_.Nagrywanie_czas = on ? ElapsedText(platform_.scheduler.nowMs() - startMs_) : std::string();
  // The menu item is found by name; when it is absent, only the status changes.
  if (auto* item = model_.Pliki1.find("Nagrywanie1"))
    item->caption = texts_.Text(on ? lang_row::kRecordStop : lang_row::kRecordStart);
}

void LiveRecorder::ShowFailure(const std::string& reason) {
  platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordWriteFailed) + "\n" + path_ + "\n" +
                                texts_.Text(lang_row::kRecordRowsKept) + " " + std::to_string(rows_) + "\n" + reason,
                                platform::Severity::Error);
}

}  // namespace tavu
