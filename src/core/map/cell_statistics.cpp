/*
 * Reduces drive samples to per-cell statistics in two passes. Samples are first summed at each
 * operating point, keyed by engine speed and manifold pressure. Each point is then placed in the
 * cell of its mean petrol-on-petrol time, and its sums are added to that cell. Cells without
 * petrol-on-petrol samples are left out, and the rest come out in ascending cell order.
 */
#include "core/map/cell_statistics.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tavu::map {

std::vector<CellStatistics> StatisticsByCell(const std::vector<DriveSample>& samples) {
  struct Sums {
    double petrol = 0, petrolOnGas = 0, lambdaOnGas = 0;
    int petrolCount = 0, gasCount = 0;
  };
  // Sums at each operating point, keyed by engine speed and manifold pressure.
  std::unordered_map<long long, Sums> points;
  for (const DriveSample& s : samples) {
    // Engine speed fills the upper 32 bits of the key, and manifold pressure, taken as unsigned,
    // fills the lower 32.
    Sums& at = points[static_cast<long long>(s.rpm) << 32 | static_cast<unsigned>(s.mapKpa)];
    if (s.onGas) {
      at.petrolOnGas += s.petrolMs;
      at.lambdaOnGas += s.lambdaV;
      ++at.gasCount;
    } else {
      at.petrol += s.petrolMs;
      ++at.petrolCount;
    }
  }
  std::array<Sums, kCells> cells{};
  for (const auto& [key, at] : points) {
    // A point without petrol samples has no time to place it by, so its gas samples are dropped as
    // well.
    if (at.petrolCount == 0) continue;
    const int n = std::clamp(CellOfTime(at.petrol / at.petrolCount), 1, kCells);
    Sums& cell = cells[static_cast<std::size_t>(n - 1)];
    cell.petrol += at.petrol;
    cell.petrolCount += at.petrolCount;
    cell.petrolOnGas += at.petrolOnGas;
    cell.lambdaOnGas += at.lambdaOnGas;
    cell.gasCount += at.gasCount;
  }
  std::vector<CellStatistics> out;
  for (int n = 1; n <= kCells; ++n) {
    const Sums& c = cells[static_cast<std::size_t>(n - 1)];
    if (c.petrolCount == 0) continue;
    CellStatistics s;
    s.cell = n;
    s.petrolSamples = c.petrolCount;
    s.gasSamples = c.gasCount;
    // Cell means are weighted by samples, not by points.
    s.petrolOnPetrolMs = c.petrol / c.petrolCount;
    // With no gas samples, the two on-gas fields keep CellStatistics' defaults.
    if (c.gasCount > 0) {
      s.petrolOnGasMs = c.petrolOnGas / c.gasCount;
      s.lambdaOnGasV = c.lambdaOnGas / c.gasCount;
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace tavu::map
