/*
 * Plays a recording of live frames back through the live decoder, so the dashboard shows each row
 * as it was recorded. Open reads and parses the file, keeps a copy of the window model and the
 * learned tables, shows the recorded settings, shows the first row and starts playing. A timer
 * calls Step, which moves one row on, and ScheduleNext sets that timer to the recorded spacing
 * divided by the chosen speed. Seek, SeekTime and the position slider move position_, and End
 * stops the timer and puts back the kept live state and tables.
 */
#include "core/controller/live_replay.h"

#include <algorithm>

#include "core/controller/recording_problems.h"
#include "core/controller/setting_codes.h"

namespace tavu {
namespace {

// The replay speeds, chosen by Odtwarzanie_predkosc.index; speed() gives 1 for an index outside
// this list.
constexpr int kSpeeds[] = {1, 2, 4, 8};

// Puts back in `to` the live state of `from`: every value the live decoder
// writes (the dashboard, the level lamps, the diagnostics, the oscilloscope's
// history, the current errors, the learned curves on both map charts) and the
// settings a replay shows from its recording (corrections, cylinders). Texts
// that follow the language (captions) are left as they are now.
void RestoreLiveState(window::WindowModel& to, const window::WindowModel& from) {
  // Member pointers let one loop copy the same fields of each gauge; only the lambda gauges also
  // take back their maximum.
  for (auto gauge : {&window::WindowModel::lambda_1, &window::WindowModel::lambda_2}) {
    (to.*gauge).value = (from.*gauge).value;
    (to.*gauge).maximum = (from.*gauge).maximum;
  }
  for (auto gauge : {&window::WindowModel::RPM_Edit, &window::WindowModel::BATERY_vpp, &window::WindowModel::TempWoda,
                     &window::WindowModel::TempGaz, &window::WindowModel::Slala_P_MAP, &window::WindowModel::P_MAP_edit,
                     &window::WindowModel::Skala_P1_MAP, &window::WindowModel::P1_MAP_edit,
                     &window::WindowModel::Skala_PB_time, &window::WindowModel::Skala_LPG_time})
    (to.*gauge).value = (from.*gauge).value;
  // The RPM dial takes back its sector offset and needle shape as well as its value.
  to.RPM_zegar.value = from.RPM_zegar.value;
  to.RPM_zegar.sectorOffset = from.RPM_zegar.sectorOffset;
  to.RPM_zegar.needleShape = from.RPM_zegar.needleShape;
  to.Zaplon_panel.enabled = from.Zaplon_panel.enabled;
  to.paliwo_Switch.on = from.paliwo_Switch.on;
  to.paliwo_Switch.offColor = from.paliwo_Switch.offColor;
  to.paliwo_Switch.onColor = from.paliwo_Switch.onColor;
  for (std::size_t k = 0; k < to.Kor.size(); ++k) {
    to.Kor[k].value = from.Kor[k].value;
    to.Skala_PB_time_n[k].value = from.Skala_PB_time_n[k].value;
    to.gaz_slupek[k].value = from.gaz_slupek[k].value;
    to.gaz_slupek[k].secondCaption = from.gaz_slupek[k].secondCaption;
  }
  to.Sel_cyl.index = from.Sel_cyl.index;
  for (std::size_t k = 0; k < to.Cyl_led.size(); ++k) {
    to.Cyl_show[k].enabled = from.Cyl_show[k].enabled;
    to.Cyl_led[k].enabled = from.Cyl_led[k].enabled;
    to.Cyl_led[k].offColor = from.Cyl_led[k].offColor;
  }
  to.rezerwa_led_gora.on = from.rezerwa_led_gora.on;
  to.Rezerwa_led_panel.on = from.Rezerwa_led_panel.on;
  for (std::size_t k = 0; k < to.Gaz_led_g.size(); ++k) {
    to.Gaz_led_g[k].on = from.Gaz_led_g[k].on;
    to.Gaz_led_p[k].on = from.Gaz_led_p[k].on;
  }
  to.U_zbiornika.text = from.U_zbiornika.text;
  // The history as it was; the count of samples ever added only grows, so the
  // view takes the history back as new samples.
  to.Oscyloskop.samples = from.Oscyloskop.samples;
  // For example, if added was 500 and the kept history holds 120 samples, added becomes 620.
  to.Oscyloskop.added += from.Oscyloskop.samples.size();
  to.Actual_errors_Memo.lines = from.Actual_errors_Memo.lines;
  to.Error_Led.visible = from.Error_Led.visible;
  to.Error_Led.color = from.Error_Led.color;
  // Copies every series from kCursor through kPetrolPoints inclusive on both charts.
  for (std::size_t s = learned::kCursor; s <= learned::kPetrolPoints; ++s) {
    to.Chart1.series[s].points = from.Chart1.series[s].points;
    to.Chart2.series[s].points = from.Chart2.series[s].points;
  }
}

// Two ASCII digits at `at`; false when the text is too short or they are not digits. `value` is
// still written when it is above `maximum`: "61" with 59 sets 61 and returns false.
bool ParseTwoDigits(std::string_view text, std::size_t at, int maximum, int& value) {
  if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
    return false;
  value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return value <= maximum;
}

}  // namespace

LiveReplay::LiveReplay(const platform::Platform& platform, window::WindowModel& model, const LinkEngine& link,
                       const LanguageTable& texts, LiveFrameDecoder& decoder, LearnedTables& tables)
    : platform_(platform), model_(model), link_(link), texts_(texts), decoder_(decoder), tables_(tables) {
  // The timer's interval is set again by ScheduleNext before each start; after each step the
  // afterEvent hook, when set, is called.
  timer_ = platform_.scheduler.createTimer(live_recording::kPollSpacingMs, [this] {
    Step();
    if (hooks_.afterEvent) hooks_.afterEvent();
  });
}

void LiveReplay::Message(std::size_t row, const std::string& detail, platform::Severity severity) {
  platform_.dialogs.showMessage(texts_.Text(row) + detail, severity);
}

void LiveReplay::Odtwarzanie1Click() {
  // A replay is refused while a link is up, since the live decoder writes the same model.
  if (!link_.LinkState().empty()) {
    Message(lang_row::kReplayNeedsNoLink, {}, platform::Severity::Warning);
    return;
  }
  const auto chosen = platform_.dialogs.chooseFileToOpen(live_recording::kFilter);
  if (!chosen) return;
  Open(*chosen);
}

bool LiveReplay::Open(const std::string& path) {
  // A link that came up meanwhile keeps the dashboard.
  if (!link_.LinkState().empty()) {
    Message(lang_row::kReplayNeedsNoLink, {}, platform::Severity::Warning);
    return false;
  }
  std::string error;
  const auto bytes = platform_.files.readAll(path, error);
  if (!bytes) {
    Message(lang_row::kReplayCannotRead, "\n" + path + "\n" + error, platform::Severity::Error);
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto parsed = ParseRecording(text);
  if (!parsed) {
    // The text is checked again only to name why it failed; a row of 0 means no reason, and then
    // only the path is shown.
    const std::size_t why = RowOfProblem(ProblemOfRecording(text, true));
    Message(lang_row::kReplayNotRecording, "\n" + path + (why != 0 ? "\n" + texts_.Text(why) : std::string()),
            platform::Severity::Error);
    return false;
  }
  // End comes first so an open replay puts back the live state before the new copy is taken;
  // otherwise modelBefore_ would keep the replayed dashboard.
  End();
  recording_ = std::move(*parsed);
  modelBefore_ = model_;
  tablesBefore_ = tables_;
  model_.Odtwarzanie_form.visible = true;
  model_.Odtwarzanie_plik = path;
  model_.Odtwarzanie_status.visible = true;
  ShowRecordedSettings();
  ShowRow(0);
  Play();
  if (recording_.skipped > 0)
    Message(lang_row::kReplaySkippedRows, " " + std::to_string(recording_.skipped) + "\n" + path, platform::Severity::Warning);
  return true;
}

void LiveReplay::ShowRecordedSettings() {
  const RecordingInfo& info = recording_.info;
  // Corrections are shown only when the file names them; a file without them leaves the window's.
  if (info.corrections)
    for (std::size_t k = 0; k < model_.Kor.size(); ++k) model_.Kor[k].value = (*info.corrections)[k];
  const auto& counts = setting_codes::kCylinderCounts;
  const auto it = std::find(counts.begin(), counts.end(), info.cylinders);
  // A cylinder count not found in kCylinderCounts leaves the selection and the cylinder lamps as
  // they are.
  if (it == counts.end()) return;
  model_.Sel_cyl.index = static_cast<int>(it - counts.begin());
  for (std::size_t k = 0; k < model_.Cyl_led.size(); ++k) {
    // With 4 cylinders, lamps 0 to 3 are enabled with red, and 4 to 7 are disabled with grey.
    const bool present = static_cast<int>(k) < info.cylinders;
    model_.Cyl_show[k].enabled = present;
    model_.Cyl_led[k].enabled = present;
    model_.Cyl_led[k].offColor = present ? colors::kRed : colors::kGray;
  }
}

void LiveReplay::Odtwarzanie_grajClick() {
  if (playing_) {
    Pause();
  } else {
    Play();
  }
}

// A negative slider value becomes row 0; Seek clamps a value past the end to the last row.
void LiveReplay::Odtwarzanie_pozycjaChange() { Seek(static_cast<std::size_t>(std::max(0, model_.Odtwarzanie_pozycja.value))); }

void LiveReplay::Odtwarzanie_predkoscChange() {
  // The next row comes at the new pace, counted from now.
  if (playing_ && position_ + 1 < recording_.rows.size()) ScheduleNext();
}

void LiveReplay::Odtwarzanie_skoczClick() {
  if (!active()) return;
  if (const auto moment = RecordingMoment(recording_, model_.Odtwarzanie_skok.text)) SeekTime(*moment);
}

int LiveReplay::speed() const {
  const int index = model_.Odtwarzanie_predkosc.index;
  // An index of -1 (nothing chosen) plays at 1x.
  return index >= 0 && index < static_cast<int>(std::size(kSpeeds)) ? kSpeeds[index] : 1;
}

void LiveReplay::Play() {
  if (!active()) return;
  // Played to its end, it plays again from the start.
  if (position_ + 1 >= recording_.rows.size()) ShowRow(0);
  // A one-row recording never plays: 0 + 1 < 1 is false, so the button shows play.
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
  // For example, row 900 of a 500-row recording shows row 499.
  ShowRow(std::min(row, recording_.rows.size() - 1));
  // Paused, a seek only shows the row; playing, the timer restarts from the new row, or the replay
  // pauses at the last one.
  if (!playing_) return;
  if (position_ + 1 < recording_.rows.size()) {
    ScheduleNext();
  } else {
    Pause();
  }
}

void LiveReplay::SeekTime(std::int64_t ms) {
  if (active()) Seek(recording_.RowAt(ms));
}

void LiveReplay::Step() {
  // A tick after a pause or at the last row stops the timer.
  if (!playing_ || position_ + 1 >= recording_.rows.size()) {
    Pause();
    return;
  }
  Seek(position_ + 1);
}

void LiveReplay::ScheduleNext() {
  const auto& rows = recording_.rows;
  // Integer division: rows 240 ms apart at speed 4 give 60 ms; a 30 s gap counts as one 240 ms
  // poll, also 60 ms at speed 4.
  timer_->setInterval(ReplaySpacingMs(rows[position_], rows[position_ + 1]) / speed());
  timer_->start();
}

void LiveReplay::ShowRow(std::size_t row) {
  position_ = row;
  const RecordedRow& shown = recording_.rows[row];
  // With the recorded variant, the frame is decoded as it was when recorded.
  decoder_.DecodeLiveFrame(shown.frame, recording_.info.variant);
  auto& position = model_.Odtwarzanie_pozycja;
  position.minimum = 0;
  // The slider runs from 0 to the last row, while the label counts from 1, as "1 / 500".
  position.maximum = static_cast<int>(recording_.rows.size() - 1);
  position.value = static_cast<int>(row);
  model_.Odtwarzanie_wiersz = std::to_string(row + 1) + " / " + std::to_string(recording_.rows.size());
  model_.Odtwarzanie_czas = std::string(recording_.Time(row));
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
  model_.Odtwarzanie_status.visible = false;
  // The model is put back only when a copy was taken; the tables always go back to the copy taken
  // at Open.
  if (modelBefore_) RestoreLiveState(model_, *modelBefore_);
  modelBefore_.reset();
  tables_ = tablesBefore_;
}

// Turns "HH:MM:SS" or "HH:MM:SS.mmm" into a moment on the recording's clock, on the day of its
// first row.
std::optional<std::int64_t> RecordingMoment(const Recording& recording, std::string_view text) {
  if (recording.rows.empty()) return std::nullopt;
  // 01234567890
  // 10:31:05.240
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (text.size() != 8 && text.size() != 12) return std::nullopt;
  if (!ParseTwoDigits(text, 0, 23, hour) || text[2] != ':' || !ParseTwoDigits(text, 3, 59, minute) ||
      text[5] != ':' || !ParseTwoDigits(text, 6, 59, second))
    return std::nullopt;
  if (text.size() == 12) {
    int tens = 0;
    if (text[8] != '.' || !ParseTwoDigits(text, 9, 99, tens) || text[11] < '0' || text[11] > '9') return std::nullopt;
    // ".240" gives tens 24 and a last digit 0, so 240 ms.
    millisecond = tens * 10 + (text[11] - '0');
  }
  constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
  const std::int64_t first = recording.rows.front().ms;
  // The start of the first row's day; the double modulo rounds down for negative times too, so
  // 86,400,000 + 37,865,240 gives 86,400,000.
  const std::int64_t day = first - ((first % kDayMs) + kDayMs) % kDayMs;
  std::int64_t moment = day + ((hour * 60 + minute) * 60 + second) * 1000LL + millisecond;
  // Before the first row: the next day's, if the recording reaches it.
  if (moment < first && moment + kDayMs <= recording.rows.back().ms) moment += kDayMs;
  return moment;
}

}  // namespace tavu
