/*
 * Drives the adaptation run as a timer-stepped state machine. START checks the engine and the
 * window, resets the progress bar and the samples, locks the window and starts the timer at state
 * 0. Each tick runs one step, which sets the next period, queues commands on the link and advances
 * AdaptationState. State 12 turns the sample averages into reference values and a new map laid
 * over the fixed template, and state 14 ends the run. STOP, a dropped link or a No to a
 * plausibility question unlock the window, set the state back to idle and bump run_, so that a
 * question answered late finds its run gone.
 */
#include "core/map/adaptation.h"

#include <algorithm>
#include <utility>

#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace ad = adaptation;
namespace as = adaptation_samples;

// The template in runs: the last cell of each run and the run's offset from d.
constexpr std::pair<std::size_t, int> kTemplateRuns[] = {
    {25, 0},    {27, 1},    {28, 0},    {32, 1},    {36, 2},    {38, 3},    {48, 1},    {50, 0},    {54, -1},
    {61, -2},   {68, -4},   {72, -5},   {74, -6},   {81, -7},   {84, -8},   {88, -9},   {94, -10},  {95, -11},
    {101, -12}, {106, -13}, {118, -14}, {129, -15}, {140, -16}, {151, -17}, {163, -18}, {174, -19}, {185, -20},
    {197, -21}, {208, -22}, {219, -23}, {231, -24}, {242, -25}, {246, -26},
};

// Indexes into the nine sample tables, in the order of adaptation_samples::kFrameBytes.
constexpr std::size_t kP1 = 0;        // T0: gas pressure, low byte
constexpr std::size_t kMap = 1;       // T1: manifold pressure, low byte
constexpr std::size_t kPetrol = 2;    // T2: cylinder-1 petrol time, low byte
constexpr std::size_t kMultiplier = 3;
constexpr std::size_t kGasTemp = 4;
constexpr int kProgressSteps = 14;
constexpr std::uint8_t kOddCylinders = 0x55;  // cylinders 1, 3, 5 and 7
constexpr std::uint8_t kFirstCylinder = 0x01;
constexpr std::uint8_t kNoReference = 0x80;
constexpr double kP1Reference = 1.66666;

// States 13 and 14: the new map has been queued and its multiplier shown
// ("Korekta ="); it may already be in the controller.
bool MapQueued(int state) { return state == 13 || state == 14; }

}  // namespace

// Walks the runs in order and returns the offset of the first run whose last cell is at or after
// `cell`: cells 1..25 give 0, cells 26 and 27 give 1, and cell 246 gives -26. A cell past the last
// run keeps the last offset.
int TemplateOffset(std::size_t cell) {
  for (const auto& [last, offset] : kTemplateRuns)
    if (cell <= last) return offset;
  return kTemplateRuns[std::size(kTemplateRuns) - 1].second;
}

// Looks A2 up as if it were a template cell and negates that cell's offset. An A2 of 60 falls in
// the run ending at 61 (offset -2), so it gives +2, which WriteNewMap adds to the multiplier to
// form the map's base.
std::optional<int> PetrolTimeOffset(int a2) {
  if (a2 < ad::kMinPetrolTime || a2 > ad::kMaxPetrolTime) return std::nullopt;
  return -TemplateOffset(static_cast<std::size_t>(a2));
}

// With d = 100, cell 1 gets 100 and cell 246 gets 74. A d near 0 or 255 saturates rather than
// wrapping in the byte cast.
Bytes MapTemplate(int d) {
  Bytes map(ad::kMapCells);
  for (std::size_t n = 1; n <= ad::kMapCells; ++n)
    map[n - 1] = static_cast<std::uint8_t>(std::clamp(d + TemplateOffset(n), 0, 255));
  return map;
}

Bytes AdaptationFollowUp(std::uint8_t a2) {
  Bytes command(21, 0x00);
  command[0] = ad::kFollowUp;
  command[11] = 0x0A;
  command[12] = a2;
  command[13] = 0xFF;
  return command;
}

