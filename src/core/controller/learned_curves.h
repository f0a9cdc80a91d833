#pragma once
// The controller's learned injection curves. Every live frame carries a small
// window of the controller's two learned tables (petrol and gas: injection time
// in 0.1 ms at each manifold pressure in kPa) at the position SweepIndex. The
// tool collects the windows, and while the window lies at positions 128..134
// turns each table into a smoothed curve of pressure over injection time, drawn
// on the right-hand axis of both map charts with the raw table entries and a
// cursor at the engine's present operating point.
#include <array>
#include <cstdint>
#include <string>

#include "core/platform/bytes.h"
#include "core/window/window_model.h"

namespace tavu {

inline constexpr const char* kCurveReady = "gotowy";

// The learned tables as the tool has collected them; held by the tool, never
// cleared while it runs.
struct LearnedTables {
  std::array<std::uint8_t, 256> LearnedPetrolTable{};
  std::array<std::uint8_t, 256> LearnedGasTable{};
  std::uint8_t LastSweepIndex = 0;
  // "gotowy" once the last rebuild drew a point of the petrol curve.
  std::string CurveReadyWord;
};

namespace learned {
inline constexpr std::size_t kSweepIndex = 36;
inline constexpr std::size_t kCurveSelect = 47;
// Series of both map charts.
inline constexpr std::size_t kCursor = 3;
inline constexpr std::size_t kGasCurve = 4;
inline constexpr std::size_t kPetrolCurve = 5;
inline constexpr std::size_t kGasPoints = 6;
inline constexpr std::size_t kPetrolPoints = 7;
}  // namespace learned

class LearnedCurves {
 public:
  LearnedCurves(window::WindowModel& model, LearnedTables& tables);

  // Step 17 of the live decoder: the curve bytes of `frame` (start byte first,
  // at least 48 bytes) into the tables at SweepIndex, then UpdateLearnedCurves
  // with CurveSelect. Positions past 255 are dropped.
  void StoreLearnedCurves(const Bytes& frame);

  // Moves the cursor to Skala_PB_time / Slala_P_MAP as the frame has set them;
  // when LastSweepIndex lies in 128..134, rebuilds both curves. `select` says
  // which are drawn: 1 petrol, 2 gas, 3 both (raw points only for 1, 2 and others).
  void UpdateLearnedCurves(int select);

 private:
  struct Bin {
    std::array<std::uint8_t, 4> entries{};
    std::uint8_t average = 0;
  };
  // The positions of the last accepted bins: a0 starts at 0 with each curve; a1
  // and a2 carry over from pass to pass and from the gas curve to the petrol curve.
  struct Accepted {
    int a0 = 0, a1 = 0, a2 = 0;
  };
  void BuildBins(const std::array<std::uint8_t, 256>& table);
  // The four passes over the bins; returns whether a curve point was drawn.
  bool RunPasses(const std::array<std::uint8_t, 256>& table, Accepted& at, window::Series& curve, bool drawCurve,
                 window::Series& points, bool drawPoints, Rgb color);

  window::WindowModel& model_;
  LearnedTables& tables_;
  std::array<Bin, 256> bins_{};
};

}  // namespace tavu
