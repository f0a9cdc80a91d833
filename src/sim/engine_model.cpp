/*
 * Advances a simulated engine in time and turns its state into a live-frame payload. Engine speed
 * and the reducer and gas temperatures are computed from elapsed time and the fault. advance moves
 * the clock, switches to gas once the warm-up and delay conditions hold, and counts running time
 * into the service counters of the settings block. When a road car is set, it supplies load,
 * manifold pressure and injection times, and its drive locks the petrol map once the gas laps
 * begin. Each livePayload call also feeds the learned tables and moves the sweep window on by one
 * position.
 */
#include "sim/engine_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

constexpr double kAmbient = 20.0;
constexpr double kReducerHot = 85.0;
constexpr double kReducerTauMs = 120000.0;
constexpr double kGasTempRise = 20.0;
constexpr double kGasTauMs = 200000.0;
constexpr int kIdleRpm = 800;
constexpr int kColdExtraRpm = 400;
constexpr double kColdIdleTauMs = 60000.0;
constexpr int kStartMs = 1500;  // cranking until the engine fires
constexpr double kColdReducer = 35.0;
constexpr double kFaultyMap = 75.0;
constexpr double kFaultyP1 = 30.0;

// Rounds to the nearest integer and saturates to 0..255, so values out of range read as the ends
// of the byte instead of wrapping.
std::uint8_t Clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void PutLe16(Bytes& p, std::size_t at, unsigned v) {
  p[at] = static_cast<std::uint8_t>(v & 0xFF);
  p[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutBe16(Bytes& p, std::size_t at, unsigned v) {
  p[at] = static_cast<std::uint8_t>(v >> 8);
  p[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

}  // namespace

// Zero until cranking ends at 1.5 s. The cold fast idle adds 400 rpm decaying with a 60 s time
// constant: 1200 rpm at firing, about 947 rpm a minute later (800 + 400 x e^-1).
int EngineModel::rpm() const {
  if (elapsedMs_ < kStartMs || fault_ == EngineFault::EngineOff) return 0;
  // Fast idle while cold, settling within a few minutes.
  // A car on its road lap runs at the speed of its load alone.
  if (car_ && car_->phase(elapsedMs_) != DrivePhase::WarmUp) return kIdleRpm + car_->at(elapsedMs_).extraRpm;
  const double cold = std::exp(-static_cast<double>(elapsedMs_ - kStartMs) / kColdIdleTauMs);
  const int load = car_ ? car_->at(elapsedMs_).extraRpm : 0;
  return kIdleRpm + load + static_cast<int>(std::lround(kColdExtraRpm * cold));
}

double EngineModel::reducerTemp() const {
  // With ColdEngine the reducer climbs one degree per 10 s and stops at 35 after 150 s. Otherwise
  // it rises from 20 towards 85 with a 120 s time constant, about 61 degrees after two minutes.
  if (fault_ == EngineFault::ColdEngine) return std::min(kColdReducer, kAmbient + static_cast<double>(elapsedMs_) / 10000.0);
  return kReducerHot - (kReducerHot - kAmbient) * std::exp(-static_cast<double>(elapsedMs_) / kReducerTauMs);
}

double EngineModel::gasTemp() const {
  // Starts at 15 degrees and rises towards 35 with a 200 s time constant.
  return kAmbient - 5.0 + kGasTempRise * (1.0 - std::exp(-static_cast<double>(elapsedMs_) / kGasTauMs));
}

bool EngineModel::wantsGas(const Bytes& settings) const {
  if (petrolRequested_ || rpm() == 0) return false;
  // A drive stays on petrol for its petrol lap.
  if (car_ && car_->driving() && !driveSwitched_) return false;
  // The delay is counted in half-seconds from firing. The factory low byte of 20 with a zero high
  // byte gives 10000 ms, so gas is wanted no earlier than 11.5 s of elapsed time.
  const unsigned delayHalfSeconds =
      older_ ? settings[block::kDelayLow] : settings[block::kDelayHigh] * 256u + settings[block::kDelayLow];
  return reducerTemp() >= settings[block::kSwitchTemp] && elapsedMs_ - kStartMs >= static_cast<std::int64_t>(delayHalfSeconds) * 500;
}

void EngineModel::requestPetrol() {
  petrolRequested_ = true;
  onGas_ = false;
}

void EngineModel::requestGas() {
  petrolRequested_ = false;
  // petrolRequested_ is cleared even while the engine is stopped, which lets the automatic
  // switch-over in advance follow later.
  if (rpm() > 0) onGas_ = true;
}

void EngineModel::followDrive(Bytes& settings) {
  // Its body runs once per model. The first call inside the gas laps sets driveSwitched_, which
  // also ends the hold that wantsGas keeps on a driving car.
  if (!car_ || driveSwitched_ || car_->phase(elapsedMs_) != DrivePhase::GasLaps) return;
  driveSwitched_ = true;
  if (settings.size() >= block::kLength) settings[block::kSetupFlags] |= block::kSetupMapLocked;
  if (!petrolRequested_ && rpm() > 0) onGas_ = true;
}

void EngineModel::advance(int milliseconds, Bytes& settings) {
  if (milliseconds <= 0) return;
  elapsedMs_ += milliseconds;
  // followDrive runs before wantsGas, so a drive that reaches its gas laps on this step is no
  // longer held on petrol.
  followDrive(settings);
  if (!onGas_ && wantsGas(settings)) onGas_ = true;
  if (rpm() == 0 || settings.size() < block::kLength) return;
  countedMs_ += milliseconds;
  const auto halves = static_cast<std::int32_t>(countedMs_ / 500);
  // The remainder carries over: 1300 ms adds 2 half-seconds and keeps 300 ms for the next step.
  countedMs_ %= 500;
  // The whole step is credited to the fuel in use after this step's switch-over.
  const std::size_t counter = block::kService + (onGas_ ? block::service::kGasWork : block::service::kPetrolWork);
  block::WriteLe32(settings, counter, block::ReadLe32(settings, counter) + halves);
}

Bytes EngineModel::livePayload(const Bytes& settings) {
  // Payload index = reply position - 4.
  Bytes p(kLiveFrameLength - 5, 0x00);
  const auto at = [](std::size_t position) { return position - 4; };
  const double t = static_cast<double>(elapsedMs_);
  const int speed = rpm();
  const bool running = speed > 0;

  p[at(4)] = 0x01;  // ignition on
  p[at(5)] = onGas_ ? 0x01 : 0x00;

  const double idleMap = fault_ == EngineFault::MapOutOfRange ? kFaultyMap : 35.0;
  double map = running ? idleMap + 2.0 * std::sin(2 * std::numbers::pi * t / 1700.0) : 100.0;
  double petrolMs = running ? 2.6 + 0.3 * std::sin(2 * std::numbers::pi * t / 2300.0) : 0.0;
  double gasMs = onGas_ ? petrolMs * MapMultiplier(settings, petrolMs) : 0.0;
  double mixture = 0;  // on gas: < 0 lean, > 0 rich
  if (car_ && running) {
    const OperatingPoint point = car_->at(elapsedMs_);
    const Injection injection = car_->inject(point, onGas_, settings);
    if (fault_ != EngineFault::MapOutOfRange) map = point.mapKpa;
    petrolMs = injection.petrolMs;
    gasMs = injection.gasMs;
    mixture = injection.mixture;
  }
  const int cylinders = block::CylinderCount(settings[block::kCylinders]);
  // Tenths of a millisecond: 2.6 ms is written as 26. Slots past the cylinder count stay zero.
  const auto petrolCounts = static_cast<unsigned>(std::lround(petrolMs * 10.0));
  const std::size_t petrolAt[] = {6, 8, 10, 12, 14, 16, 51, 53};
  for (int c = 0; c < 8; ++c) PutLe16(p, at(petrolAt[c]), c < cylinders ? petrolCounts : 0u);

  const auto multiplier = static_cast<std::uint8_t>(std::lround(MapMultiplier(settings, petrolMs) * 100.0));
  // Microseconds, as 24 bits big-endian over bytes 18..20.
  const auto gasUs = static_cast<unsigned>(std::lround(gasMs * 1000.0));
  p[at(18)] = static_cast<std::uint8_t>(gasUs >> 16);
  p[at(19)] = static_cast<std::uint8_t>(gasUs >> 8);
  p[at(20)] = static_cast<std::uint8_t>(gasUs);

  // Rounded to hundreds: 1249 rpm gives 12, and 1250 gives 13.
  p[at(21)] = static_cast<std::uint8_t>((speed + 50) / 100);
  // Swinging about the switch point while the loop holds the mixture; lean or
  // rich and nearly still when it cannot.
  double centre = 0.5, swing = 0.4;
  // Without a car the mixture stays 0, so the voltage swings 0.1..0.9 V about 0.5 V.
  if (mixture < -kLambdaWindow || mixture > kLambdaWindow) {
    centre = mixture < 0 ? 0.1 : 0.85;
    swing = 0.03;
  }
  const double lambda1 = running ? centre + swing * std::sin(2 * std::numbers::pi * t / 1200.0) : 0.0;
  const double lambda2 = running ? centre + swing * std::sin(2 * std::numbers::pi * t / 1200.0 + std::numbers::pi / 2) : 0.0;
  // Volts in steps of 0.0196 V, so 0.5 V reads as 26.
  p[at(22)] = Clamp8(lambda1 / 0.0196);
  p[at(55)] = Clamp8(lambda2 / 0.0196);

  const double workP1 = fault_ == EngineFault::P1OutOfRange ? kFaultyP1 : settings[block::kWorkPressure];
  const double p1 = running ? workP1 + 2.0 * std::sin(2 * std::numbers::pi * t / 900.0) : 0.0;
  // A negative pressure reads as 0. Both pressures are written big-endian.
  PutBe16(p, at(23), static_cast<unsigned>(std::max(0L, std::lround(p1))));
  PutBe16(p, at(25), static_cast<unsigned>(std::lround(map)));
  p[at(28)] = adapting_ ? kMeasuredMultiplier : multiplier;

  const double battery = running ? 14.1 + 0.05 * std::sin(2 * std::numbers::pi * t / 5000.0) : 12.4;
  // 14.1 V gives 218, and the resting 12.4 V gives 191.
  p[at(29)] = Clamp8((battery - 0.7) * 375.0 / 23.0);
  p[at(30)] = 92;  // 1.8 V from the tank sender
  p[at(31)] = 3;
  // Cast through int8_t so that temperatures below zero arrive as two's complement.
  p[at(32)] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(reducerTemp())));
  p[at(33)] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(gasTemp())));
  const bool errors = fault_ == EngineFault::CurrentErrors;
  p[at(34)] = errors ? kCurrentErrorFlags : 0xFF;  // 0xFF: no current errors
  p[at(35)] = errors ? kCurrentInjectorErrors : 0xFF;
  p[at(48)] = 0xFF;

  // The window over the learned petrol and gas tables at the sweep position;
  // the curves asked for change with every full sweep.
  if (running && car_) {
    const bool locked = (settings[block::kSetupFlags] & block::kSetupMapLocked) != 0;
    // Once the map is locked, driving on petrol no longer changes the petrol table, which keeps
    // what the petrol lap learned.
    if (onGas_ || !locked) learned_.learnHere(map, petrolMs, onGas_);
  } else if (running) {
    learned_.learn(map, petrolMs, settings);
  }
  const int i = sweep_;
  // Bytes 37..46 read neighbouring pressures from the sweep position on: petrol at i, i, i+1, i+1,
  // i+2 and gas at i+2, i+3, i+3, i+4, i+4. Pressures past 255 read 0.
  p[at(36)] = sweep_;
  p[at(37)] = learned_.petrol(i);
  p[at(38)] = learned_.petrol(i);
  p[at(39)] = learned_.petrol(i + 1);
  p[at(40)] = learned_.petrol(i + 1);
  p[at(41)] = learned_.petrol(i + 2);
  p[at(42)] = learned_.gas(i + 2);
  p[at(43)] = learned_.gas(i + 3);
  p[at(44)] = learned_.gas(i + 3);
  p[at(45)] = learned_.gas(i + 4);
  p[at(46)] = learned_.gas(i + 4);
  p[at(47)] = learned_.curveSelect();
  sweep_ = static_cast<std::uint8_t>(sweep_ + 1);
  // sweep_ wraps to 0 after 256 calls, and only then does the requested set of curves move on.
  if (sweep_ == 0) learned_.nextCurveSelect();
  return p;
}

}  // namespace tavu::sim