Adaptation::Adaptation(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                       const LanguageTable& texts, AdaptationData& data, AdaptationHooks hooks)
    : platform_(platform), model_(model), link_(link), texts_(texts), data_(data), hooks_(std::move(hooks)) {
  // The timer is created with the start period and stopped at once, and START starts it. Each tick
  // runs one step and then the afterEvent hook, even when the step returned early.
  timer_ = platform_.scheduler.createTimer(ad::kStartPeriodMs, [this] {
    Adaptacja_TimerTimer();
    if (hooks_.afterEvent) hooks_.afterEvent();
  });
  timer_->stop();
}

Adaptation::~Adaptation() = default;

void Adaptation::Progress(int k) {
  auto& bar = model_.Adaptacja_progres;
  // With the maximum of 100 that START sets, k = 7 gives 100 * 7 / 14 = 50, and k = 14 fills the
  // bar.
  bar.position = static_cast<int>(platform::RoundHalfEven(static_cast<double>(bar.maximum) * k / kProgressSteps));
}

void Adaptation::Period(int milliseconds) { timer_->setInterval(milliseconds); }

void Adaptation::Queue(const Bytes& command, const Bytes& next, const Bytes& afterNext) {
  // Every adaptation command gets five attempts, set on the link just before the command and its
  // two follow-ups are handed to QueueCommand together.
  link_.CommandAttempts = 5;
  link_.QueueCommand(command, next, afterNext, true);
}

void Adaptation::QueueFuel(std::uint8_t fuel, std::uint8_t mask, const Bytes& next) {
  Queue({ad::kFuelSwitch, fuel, mask}, next);
}

void Adaptation::QueueStepValues(std::uint8_t x, const Bytes& next) {
  const std::uint8_t a2 = data_.average(kPetrol);
  // The spread is A2 minus the smallest petrol time plus one, taken modulo 256: an A2 of 60 and a
  // minimum of 55 give 6.
  const auto spread = static_cast<std::uint8_t>(a2 + 1 - data_.minimum(kPetrol));
  Queue({ad::kStepValues, a2, spread, x}, next);
}

void Adaptation::SwitchFuel(int state) {
  if (hooks_.switchFuel) hooks_.switchFuel(state);
}

void Adaptation::Button_startClick() {
  // With no link (a replay may show a running engine) there is no controller to adapt.
  if (link_.LinkState().empty() || model_.Error_Led.visible || data_.AdaptationState != as::kIdle) return;
  // A run starts only with an engine speed of at least 1 and a TempWoda of at least 50. Each
  // refusal is a warning and changes nothing.
  if (model_.RPM_Edit.value < 1) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kStartEngine), platform::Severity::Warning);
    return;
  }
  if (model_.TempWoda.value < 50) {
    platform_.dialogs.showMessage(texts_.Text(lang_row::kTemperatureTooLow), platform::Severity::Warning);
    return;
  }
  // The adaptation dates are stamped only for the "ver_2" controller, and only when the hook is
  // set.
  if (link_.ControllerVariant == "ver_2" && hooks_.stampDates) hooks_.stampDates();

  auto& bar = model_.Adaptacja_progres;
  bar.enabled = true;
  bar.minimum = 0;
  bar.maximum = 100;
  bar.step = 1;
  bar.position = 0;

  // From state 0 on, the live decoder records samples, so the tables are zeroed here and the run
  // starts from empty ones.
  Lock(true);
  data_.AdaptationState = 0;
  timer_->start();
  data_.AdaptationSamples.fill(0);
  model_.Adaptacja_info.caption = texts_.Text(lang_row::kAdaptationRunning);
  // The cylinder mask comes from byte 20 of the settings image, or is 0 when the image is shorter.
  // A mask of 0 makes every masked fuel switch of the run carry an empty mask.
  mask_ = link_.SettingsImage.size() > 20 ? link_.SettingsImage[20] : 0;
}

void Adaptation::Lock(bool locked) {
  for (bool* enabled : {&model_.Panel1Gora.enabled, &model_.tab_control.enabled, &model_.Pliki1.enabled,
                        &model_.PortCOM.enabled, &model_.Jazyk.enabled, &model_.Button_start.enabled})
    *enabled = !locked;
  // Nothing but the run's own steps and STOP writes to the controller meanwhile.
  link_.HoldLine(locked);
}

void Adaptation::Unlock() {
  Lock(false);
  timer_->stop();
  model_.Adaptacja_progres.position = 0;
  model_.Adaptacja_progres.enabled = false;
}

