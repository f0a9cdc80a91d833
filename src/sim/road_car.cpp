#include "sim/road_car.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

constexpr double kIdleMapKpa = 30.0;
constexpr int kFullLoadExtraRpm = 3200;

}  // namespace

double MapMultiplier(const Bytes& settings, double petrolMs) {
  const auto cell = static_cast<std::size_t>(std::clamp<long>(std::lround(petrolMs * 10.0) - 10, 0, 245));
  return settings[block::kMap + cell] / 100.0;
}

RoadCar::RoadCar(Car car, bool drive) : car_(std::move(car)), drive_(drive) {}

DrivePhase RoadCar::phase(std::int64_t elapsedMs) const {
  if (!drive_ || elapsedMs < kWarmUpMs) return DrivePhase::WarmUp;
  return elapsedMs < kWarmUpMs + kLapMs ? DrivePhase::PetrolLap : DrivePhase::GasLaps;
}

OperatingPoint RoadCar::at(std::int64_t elapsedMs) const {
  const double t = static_cast<double>(elapsedMs);
  double load = 0.02 + 0.02 * std::sin(2 * std::numbers::pi * t / 2300.0);  // idle, never quite still
  if (phase(elapsedMs) != DrivePhase::WarmUp) {
    // Up from idle to full load over half a lap and back down.
    const double inLap = static_cast<double>((elapsedMs - kWarmUpMs) % kLapMs) / static_cast<double>(kLapMs);
    load = 1.0 - std::abs(2.0 * inLap - 1.0);
  }
  OperatingPoint p;
  p.load = load;
  p.extraRpm = static_cast<int>(std::lround(kFullLoadExtraRpm * load));
  p.mapKpa = kIdleMapKpa + (car_.MaxMapKpa() - kIdleMapKpa) * load;
  p.petrolMs = car_.idleMs + (car_.fullLoadMs - car_.idleMs) * load;
  return p;
}

Injection RoadCar::inject(const OperatingPoint& point, bool onGas, const Bytes& settings) {
  // The petrol controller's scatter, normal by Box-Muller so that it is the same everywhere.
  std::uniform_real_distribution<double> uniform(1e-12, 1.0);
  const double u1 = uniform(random_), u2 = uniform(random_);
  const double scatter = 1.0 + car_.noise * std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);

  Injection injection;
  if (!onGas) {
    trim_ = 1.0;
    injection.petrolMs = point.petrolMs * scatter;
    return injection;
  }
  // The lambda loop settles where T x m(T) = Tp x k(Tp) on average over the
  // scatter of T, as far as its trim reaches.
  const double spread = car_.noise;
  const auto meanGas = [&](double t) {
    double sum = 0, weights = 0;
    for (int i = -6; i <= 6; ++i) {
      const double w = std::exp(-i * i / 8.0);  // normal, half a standard deviation apart
      const double ti = t * (1 + spread * i / 2.0);
      sum += w * ti * MapMultiplier(settings, ti);
      weights += w;
    }
    return sum / weights;
  };
  const double needed = point.petrolMs * car_.K(point.petrolMs);
  for (int step = 0; step < 8; ++step) {
    const double gas = meanGas(trim_ * point.petrolMs);
    trim_ = std::clamp(gas > 0 ? trim_ * needed / gas : 1.0 + kTrimLimit, 1.0 - kTrimLimit, 1.0 + kTrimLimit);
  }
  const double settled = trim_ * point.petrolMs;
  injection.mixture = meanGas(settled) / needed - 1.0;
  injection.petrolMs = settled * scatter;
  injection.gasMs = injection.petrolMs * MapMultiplier(settings, injection.petrolMs);
  return injection;
}

}  // namespace tavu::sim
