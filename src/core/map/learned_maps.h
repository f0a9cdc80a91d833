#pragma once
// Which correction map each entry of the controller's learned gas table was
// learned with.
//
// On gas the petrol controller's loop settles at a time Tg with Tg x m(Tg) =
// Tp x k(Tp), so an entry only tells the car's true multiplier k through the
// map m in force while it was learned. After a map write the entries the drive
// has not yet revisited still hold times learned with the old map; read with
// the new one they would correct the same error twice.
//
// The controller learns the entry of the pressure the engine runs at. So each
// pressure the engine passes on gas is stamped with the map in force then, and
// an entry, whenever the live frames show it, takes the stamp of its pressure.
// An entry the engine has not passed while the tool watched was learned before:
// it takes the map in force when the tool first saw it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/map/correction_map.h"
#include "core/map/map_proposal.h"

namespace tavu::map {

class LearnedMaps {
 public:
  // After each live frame: what it showed of the engine (nullopt: not running),
  // its sweep position (it carried the gas entries at sweep + 2 .. + 4), and the
  // map the controller holds as far as the tool knows.
  void Observe(const std::optional<DriveSample>& engine, int sweepIndex, const TCorrectionMap& map);

  // The map each gas entry was learned with, as ProposeFromCurves takes them;
  // `inForce` for the entries no frame has shown yet.
  std::array<const TCorrectionMap*, 256> Maps(const TCorrectionMap& inForce) const;

 private:
  using MapPtr = std::shared_ptr<const TCorrectionMap>;
  std::array<MapPtr, 256> entries_{};  // the map of each entry as last shown; null: not shown yet
  std::array<MapPtr, 256> passed_{};   // the map in force when the engine last passed each pressure on gas
  MapPtr map_;                         // the map in force
  std::optional<int> lastKpa_;         // the pressure of the last frame on gas
};

}  // namespace tavu::map
