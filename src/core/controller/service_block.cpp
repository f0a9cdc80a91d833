/*
 * Decodes the controller's 65-byte service block into the service and adaptation fields and builds
 * the bare "M" write that sends dates back. DecodeServiceBlock keeps raw copies in link_.Retained
 * and ServiceValues, stores the counters in shown_, and draws them through ShowCounters, TimeText,
 * KmText and ShowReminder. At connect it also places a write in the link's next slot that stamps
 * this connection. The spin handlers keep hours and km in step through przelicznik, and
 * Ustaw_Click and StampAdaptationDates queue writes that WriteOfShownDates builds from the dates
 * the tab shows.
 */
#include "core/controller/service_block.h"

#include <algorithm>
#include <limits>

#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace sb = service_block;

// The due point counts half-seconds, so an interval of h hours adds h × 7200 to the gas counter
// doubled.
constexpr std::int64_t kHalfSecondsPerHour = 7200;

// Rounds toward minus infinity, which plain division does not: -3 / 2 gives q = -1 and remainder
// -1 with unlike signs, so the result is -2. This matters because Le32 turns a value with bit 31
// set into a negative number.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The caller must have at + 3 inside the block. DecodeServiceBlock checks for at least 65 bytes,
// and its highest read starts at 53.
std::int32_t Le32(const Bytes& b, std::size_t at) {
  const std::uint32_t v = static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                          static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  return static_cast<std::int32_t>(v);
}

// A date-time code as read: 0 stands for "never", 1 July 2008.
std::int32_t DateCode(const Bytes& block, std::size_t at) {
  const std::int32_t code = Le32(block, at);
  return code == 0 ? kNeverCode : code;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "°C", which is three
// bytes, counts as two.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Copies at most four bytes, and fewer if `four` is shorter; the rest of the zero-filled command
// stays zero.
void Put(Bytes& bytes, std::size_t at, const Bytes& four) {
  for (std::size_t i = 0; i < 4 && i < four.size(); ++i) bytes[at + i] = four[i];
}

}  // namespace

