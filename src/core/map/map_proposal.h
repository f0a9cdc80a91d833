#pragma once
// The correction map proposed from a drive: one run on petrol and one on gas.
//
// At an operating point the petrol controller commands Tp on petrol. On gas its
// lambda loop moves its time to Tg so that the gas injected, Tg x m(Tg) with m
// the map, gives the mixture Tp gave; so the car's true multiplier at Tp is
// k(Tp) = Tg x m(Tg) / Tp. The learned curves give Tp and Tg at each manifold
// pressure; a recording gives, at the same engine speed and manifold pressure,
// the petrol time on petrol and the gas time (Tg x m(Tg)) on gas.
//
// The estimates are gathered per map cell (the cell of Tp). A cell with fewer
// than `minSamples` keeps its value, and so does every cell the drive did not
// reach. The estimates are smoothed over neighbouring cells, each proposed cell
// moves by at most `maxStep` of its value (at least 0.01) and stays within
// 0.00..2.55. The fitter decides:
// nothing here writes to the controller.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/live_frame.h"
#include "core/controller/live_recording.h"
#include "core/map/correction_map.h"

namespace tavu::map {

struct ProposalLimits {
  int minSamples = 6;      // estimates a cell needs to be proposed
  double maxStep = 0.25;   // the most a cell moves in one application, of its value
  int smoothCells = 3;     // smoothing reaches this many cells each way
};

// Why nothing can be proposed.
enum class Refusal {
  None,
  NoPetrolRun,      // no samples on petrol
  NoGasRun,         // no samples on gas
  NoOverlap,        // petrol and gas never ran at the same operating points
  OtherGeneration,  // a recording from a controller of the other generation
  OtherCar,         // a recording from another car (cylinders, injector corrections)
};

struct Proposal {
  Refusal refusal = Refusal::None;
  std::string detail;  // what differs, for OtherGeneration and OtherCar
  TCorrectionMap current;
  TCorrectionMap proposed;
  std::array<int, kCells> samples{};  // estimates behind each cell (cell n at n - 1)
  int changed = 0;                    // cells whose value the proposal changes

  bool ok() const { return refusal == Refusal::None; }
};

// The proposal from the two learned tables (injection time in 0.1 ms at each
// manifold pressure in kPa; 0: not learned) for the map the controller holds.
// Each pressure learned on both fuels is one estimate; the controller has
// averaged many pulses into it, so fewer make a cell.
// `learnedWith[kpa]` is the map the gas entry at kpa was learned with (see
// LearnedMaps); an entry without one is left out.
inline constexpr ProposalLimits kCurveLimits{2, 0.25, 3};
Proposal ProposeFromCurves(const TCorrectionMap& map, const std::array<std::uint8_t, 256>& petrolTable,
                           const std::array<std::uint8_t, 256>& gasTable,
                           const std::array<const TCorrectionMap*, 256>& learnedWith,
                           const ProposalLimits& limits = kCurveLimits);
// The same when the whole gas table was learned with `map`.
Proposal ProposeFromCurves(const TCorrectionMap& map, const std::array<std::uint8_t, 256>& petrolTable,
                           const std::array<std::uint8_t, 256>& gasTable, const ProposalLimits& limits = kCurveLimits);

// One live frame as the proposal reads it.
struct DriveSample {
  int rpm = 0;
  int mapKpa = 0;
  double petrolMs = 0;  // cylinder 1
  double gasMs = 0;
  double lambdaV = 0;
  bool onGas = false;
};
// The sample of a live frame (start byte first, 56 bytes or more); nullopt for a
// shorter frame or an engine that does not run.
std::optional<DriveSample> SampleOfFrame(const Bytes& frame);
// The same from a frame's decoded values.
std::optional<DriveSample> SampleOf(const LiveValues& values);

// The samples of a recording's frames, in file order; frames that hold none are left out.
std::vector<DriveSample> SamplesOfRecording(const Recording& recording);

// The proposal from samples of a drive holding both a petrol run and a gas run.
Proposal ProposeFromSamples(const TCorrectionMap& map, const std::vector<DriveSample>& samples,
                            const ProposalLimits& limits = {});

// The proposal from one recording holding both runs, or a petrol run and a gas
// run; each recording must come from the controller now connected (`controller`:
// its generation, cylinder count and injector corrections, as far as each side knows them).
Proposal ProposeFromRecordings(const TCorrectionMap& map, const std::vector<const Recording*>& recordings,
                               const RecordingInfo& controller, const ProposalLimits& limits = {});

// Whether a recording comes from this controller; Refusal::None when it does.
Refusal CheckRecording(const RecordingInfo& recording, const RecordingInfo& controller, std::string& detail);

// An English sentence for a refusal (the command line's text).
std::string RefusalText(const Proposal& proposal);
// The language table's row that tells a refusal in the window's language.
std::size_t RefusalRow(Refusal refusal);

}  // namespace tavu::map
