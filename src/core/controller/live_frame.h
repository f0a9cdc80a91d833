#pragma once
// A live frame's values, decoded once: DecodeLiveValues reads them out of the
// reply, and DecodeLiveFrame shows them on the dashboard, the level indicator
// and the current-errors list. The recorder, the live charts, the command
// line's `live` and the map proposal read the same values. It never sends a command.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/errors.h"
#include "core/controller/learned_curves.h"
#include "core/map/adaptation_samples.h"
#include "core/platform/bytes.h"
#include "core/platform/locale.h"
#include "core/window/window_model.h"

namespace tavu {

namespace live_frame {
// The decoder reads up to byte 55; a shorter reply (a command's 6-byte echo, a
// damaged frame) is refused whole and the dashboard keeps what it showed.
inline constexpr std::size_t kMinimumLength = 56;
inline constexpr std::size_t kCylinders = 8;
inline constexpr int kFullGasLevel = 4;
}  // namespace live_frame

// One live frame's values, each in its own unit, at the resolution the
// dashboard shows them.
struct LiveValues {
  bool ignition = false;  // ignition on: the engine's sensors mean something
  bool onGas = false;     // the fuel switch: gas (true) or petrol
  double rpm = 0;         // engine speed, 1/min (100 a count)
  std::array<double, live_frame::kCylinders> petrolMs{};  // petrol injection time of each cylinder, ms
  double gasMs = 0;                                        // gas injection time, ms
  // The probes' voltages as the frame gives them (0.0196 V a count); the
  // dashboard shows 0 with the ignition off, see Lambda1()/Lambda2().
  double lambda1RawV = 0;
  double lambda2RawV = 0;
  double p1Bar = 0;       // gas pressure P1, bar
  double mapKpa = 0;      // manifold pressure, kPa
  double batteryV = 0;    // rounded to 4 significant digits, 2 decimals
  int reducerTempC = 0;   // °C
  int gasTempC = 0;       // °C
  double tankV = 0;       // the tank sensor, rounded to 3 significant digits, 2 decimals
  int gasLevel = 0;       // LEDs lit, 0 (reserve) .. 4 (full)
  // The current errors as listed on the errors tab, in the user's language.
  std::vector<std::string> errors;

  double Lambda1() const { return ignition ? lambda1RawV : 0; }
  double Lambda2() const { return ignition ? lambda2RawV : 0; }
};

// The values of a live reply (start byte first); nullopt for one shorter than
// kMinimumLength. The errors are left empty: their texts come from the language.
std::optional<LiveValues> DecodeLiveValues(const Bytes& reply);

class LiveFrameDecoder {
 public:
  LiveFrameDecoder(window::WindowModel& model, Errors& errors, const platform::Locale& locale,
                   LearnedCurves& curves);

  // `reply` is the whole ReplyBuffer, start byte first; `variant` is ControllerVariant.
  // The values shown, or nullptr for a reply too short to show (nothing changes).
  const LiveValues* DecodeLiveFrame(const Bytes& reply, const std::string& variant);
  // The values of the last frame shown.
  const LiveValues& values() const { return values_; }
  // The adaptation's tables that step 18 records into while a run is on.
  void AttachAdaptation(AdaptationData& data) { adaptation_ = &data; }

 private:
  // Steps that belong to the oscilloscope, the learned
  // curves and the adaptation; they run inside the decoder, in this order among
  // its own steps; those whose views are not built yet do nothing.
  void SampleOscilloscope();
  void StoreLearnedCurves(const Bytes& reply);
  void StoreAdaptationSamples(const Bytes& reply);

  window::WindowModel& model_;
  Errors& errors_;
  const platform::Locale& locale_;
  LearnedCurves& curves_;
  AdaptationData* adaptation_ = nullptr;
  LiveValues values_;
};

}  // namespace tavu
