#pragma once
// A road car for the simulator, read from a small JSON file:
//
//   {"multiplier": [[2.5, 1.10], [8.0, 1.18], [14.0, 1.12]],
//    "cylinders": 4, "idle_ms": 2.5, "full_load_ms": 14.0, "turbo": false, "noise": 0.01}
//
// "multiplier" is the car's true gas multiplier k over the petrol injection time
// (ms): gas injected for t x k(t) gives the mixture petrol gives for t. Linear
// between its points, flat beyond them. It is the only key required; the others
// have the defaults shown. Unknown keys are refused, so a misspelt one is not
// silently ignored.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavu::sim {

struct Car {
  std::vector<std::pair<double, double>> multiplier;  // (petrol ms, k), petrol ms ascending
  int cylinders = 4;                                  // 3..8
  double idleMs = 2.5;                                // the petrol time at idle
  double fullLoadMs = 14.0;                           // the petrol time at full load
  bool turbo = false;                                 // manifold pressure up to 200 kPa, else 100
  double noise = 0.01;                                // relative scatter of the petrol controller's times

  // The true multiplier at a petrol time.
  double K(double petrolMs) const;
  // The highest manifold pressure, at full load.
  double MaxMapKpa() const { return turbo ? 200.0 : 100.0; }
};

// The car in a file's text; nullopt with `error` saying what is wrong.
std::optional<Car> ParseCar(std::string_view json, std::string& error);
// The car in a file; nullopt with `error` naming the file and what is wrong.
std::optional<Car> ReadCarFile(const std::string& path, std::string& error);

}  // namespace tavu::sim
