#pragma once
// The automatic adaptation on the "Adaptacja" tab. START checks the engine,
// stamps the adaptation dates, locks the window and starts the step timer; the
// steps switch cylinders between petrol and gas while the live decoder records
// samples, check two averages with the fitter, send the measured reference
// values and a new correction map built from a fixed template, clear the
// controller's second table and read the settings back, which redraws the map.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/lang/language_table.h"
#include "core/link/link_engine.h"
#include "core/map/adaptation_samples.h"
#include "core/platform/platform.h"
#include "core/window/window_model.h"

namespace tavu {

namespace adaptation {
inline constexpr std::size_t kMapCells = 246;
inline constexpr int kStartPeriodMs = 1000;
// The cells (numbered from 1) whose value 100 marks a flat 1.00 map.
inline constexpr std::array<std::size_t, 4> kFlatProbeCells{2, 30, 100, 200};
inline constexpr int kMinPetrolTime = 10;   // A2, 0.1 ms: the template covers 10 .. 246
inline constexpr int kMaxPetrolTime = 246;

inline const Bytes kBegin{0x25};
inline const Bytes kStop{0x05, 0x00};
inline const Bytes kReadSettings{0x66, 0x00};
inline constexpr std::uint8_t kStepValues = 0x19;
inline constexpr std::uint8_t kReferenceValues = 0x02;
inline constexpr std::uint8_t kFollowUp = 0x20;
inline constexpr std::uint8_t kNewMap = 0x0B;
inline constexpr std::uint8_t kClearTable = 0x06;
inline constexpr std::uint8_t kFuelSwitch = 0x03;
inline constexpr std::uint8_t kAskPetrol = 0x02;
inline constexpr std::uint8_t kAskGas = 0x03;
}  // namespace adaptation

// The offset of the template for cell n (1..246) from the base value.
int TemplateOffset(std::size_t cell);
// The base value's offset for an average petrol time A2 (0.1 ms); none outside 10..246.
std::optional<int> PetrolTimeOffset(int a2);
// The 246 map bytes around the base value d, each bounded to 0..255.
Bytes MapTemplate(int d);
// The adaptation's own map follow-up: 0x20, ten 0x00, 0x0A, A2, 0xFF, seven 0x00.
Bytes AdaptationFollowUp(std::uint8_t a2);

// What the adaptation needs of the other parts, set by Tool.
struct AdaptationHooks {
  // EncodeMapBytes: the 246 bytes of the map as the tool holds it.
  std::function<Bytes()> encodeMapBytes;
  // The service block's StampAdaptationDates: the adaptation dates become now
  // and the service write carrying them is queued.
  std::function<void()> stampDates;
  // The fuel switch pressed by START at step `state` of a run: petrol on the
  // cylinders the lamps show, at step 0 after the controller's begin (0x25).
  std::function<void(int state)> switchFuel;
  // After every step of the timer, so that the window is redrawn.
  std::function<void()> afterEvent;
};

class Adaptation {
 public:
  Adaptation(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
             const LanguageTable& texts, AdaptationData& data, AdaptationHooks hooks = {});
  ~Adaptation();
  Adaptation(const Adaptation&) = delete;
  Adaptation& operator=(const Adaptation&) = delete;

  void Button_startClick();
  // `fromButton` false: the end of a successful run, which sends no stop.
  void Button_stopClick(bool fromButton = true);
  void Adaptacja_TimerTimer();
  // The link dropped: a run ends as STOP ends it, without sending.
  void LinkDropped();

  AdaptationHooks& hooks() { return hooks_; }
  const platform::Timer& Adaptacja_Timer() const { return *timer_; }
  std::uint8_t AdaptationMask() const { return mask_; }

 private:
  void Progress(int k);
  void Period(int milliseconds);
  void Queue(const Bytes& command, const Bytes& next = {}, const Bytes& afterNext = {});
  void QueueFuel(std::uint8_t fuel, std::uint8_t mask, const Bytes& next = {});
  void QueueStepValues(std::uint8_t x, const Bytes& next = {});
  // Asks the question when the average lies outside [low, high]; false when
  // the run ended meanwhile (No, STOP or the link dropped).
  bool Plausible(int value, int low, int high, std::size_t questionRow);
  // State 12: reference values, the new map and its follow-up; false when the
  // run was cancelled instead.
  bool WriteNewMap();
  // The window's lock while a run is on, in one place: the dashboard, the tab
  // bar (the page cannot change, Tool::pageChangeAllowed), the three menus and
  // START are disabled; the page and its STOP stay usable.
  void Lock(bool locked);
  void Unlock();
  void SwitchFuel(int state);

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  const LanguageTable& texts_;
  AdaptationData& data_;
  AdaptationHooks hooks_;
  std::unique_ptr<platform::Timer> timer_;
  std::uint8_t mask_ = 0;
  std::uint64_t run_ = 0;  // counts the runs' ends, so a question answered late changes nothing
};

}  // namespace tavu
