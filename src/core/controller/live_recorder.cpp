#include "core/controller/live_recorder.h"

#include "core/controller/live_recording.h"

namespace tavu {

LiveRecorder::LiveRecorder(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
                           const LanguageTable& texts)
    : platform_(platform), model_(model), link_(link), texts_(texts) {}

LiveRecorder::~LiveRecorder() {
  if (out_) Finish(true);
}

void LiveRecorder::Nagrywanie1Click() {
  if (recording()) {
    Stop();
    return;
  }
  if (link_.LinkState().empty()) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordNeedsLink));
    return;
  }
  const auto chosen = platform_.dialogs.chooseFileToSave(live_recording::kFilter);
  // The link may have dropped while the dialog was open: nothing would come to record.
  if (!chosen || link_.LinkState().empty()) return;
  Start(WithRecordingExtension(*chosen));
}

bool LiveRecorder::Start(const std::string& path) {
  if (out_) Stop();
  std::string error;
  auto out = platform_.files.save(path, error);
  const std::string header = RecordingHeader();
  if (out && !out->write(Bytes(header.begin(), header.end()), error)) out.reset();
  if (!out) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordCannotCreate) + "\n" + path + "\n" + error);
    return false;
  }
  out_ = std::move(out);
  path_ = path;
  startMs_ = platform_.scheduler.nowMs();
  rows_ = 0;
  ShowState();
  return true;
}

void LiveRecorder::Stop() {
  if (!out_) return;
  const std::string error = Finish(true);
  if (!error.empty()) ShowFailure(error);
}

void LiveRecorder::WriteRow(const Bytes& frame) {
  if (!IsRecordableFrame(frame)) return;
  row_.clear();
  AppendRecordingRow(row_, model_, platform_.locale, platform_.clock.now(), frame);
  bytes_.assign(row_.begin(), row_.end());
  std::string error;
  if (!out_->write(bytes_, error)) {
    // A full disk: nothing half written stays behind.
    Finish(false);
    ShowFailure(error);
    return;
  }
  ++rows_;
  model_.Nagrywanie_czas = ElapsedText(platform_.scheduler.nowMs() - startMs_);
}

std::string LiveRecorder::Finish(bool keep) {
  std::string error;
  if (keep) out_->commit(error);
  out_.reset();
  ShowState();
  return error;
}

void LiveRecorder::ShowState() {
  const bool on = recording();
  model_.Nagrywanie_status.visible = on;
  model_.Nagrywanie_czas = on ? ElapsedText(platform_.scheduler.nowMs() - startMs_) : std::string();
  if (auto* item = model_.Pliki1.find("Nagrywanie1"))
    item->caption = texts_.Text(on ? lang_row::kRecordStop : lang_row::kRecordStart);
}

void LiveRecorder::ShowFailure(const std::string& reason) {
  platform_.dialogs.showMessage(texts_.Text(lang_row::kRecordWriteFailed) + "\n" + path_ + "\n" + reason);
}

}  // namespace tavu