void Adaptation::Button_stopClick(bool fromButton) {
  // With no link there is no controller to tell.
  if (fromButton && !link_.LinkState().empty()) Queue(ad::kStop);
  Unlock();
  // A map that may already be in the controller keeps its multiplier caption; a stop at any
  // earlier state shows the cancelled caption.
  if (!MapQueued(data_.AdaptationState))
    model_.Adaptacja_info.caption = texts_.Text(lang_row::kAdaptationCancelled);
  data_.AdaptationState = as::kIdle;
  // Bumping run_ makes any Plausible question still open return false once it is answered.
  ++run_;
}

void Adaptation::LinkDropped() {
  if (data_.AdaptationState == as::kIdle) return;
  Unlock();
  // Once the new map is queued it may already be in the controller: its
  // multiplier stays on view.
  if (!MapQueued(data_.AdaptationState))
    model_.Adaptacja_info.caption = texts_.Text(lang_row::kAdaptationCancelled);
  data_.AdaptationState = as::kIdle;
  ++run_;
}

// The run number is read before the modal question. If STOP or a dropped link bumps run_ while the
// question is open, the answer is ignored. A No answer sends STOP and ends the run.
bool Adaptation::Plausible(int value, int low, int high, std::size_t questionRow) {
  if (value >= low && value <= high) return true;
  const std::uint64_t run = run_;
  const bool goOn = platform_.dialogs.ask(texts_.Text(questionRow));
  // While the question was open the link kept running; the run may have ended.
  if (run != run_) return false;
  if (!goOn) {
    Button_stopClick(true);
    return false;
  }
  return true;
}

bool Adaptation::WriteNewMap() {
  // The averages are refreshed first, so the reference frame carries the samples of the whole run
  // up to state 12.
  UpdateSampleStatistics(data_);
  const std::uint8_t a0 = data_.average(kP1);
  const std::uint8_t a2 = data_.average(kPetrol);
  std::uint8_t a3 = data_.average(kMultiplier);
  const std::uint8_t a4 = data_.average(kGasTemp);
  // The last reference byte is A0 scaled down: an A0 of 100 gives 100 / 1.66666 = 60.0, which
  // rounds to 60.
  const Bytes reference{ad::kReferenceValues, a0, a2, a3, a4,
                        static_cast<std::uint8_t>(platform::RoundHalfEven(a0 / kP1Reference))};

  const std::optional<int> offset = PetrolTimeOffset(a2);
  if (!offset) {
    // No template covers this petrol time: no map is written.
    Button_stopClick(true);
    model_.Adaptacja_info.caption = texts_.Text(lang_row::kAdaptationCancelled);
    return false;
  }

  const Bytes current = hooks_.encodeMapBytes ? hooks_.encodeMapBytes() : Bytes{};
  // The map counts as flat only when it has all 246 cells and each probe cell holds 100. A flat
  // map raises the multiplier by 2, for example from 98 to 100; the byte wraps past 255.
  const bool flat = current.size() >= ad::kMapCells &&
                    std::all_of(ad::kFlatProbeCells.begin(), ad::kFlatProbeCells.end(),
                                [&](std::size_t n) { return current[n - 1] == 100; });
  if (flat) a3 = static_cast<std::uint8_t>(a3 + 2);

  // The caption gains the multiplier as a fraction: 102 shows as 1.02, in the locale's shortest
  // form.
  model_.Adaptacja_info.caption += "\r\n" + texts_.Text(lang_row::kMultiplierPrefix) +
                                   platform::FormatShortest(platform_.locale, a3 / 100.0);

  Bytes map{ad::kNewMap};
  // The base is the multiplier plus A2's offset: a multiplier of 100 with an A2 of 60 gives d =
  // 102, so cell 1 gets 102 and cell 246 gets 76.
  const Bytes cells = MapTemplate(a3 + *offset);
  map.insert(map.end(), cells.begin(), cells.end());
  // The follow-up is queued as the command, with the reference values as its next frame and the
  // map as its after-next frame.
  Queue(AdaptationFollowUp(a2), reference, map);
  return true;
}

