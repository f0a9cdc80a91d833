#include "sim/learned_tables.h"

#include <algorithm>
#include <cmath>

#include "sim/road_car.h"
#include "sim/settings_block.h"

namespace tavu::sim {
namespace {

constexpr int kLowestKpa = 20;
constexpr int kHighestKpa = 100;
constexpr int kNearKpa = 2;  // learned anew on every frame around the present pressure

std::uint8_t Tenths(double ms) { return static_cast<std::uint8_t>(std::clamp(std::lround(ms * 10.0), 0L, 255L)); }

// The idling car needs what the factory map gives. On gas the petrol
// controller's lambda loop moves its time T until the gas injected, T x m(T),
// is what the car needs at the petrol time, as far as its trim reaches; with
// the factory map T is the petrol time itself.
double TimeOnGas(double petrolMs, const Bytes& settings) {
  const auto cell = static_cast<std::size_t>(std::clamp<long>(std::lround(petrolMs * 10.0) - 10, 0, 245));
  const double needed = petrolMs * block::FactoryMultiplier(cell) / 100.0;
  const double lowest = petrolMs * (1.0 - kTrimLimit), highest = petrolMs * (1.0 + kTrimLimit);
  double t = petrolMs;
  for (int step = 0; step < 8; ++step) {
    const double gas = t * MapMultiplier(settings, t);
    t = gas > 0 ? std::clamp(t * needed / gas, lowest, highest) : highest;
  }
  return t;
}

}  // namespace

void LearnedTables::learn(double mapKpa, double petrolMs, const Bytes& settings) {
  if (mapKpa <= 0 || petrolMs <= 0 || settings.size() < block::kMap + block::kMapCells) return;
  const int at = std::clamp(static_cast<int>(std::lround(mapKpa)), kLowestKpa, kHighestKpa);
  // The injection time grows with the pressure in the manifold.
  const auto learnAt = [&](int kpa) {
    const double petrol = petrolMs * kpa / mapKpa;
    petrol_[static_cast<std::size_t>(kpa)] = Tenths(petrol);
    gas_[static_cast<std::size_t>(kpa)] = Tenths(TimeOnGas(petrol, settings));
  };
  if (high_ < low_) {
    low_ = high_ = at;
  } else {
    low_ = std::max(kLowestKpa, std::min(low_, at) - 1);
    high_ = std::min(kHighestKpa, std::max(high_, at) + 1);
  }
  for (int kpa = std::max(low_, at - kNearKpa); kpa <= std::min(high_, at + kNearKpa); ++kpa) learnAt(kpa);
  // The two newest ends of the range.
  learnAt(low_);
  learnAt(high_);
}

void LearnedTables::learnHere(double mapKpa, double petrolMs, bool onGas) {
  const long kpa = std::lround(mapKpa);
  if (kpa < 0 || kpa > 255 || petrolMs <= 0) return;
  const auto at = static_cast<std::size_t>(kpa);
  double& mean = (onGas ? gasMean_ : petrolMean_)[at];
  mean = mean > 0 ? mean + (petrolMs - mean) / 2.0 : petrolMs;
  (onGas ? gas_ : petrol_)[at] = Tenths(mean);
}

std::uint8_t LearnedTables::petrol(int kpa) const {
  return kpa >= 0 && kpa < 256 ? petrol_[static_cast<std::size_t>(kpa)] : 0;
}

std::uint8_t LearnedTables::gas(int kpa) const { return kpa >= 0 && kpa < 256 ? gas_[static_cast<std::size_t>(kpa)] : 0; }

}  // namespace tavu::sim
