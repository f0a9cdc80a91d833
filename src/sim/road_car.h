#pragma once
// A car on the road: where it runs at each moment of its drive (load, engine
// speed, manifold pressure, the petrol controller's injection time) and how the
// petrol controller's closed loop answers the gas it gets.
//
// The drive: a minute's warm-up at idle, then one lap on petrol that takes the
// load from idle to full and back, then the petrol map is locked and the car
// switches to gas, and from then on it drives the same lap on gas again and
// again, so a new map shows on the next lap. Without the drive the car idles.
//
// On petrol the controller commands Tp at an operating point. On gas the gas
// controller injects T x m(T) for the controller's time T, m being the
// correction map; the controller's lambda loop moves T until T x m(T) equals
// Tp x k(Tp), k the car's true multiplier, within its trim of +-25 %; beyond
// that the mixture stays lean or rich and the lambda voltage shows it.
#include <cstdint>
#include <random>

#include "core/platform/bytes.h"
#include "sim/car_file.h"

namespace tavu::sim {

inline constexpr std::int64_t kWarmUpMs = 60000;
inline constexpr std::int64_t kLapMs = 240000;
inline constexpr double kTrimLimit = 0.25;
// A mixture further off than this leaves the lambda voltage lean or rich.
inline constexpr double kLambdaWindow = 0.03;

enum class DrivePhase { WarmUp, PetrolLap, GasLaps };

struct OperatingPoint {
  double load = 0;      // 0 idle .. 1 full load
  int extraRpm = 0;     // above idle
  double mapKpa = 0;    // manifold pressure
  double petrolMs = 0;  // what the petrol controller commands on petrol, before its scatter
};

struct Injection {
  double petrolMs = 0;  // the petrol controller's time T as the gas controller reads it
  double gasMs = 0;     // on gas: T x m(T); 0 on petrol
  double mixture = 0;   // the mixture's relative error on gas: < 0 lean, > 0 rich
};

class RoadCar {
 public:
  RoadCar(Car car, bool drive);

  const Car& car() const { return car_; }
  bool driving() const { return drive_; }
  DrivePhase phase(std::int64_t elapsedMs) const;
  OperatingPoint at(std::int64_t elapsedMs) const;
  // One injection at `point`; `settings` is the whole settings block, for the map.
  Injection inject(const OperatingPoint& point, bool onGas, const Bytes& settings);

 private:
  Car car_;
  bool drive_;
  std::mt19937 random_{20261213u};
  double trim_ = 1.0;  // the closed loop's factor on Tp while on gas
};

// The correction map's multiplier at a petrol time, as the gas controller reads it.
double MapMultiplier(const Bytes& settings, double petrolMs);

}  // namespace tavu::sim