void Adaptation::Adaptacja_TimerTimer() {
  int& state = data_.AdaptationState;
  // The mask is read once per tick and is set only by START.
  const std::uint8_t m = mask_;
  switch (state) {
    case 0:
      Progress(1);
      Period(8000);
      SwitchFuel(state);
      state = 1;
      break;
    case 1:
      UpdateSampleStatistics(data_);
      // The timer stops while the question may be open, so no tick runs this step again in the
      // meantime. On false, the state stays put and the timer stays stopped, because the run has
      // already ended.
      timer_->stop();
      if (!Plausible(data_.average(kMap), 20, 60, lang_row::kBadMapQuestion)) return;
      timer_->start();
      Progress(2);
      Period(30000);
      SwitchFuel(state);
      state = 2;
      break;
    case 2:
      Progress(3);
      Period(20000);
      SwitchFuel(state);
      state = 3;
      break;
    case 3:
      Progress(4);
      Period(20000);
      UpdateSampleStatistics(data_);
      // The step values go out with kNoReference as their last byte, followed by a fuel switch to
      // gas for cylinder 1 only.
      QueueStepValues(kNoReference, {ad::kFuelSwitch, ad::kAskGas, kFirstCylinder});
      state = 4;
      break;
    case 4:
      Progress(5);
      Period(20000);
      // This switch covers only the odd cylinders of the mask: a mask of 0x0F gives 0x05.
      QueueFuel(ad::kAskGas, static_cast<std::uint8_t>(m & kOddCylinders));
      state = 5;
      break;
    case 5:
      UpdateSampleStatistics(data_);
      timer_->stop();
      // Runs like state 1, with the P1 average checked against 50..160.
      if (!Plausible(data_.average(kP1), 50, 160, lang_row::kBadP1Question)) return;
      timer_->start();
      Progress(6);
      Period(20000);
      QueueFuel(ad::kAskGas, m);
      state = 6;
      break;
    case 6:
    // States 6 and 7 each send the petrol switch with the full mask and advance by one; the bar
    // shows 7, then 8.
    case 7:
      Progress(state + 1);
      Period(20000);
      QueueFuel(ad::kAskPetrol, m);
      ++state;
      break;
    case 8:
      Progress(9);
      Period(20000);
      UpdateSampleStatistics(data_);
      QueueStepValues(data_.average(kMultiplier));
      // State 99 sits between states 8 and 9, so the bar shows 9 for two ticks.
      state = 99;
      break;
    case 99:
      Progress(9);
      Period(20000);
      QueueFuel(ad::kAskGas, m);
      state = 9;
      break;
    case 9:
    // States 9 and 10 run like states 6 and 7, but with a 15-second period; the bar shows 10, then
    // 11.
    case 10:
      Progress(state + 1);
      Period(15000);
      QueueFuel(ad::kAskPetrol, m);
      ++state;
      break;
    case 11:
      Progress(12);
      Period(20000);
      UpdateSampleStatistics(data_);
      QueueStepValues(data_.average(kMultiplier), {ad::kFuelSwitch, ad::kAskGas, m});
      state = 12;
      break;
    case 12:
      Progress(13);
      // When no template covers A2, WriteNewMap has already stopped the run, so the step returns
      // without touching the period or the state.
      if (!WriteNewMap()) return;
      Period(15000);
      state = 13;
      break;
    case 13: {
      Progress(14);
      Period(8000);
      // The slow-tick flag set here stays on until state 14 clears it.
      link_.ReleaseWindow();
      link_.SetSlowTickFlag(true);
      // The clear frame is the code followed by 246 zero bytes, and the settings read is queued
      // after it.
      Bytes clear(1 + ad::kMapCells, 0x00);
      clear[0] = ad::kClearTable;
      Queue(clear, ad::kReadSettings);
      state = 14;
      break;
    }
    case 14:
      link_.SetSlowTickFlag(false);
      // The state is idle before Button_stopClick runs, so that call queues no STOP but writes the
      // cancelled caption. The done caption has to come after the call to replace it.
      state = as::kIdle;
      model_.Adaptacja_progres.position = 0;
      Period(ad::kStartPeriodMs);
      timer_->stop();
      Button_stopClick(false);
      model_.Adaptacja_info.caption = texts_.Text(lang_row::kAdaptationDone);
      break;
    default:
      break;
  }
}

}  // namespace tavu
