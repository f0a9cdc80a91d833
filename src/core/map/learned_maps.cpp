/*
 * Tracks, per pressure of the learned gas table, which correction map was in force when that entry
 * was learned, so ProposeFromCurves can read each entry through its own map.
 */
#include "core/map/learned_maps.h"

#include <algorithm>

namespace tavu::map {
namespace {
// The frame's pressure and the controller's may differ by a kPa.
constexpr int kPressureSlack = 1;
}  // namespace

void LearnedMaps::Observe(const std::optional<DriveSample>& engine, int sweepIndex,
                          const TCorrectionMap& map) {
  // A new pointer is made only when the map changes, so every stamp taken under one map shares it.
  if (!map_ || *map_ != map) map_ = std::make_shared<const TCorrectionMap>(map);
  if (engine && engine->onGas) {
    // Between two frames the engine passed every pressure between theirs.
    const int now = engine->mapKpa;
    // Widened by the 1 kPa slack and kept to 0..255: a last gas frame at 40 kPa and this one at 45
    // stamp 39..46.
    const int from = std::min(now, lastKpa_.value_or(now)) - kPressureSlack;
    const int to = std::max(now, lastKpa_.value_or(now)) + kPressureSlack;
    for (int kpa = std::max(from, 0); kpa <= std::min(to, 255); ++kpa) passed_[static_cast<std::size_t>(kpa)] = map_;
    lastKpa_ = now;
  } else {
    // Off gas the trail breaks, so the next gas frame stamps only around its own pressure.
    lastKpa_.reset();
  }
  for (int kpa = sweepIndex + 2; kpa <= sweepIndex + 4 && kpa <= 255; ++kpa) {
    const auto at = static_cast<std::size_t>(kpa);
    // A passed stamp always replaces the entry's map; an entry never passed keeps the first map it
    // got.
    if (passed_[at]) {
      entries_[at] = passed_[at];
    } else if (!entries_[at]) {
      entries_[at] = map_;
    }
  }
}

std::array<const TCorrectionMap*, 256> LearnedMaps::Maps(const TCorrectionMap& inForce) const {
  std::array<const TCorrectionMap*, 256> maps{};
  for (std::size_t kpa = 0; kpa < maps.size(); ++kpa) maps[kpa] = entries_[kpa] ? entries_[kpa].get() : &inForce;
  return maps;
}

}  // namespace tavu::map
