#pragma once
// The simulated controller's learned tables: for each manifold pressure in kPa
// the injection time it has learned, on petrol and on gas, in 0.1 ms (0: not
// learned). They fill while the engine runs: the pressures the engine runs at
// are learned again on every frame, and the learned range reaches one kPa
// further each way per frame, extrapolated from the present operating point,
// until it covers 20 .. 100 kPa. The gas time is the petrol time through the
// correction map, so a map edit shows in the gas curve.
#include <array>
#include <cstdint>

#include "core/platform/bytes.h"

namespace tavu::sim {

class LearnedTables {
 public:
  // Learns at the present operating point (manifold pressure, petrol time);
  // `settings` is the whole settings block, for the correction map.
  void learn(double mapKpa, double petrolMs, const Bytes& settings);
  // A road car's learning: the petrol controller's time at the present
  // pressure only, into the petrol table or (on gas) the gas table, averaged
  // with what the table held there.
  void learnHere(double mapKpa, double petrolMs, bool onGas);
  // The learned time at a pressure; 0 outside the table.
  std::uint8_t petrol(int kpa) const;
  std::uint8_t gas(int kpa) const;

  // Which curves the controller asks the tool to draw: 1 petrol, 2 gas, 3 both;
  // it moves on with every full sweep of the window.
  std::uint8_t curveSelect() const { return select_; }
  void nextCurveSelect() { select_ = static_cast<std::uint8_t>(select_ % 3 + 1); }

 private:
  std::array<std::uint8_t, 256> petrol_{};
  std::array<std::uint8_t, 256> gas_{};
  std::array<double, 256> petrolMean_{};  // learnHere's running means, ms
  std::array<double, 256> gasMean_{};
  int low_ = 0, high_ = -1;  // the learned range of pressures; empty at start
  std::uint8_t select_ = 1;
};

}  // namespace tavu::sim
