#pragma once
// What a drive shows about each map cell: the samples at the operating points
// (engine speed, manifold pressure) whose petrol time on petrol falls in the
// cell, and at those same points the petrol controller's time and the lambda
// while the engine ran on gas. When the map is right, the petrol time on gas
// lies on the petrol time on petrol and the lambda on gas swings as on petrol.
//
// Samples on gas at a point the drive never reached on petrol have no cell:
// without the petrol time there nothing tells which cell serves that point.
#include <vector>

#include "core/map/map_proposal.h"

namespace tavu::map {

struct CellStatistics {
  int cell = 0;                 // 1..kCells
  int petrolSamples = 0;
  int gasSamples = 0;           // at the operating points of the petrol samples
  double petrolOnPetrolMs = 0;  // mean petrol time on petrol
  double petrolOnGasMs = 0;     // mean petrol time on gas; 0 without gas samples
  double lambdaOnGasV = 0;      // mean lambda voltage on gas; 0 without gas samples
};

// The cells the drive reached on petrol, in cell order.
std::vector<CellStatistics> StatisticsByCell(const std::vector<DriveSample>& samples);

}  // namespace tavu::map
