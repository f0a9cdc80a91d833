#pragma once
// The maps the editors wrote since the last settings reply from the controller,
// for undo and redo. The first entry is the map that reply brought; each editor
// write that changes the map adds one, and a write after an undo drops the maps
// that could have been redone. The history ends with the link: without it there
// is nothing to write a step to.
#include <cstddef>
#include <vector>

#include "core/map/correction_map.h"
#include "core/window/window_model.h"

namespace tavu::map {

class MapHistory {
 public:
  // The most maps kept; the oldest go first.
  static constexpr std::size_t kLimit = 200;

  // A settings reply replaced the map: the history starts again from it.
  void Reset(const TCorrectionMap& map);
  // The link is gone: no step can be taken until the next settings reply.
  void Clear();
  // An editor wrote `map`. Ignored until a settings reply has given a start, and
  // when it is the map the history stands at (a write that changed nothing).
  void Written(const TCorrectionMap& map);
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < maps_.size(); }
  // The map one step back or forward; call only when CanUndo / CanRedo.
  const TCorrectionMap& Undo();
  const TCorrectionMap& Redo();
  std::size_t size() const { return maps_.size(); }

 private:
  std::vector<TCorrectionMap> maps_;
  std::size_t position_ = 0;
};

// The undo and redo buttons of the "Mapa" tab are enabled while there is a step to take.
void ShowMapHistory(window::WindowModel& model, const MapHistory& history);

}  // namespace tavu::map
