#include "core/controller/live_replay.h"

#include <algorithm>

namespace tavu {

LiveReplay::LiveReplay(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
                       const LanguageTable& texts, LiveFrameDecoder& decoder)
    : platform_(platform), model_(model), link_(link), texts_(texts), decoder_(decoder) {
  timer_ = platform_.scheduler.createTimer(live_recording::kPollSpacingMs, [this] {
    Step();
    if (hooks_.afterEvent) hooks_.afterEvent();
  });
}

void LiveReplay::Message(std::size_t row, const std::string& detail) {
  platform_.dialogs.showMessage(texts_.Text(row) + detail);
}

void LiveReplay::Odtwarzanie1Click() {
  if (!link_.LinkState().empty()) {
    Message(lang_row::kReplayNeedsNoLink, {});
    return;
  }
  const auto chosen = platform_.dialogs.chooseFileToOpen(live_recording::kFilter);
  if (!chosen) return;
  Open(*chosen);
}

bool LiveReplay::Open(const std::string& path) {
  // A link that came up meanwhile keeps the dashboard.
  if (!link_.LinkState().empty()) {
    Message(lang_row::kReplayNeedsNoLink, {});
    return false;
  }
  std::string error;
  const auto bytes = platform_.files.readAll(path, error);
  if (!bytes) {
    Message(lang_row::kReplayCannotRead, "\n" + path + "\n" + error);
    return false;
  }
  auto parsed = ParseRecording(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed) {
    Message(lang_row::kReplayNotRecording, "\n" + path);
    return false;
  }
  End();
  recording_ = std::move(*parsed);
  errorsBefore_ = model_.Actual_errors_Memo.lines;
  model_.Odtwarzanie_form.visible = true;
  model_.Odtwarzanie_plik = path;
  ShowRow(0);
  Play();
  if (recording_.skipped > 0)
    Message(lang_row::kReplaySkippedRows, " " + std::to_string(recording_.skipped) + "\n" + path);
  return true;
}

void LiveReplay::Odtwarzanie_grajClick() {
  if (playing_) {
    Pause();
  } else {
    Play();
  }
}

void LiveReplay::Odtwarzanie_pozycjaChange() { Seek(static_cast<std::size_t>(std::max(0, model_.Odtwarzanie_pozycja.value))); }

void LiveReplay::Play() {
  if (!active()) return;
  // Played to its end, it plays again from the start.
  if (position_ + 1 >= recording_.rows.size()) ShowRow(0);
  playing_ = position_ + 1 < recording_.rows.size();
  ShowButton();
  if (playing_) ScheduleNext();
}

void LiveReplay::Pause() {
  playing_ = false;
  timer_->stop();
  ShowButton();
}

void LiveReplay::Seek(std::size_t row) {
  if (!active()) return;
  ShowRow(std::min(row, recording_.rows.size() - 1));
  if (!playing_) return;
  if (position_ + 1 < recording_.rows.size()) {
    ScheduleNext();
  } else {
    Pause();
  }
}

void LiveReplay::Step() {
  if (!playing_ || position_ + 1 >= recording_.rows.size()) {
    Pause();
    return;
  }
  Seek(position_ + 1);
}

void LiveReplay::ScheduleNext() {
  const auto& rows = recording_.rows;
  timer_->setInterval(ReplaySpacingMs(rows[position_], rows[position_ + 1]));
  timer_->start();
}

void LiveReplay::ShowRow(std::size_t row) {
  position_ = row;
  const RecordedRow& shown = recording_.rows[row];
  // No variant: the window keeps the injector corrections it shows.
  decoder_.DecodeLiveFrame(shown.frame, std::string());
  auto& position = model_.Odtwarzanie_pozycja;
  position.minimum = 0;
  position.maximum = static_cast<int>(recording_.rows.size() - 1);
  position.value = static_cast<int>(row);
  model_.Odtwarzanie_wiersz = std::to_string(row + 1) + " / " + std::to_string(recording_.rows.size());
  model_.Odtwarzanie_czas = shown.time;
}

void LiveReplay::ShowButton() {
  model_.Odtwarzanie_gra = playing_;
  model_.Odtwarzanie_graj.caption = texts_.Text(playing_ ? lang_row::kReplayPause : lang_row::kReplayPlay);
}

void LiveReplay::End() {
  if (!active()) return;
  Pause();
  recording_ = {};
  position_ = 0;
  model_.Odtwarzanie_form.visible = false;
  model_.Odtwarzanie_plik.clear();
  model_.Odtwarzanie_wiersz.clear();
  model_.Odtwarzanie_czas.clear();
  model_.Odtwarzanie_pozycja.value = model_.Odtwarzanie_pozycja.maximum = 0;
  // The dashboard as a disconnect leaves it: blanked, the level lamps dark, the
  // error list as it was before the replay, the error strip hidden.
  decoder_.DecodeLiveFrame(Bytes(kBlankFrameLength, 0x00), std::string());
  model_.Actual_errors_Memo.lines = std::move(errorsBefore_);
  errorsBefore_.clear();
  model_.Error_Led.visible = false;
  model_.rezerwa_led_gora.on = false;
  model_.Rezerwa_led_panel.on = false;
}

}  // namespace tavu