Bytes Le32Bytes(std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Bytes ServiceWriteCommand(const Bytes& lastPcConnection, std::int32_t firstAdaptation, std::int32_t lastAdaptation,
                          bool reminderOn) {
  // The -11 shift maps block offsets onto the 54-byte command: the last PC connection lands at 20,
  // the adaptations at 31 and 42, and the reminder at 53, the final byte.
  Bytes command(sb::kWriteLength, 0x00);
  command[0] = sb::kWriteCode;
  // Bare byte b from 9 on is block byte b + 11.
  Put(command, sb::kLastPc - 11, lastPcConnection);
  Put(command, sb::kFirstAdaptation - 11, Le32Bytes(firstAdaptation));
  Put(command, sb::kLastAdaptation - 11, Le32Bytes(lastAdaptation));
  command[sb::kReminder - 11] = reminderOn ? 0x01 : 0x00;
  return command;
}

std::string Centred(const std::string& text, int width) {
  // Pads half the spare width, rounded half to even: width 18 with 11 characters gives 3.5, which
  // rounds to 4 spaces. A text wider than `width` gets no padding.
  const auto pad = platform::RoundHalfEven((width - static_cast<double>(Characters(text))) / 2.0);
  return std::string(static_cast<std::size_t>(std::max(0LL, pad)), ' ') + text;
}

ServiceBlock::ServiceBlock(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                           const LanguageTable& texts, ServiceValues& values)
    : platform_(platform), model_(model), link_(link), texts_(texts), values_(values) {}

// Floor division splits the seconds: 90061 gives 1 day, 1 hour, 1 minute and 1 second.
std::string ServiceBlock::TimeText(std::int64_t s) const {
  const std::int64_t d = FloorDiv(s, 86400);
  const std::int64_t h = FloorDiv(s - 86400 * d, 3600);
  const std::int64_t m = FloorDiv(s - 86400 * d - 3600 * h, 60);
  const std::int64_t rest = s - 86400 * d - 3600 * h - 60 * m;
  return std::to_string(d) + " " + texts_.Text(lang_row::kDays) + " " + std::to_string(h) + " " +
         texts_.Text(lang_row::kHours) + " " + std::to_string(m) + " " + texts_.Text(lang_row::kMinutes) + " " +
         std::to_string(rest) + " " + texts_.Text(lang_row::kSeconds);
}

std::string ServiceBlock::KmText(std::int64_t seconds, bool grouped) const {
  // Hours of work times the factor: 7200 s with przelicznik 50 gives ~ 100 km.
  const long long km = platform::RoundHalfEven(static_cast<double>(seconds) / 3600.0 * model_.przelicznik.value);
  const std::string number = grouped ? platform::FormatThousands(platform_.locale, km) : std::to_string(km);
  return "~ " + number + " [" + texts_.Text(lang_row::kKilometres) + "]";
}

void ServiceBlock::DecodeServiceBlock(const Bytes& block) {
  if (block.size() < sb::kLength) return;
  auto& m = model_;
  // The raw counter bytes are retained unchanged, so a later write that the link completes carries
  // them back as read.
  link_.Retained.service1.assign(block.begin() + sb::kPetrolWork, block.begin() + sb::kPetrolWork + 4);
  link_.Retained.service2.assign(block.begin() + sb::kGasWork, block.begin() + sb::kGasWork + 4);

  // The counters count half-seconds; floor division turns them into whole seconds.
  const std::int64_t petrol = FloorDiv(Le32(block, sb::kPetrolWork), 2);
  const std::int64_t gas = FloorDiv(Le32(block, sb::kGasWork), 2);

  const std::int64_t total = gas + petrol;
  // Gas share of all work time in percent; it is 0 when there is no gas time.
  m.gaz_na_benzyna.value = (gas == 0 || total == 0) ? 0.0 : static_cast<double>(gas) / static_cast<double>(total) * 100.0;


  // The due point the next "M" carries: the gas counter, rounded down to even,
  // plus the interval. The interval's spin is bounded, so this fits 32 bits
  // for any counter the controller can reach; beyond that it saturates.
  const std::int64_t due = kHalfSecondsPerHour * platform::RoundHalfEven(m.za_godz.value) + 2 * gas;
  link_.Retained.service3 = Le32Bytes(std::min<std::int64_t>(due, std::numeric_limits<std::int32_t>::max()));

  // The due point is kept floored to an even count of half-seconds: a raw 1001 becomes 500 s,
  // stored as 1000.
  const std::int64_t dueSeconds = FloorDiv(Le32(block, sb::kDue), 2);
  values_.ServiceDueCounter = 2 * dueSeconds;
  values_.ServiceReminderOn = (block[sb::kReminder] & 0x01) != 0;
  // The counters are kept in seconds so ShowCounters can redraw the words after a language change
  // without a new block.
  shown_ = Counters{petrol, gas, dueSeconds};
  ShowCounters();

  const std::int32_t first = DateCode(block, sb::kFirstAdaptation);
  m.Data_Pierwsza_Pick.value = DayCountOfCode(first);
  m.Data_Pierwsza_time.text = " " + platform::FormatTime(platform_.locale, DateTimeOfCode(first));
  const std::int32_t last = DateCode(block, sb::kLastAdaptation);
  m.Data_Ostatnia_Pick.value = DayCountOfCode(last);
  m.Data_Ostatnia_time.text = " " + platform::FormatTime(platform_.locale, DateTimeOfCode(last));

  const std::int32_t lastPc = DateCode(block, sb::kLastPc);
  // Only while a connect completes does the status bar get the last PC connection appended and the
  // stamp get placed.
  const bool connecting = link_.LinkState() == link_state::kConnectComplete;
  if (connecting) m.StatusBar1[1].text += platform::FormatDateTime(platform_.locale, DateTimeOfCode(lastPc));
  values_.RetainedService4 = Le32Bytes(lastPc);

  if (connecting) {
    // The stamp of this connection waits in `next`; the link frames it with the
    // retained strings when it moves it up.
    link_.CommandAttempts = 5;
    // This replaces the interval-based due point set above with the one just read, so the connect
    // stamp leaves the controller's due point as it was.
    link_.Retained.service3 = Le32Bytes(values_.ServiceDueCounter);
    const std::int32_t now = CodeOfDayCount(DayCount(platform_.clock.now()));
    link_.PlaceNext(ServiceWriteCommand(Le32Bytes(now), first, last, values_.ServiceReminderOn));
  }
}

void ServiceBlock::ShowCounters() {
  // Nothing is drawn before the first decode.
  if (!shown_) return;
  auto& m = model_;
  m.Czas_benzyny_Edit.text = Centred(TimeText(shown_->petrol), sb::kTimeWidth);
  m.km_benzyna_Edit.text = Centred(KmText(shown_->petrol, false), sb::kKmWidth);
  m.Czas_gazu_Edit.text = Centred(TimeText(shown_->gas), sb::kTimeWidth);
  m.km_gaz_Edit.text = Centred(KmText(shown_->gas, true), sb::kKmWidth);
  ShowReminder(shown_->gas, shown_->due);
}

void ServiceBlock::ShowReminder(std::int64_t gas, std::int64_t due) {
  auto& time = model_.Do_Przeglad_Edit;
  auto& km = model_.km_Do_Przeglad_Edit;
  // Both fields are reset first so that an earlier red or disabled state does not linger.
  for (auto* field : {&time, &km}) {
    field->enabled = true;
    field->color = colors::kBlack;
  }
  if (!values_.ServiceReminderOn || due == 0) {
    time.enabled = false;
    km.enabled = false;
    time.text = sb::kNoServiceTime;
    km.text = sb::kNoServiceKm;
    return;
  }
  // Example: gas 4000 s and due 3600 s give an overdue rest of 400 s, drawn in red behind the
  // prefix "( - )  ".
  const bool overdue = gas > due;
  if (overdue) {
    time.color = colors::kRed;
    km.color = colors::kRed;
  }
  const std::int64_t rest = overdue ? gas - due : due - gas;
  const std::string prefix = overdue ? sb::kOverduePrefix : "";
  time.text = Centred(prefix + TimeText(rest), sb::kTimeWidth);
  km.text = Centred(prefix + KmText(rest, true), sb::kKmWidth);
}

void ServiceBlock::przelicznikChange() {
  // A new factor re-reads the block with "N", but only while the connect switch is on.
  if (!model_.Polacz_switch.on) return;
  link_.CommandAttempts = 5;
  link_.QueueCommand(sb::kReadCommand);
}

void ServiceBlock::za_godzValueChanged() {
  auto& km = model_.za_km;
  // km = factor × hours, clamped to the km spin's range.
  km.value = std::clamp(model_.przelicznik.value * model_.za_godz.value, km.minimum, km.maximum);
}

void ServiceBlock::za_kmValueChanged() {
  auto& hours = model_.za_godz;
  // The factor is raised to at least the spin's minimum before dividing. With km 1000 and factor
  // 30, hours become 33, and km then snaps to 990.
  const double factor = std::max(model_.przelicznik.value, model_.przelicznik.minimum);
  hours.value = std::clamp(static_cast<double>(platform::RoundHalfEven(model_.za_km.value / factor)), hours.minimum,
                           hours.maximum);
  // The hours' own change follows, so the km entered snap to whole hours times the factor.
  za_godzValueChanged();
}

Bytes ServiceBlock::WriteOfShownDates(bool reminderOn) const {
  // A zero code stands in when no 4-byte connection code has been read.
  const Bytes lastPc = values_.RetainedService4.size() == 4 ? values_.RetainedService4 : Le32Bytes(0);
  return ServiceWriteCommand(lastPc, CodeOfDayCount(model_.Data_Pierwsza_Pick.value),
                             CodeOfDayCount(model_.Data_Ostatnia_Pick.value), reminderOn);
}

void ServiceBlock::Ustaw_Click(const std::string& sender) {
  link_.CommandAttempts = 5;
  // The read is queued together with the write. "Kasuj_alarm_BitBtn" clears the reminder flag; any
  // other sender sets it.
  link_.QueueCommand(sb::kReadCommand, WriteOfShownDates(sender != "Kasuj_alarm_BitBtn"));
}

void ServiceBlock::StampAdaptationDates() {
  // Without a link the dates stay as the controller has them: nothing is written.
  if (!link_.IsConnected() || link_.LineHeld()) return;
  const DateTime now = platform_.clock.now();
  model_.Data_Ostatnia_Pick.value = DayCount(now);
  model_.Data_Ostatnia_time.text = " " + platform::FormatTime(platform_.locale, now);
  // An adaptation with no earlier first date also takes this moment as its first.
  if (model_.Data_Pierwsza_Pick.value == window::kNeverDate) {
    model_.Data_Pierwsza_Pick.value = model_.Data_Ostatnia_Pick.value;
    model_.Data_Pierwsza_time.text = model_.Data_Ostatnia_time.text;
  }
  // The write keeps the service due point as last read.
  link_.Retained.service3 = Le32Bytes(values_.ServiceDueCounter);
  link_.CommandAttempts = 5;
  link_.QueueCommand(WriteOfShownDates(values_.ServiceReminderOn));
}

void ServiceBlock::TabSheet3Show() {
  model_.Adaptacja_info.caption = " ";
  // Only a controller of variant "ver_2" has its block re-read when the tab is shown.
  if (link_.ControllerVariant == "ver_2") przelicznikChange();
}

}  // namespace tavu
