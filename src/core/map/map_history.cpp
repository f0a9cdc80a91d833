/*
 * A bounded list of written maps with a cursor: a write after an undo cuts off the redo tail.
 */
#include "core/map/map_history.h"

namespace tavu::map {

void MapHistory::Reset(const TCorrectionMap& map) {
  maps_.assign(1, map);
  position_ = 0;
}

void MapHistory::Clear() {
  maps_.clear();
  position_ = 0;
}

void MapHistory::Written(const TCorrectionMap& map) {
  // Empty means no settings reply has reset the history yet.
  if (maps_.empty() || maps_[position_] == map) return;
  maps_.resize(position_ + 1);
  maps_.push_back(map);
  // Past 200 the oldest map drops, and the position still ends on the last map.
  if (maps_.size() > kLimit) maps_.erase(maps_.begin());
  position_ = maps_.size() - 1;
}

const TCorrectionMap& MapHistory::Undo() {
  if (CanUndo()) --position_;
  return maps_[position_];
}

const TCorrectionMap& MapHistory::Redo() {
  if (CanRedo()) ++position_;
  return maps_[position_];
}

void ShowMapHistory(window::WindowModel& model, const MapHistory& history) {
  model.Cofnij_mape_button.enabled = history.CanUndo();
  model.Ponow_mape_button.enabled = history.CanRedo();
}

}  // namespace tavu::map
