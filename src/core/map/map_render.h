#pragma once
// Draws the correction map in the three views of the "Mapa" tab: the curve of
// "Typ 1" on Chart1 coloured by the region markers, the curve and node list of
// "Typ 3" on Chart2, and the marks of "Typ 2" in MAPGrid. The views hold no map
// data of their own except the Typ 3 curve and node list, which every full
// redraw rebuilds.
#include <string>

#include "core/map/correction_map.h"
#include "core/platform/locale.h"
#include "core/window/window_model.h"

namespace tavu::map {

// The hint of a marked grid cell: "(X=1,5 [ms]) , (Y=1,23)".
std::string GridCellHint(const platform::Locale& locale, int cell, int value);

class MapRenderer {
 public:
  MapRenderer(window::WindowModel& model, MapState& state, const platform::Locale& locale);

  // The settings decoder's hook: every cell from the 246 map bytes of the reply,
  // then a full redraw.
  void LoadMapFromImage(const Bytes& mapBytes);

  // "E" redraws the Typ 1 curve (and a proposal on view) only; any other mode (callers pass "") redraws
  // the Typ 1 curve, the Typ 3 chart and the grid.
  void RenderMap(const std::string& mode);

  // Marks the grid column of one cell anew from the map: its old mark and hint
  // go, the row of its value turns blue with the cell's hint.
  void RenderGridColumn(int cell);

 private:
  void RenderRegionChart();
  void RenderPointChart();
  void RenderGrid();
  // The proposal from a drive over the Typ 1 curve, with its buttons and label.
  void RenderProposal();

  window::WindowModel& model_;
  MapState& state_;
  const platform::Locale& locale_;
};

}  // namespace tavu::map
