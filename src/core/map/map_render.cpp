#include "core/map/map_render.h"

namespace tavu::map {
namespace {

// A single marker left of this x makes a ramp from the left end, right of
// kRightRampX one from the right end; between them it marks nothing.
constexpr int kLeftRampX = 70;
constexpr int kRightRampX = 320;
constexpr int kRows = 256;
// Where a full redraw scrolls the grid: row 221 - v2 when cell 2 holds more
// than 50, else row 164; column 8 first.
constexpr int kScrollCell = 3;
constexpr int kScrollValueLimit = 50;
constexpr int kScrollRowBase = 221;
constexpr int kScrollRowLow = 164;
constexpr int kScrollColumn = 8;

int Round(double value) { return static_cast<int>(platform::RoundHalfEven(value)); }

// The proposal from a drive on Chart1: its curve and a mark on each cell it changes.
constexpr std::size_t kProposalCurve = 8;
constexpr std::size_t kProposalMarks = 9;
constexpr Rgb kProposalColor{255, 128, 0};
constexpr Rgb kChangedColor{192, 0, 192};

}  // namespace

std::string GridCellHint(const platform::Locale& locale, int cell, int value) {
  return "(X=" + platform::FormatShortest(locale, CellTime(cell)) + " [ms]) , (Y=" +
         platform::FormatShortest(locale, value / 100.0) + ")";
}

MapRenderer::MapRenderer(window::WindowModel& model, MapState& state, const platform::Locale& locale)
    : model_(model), state_(state), locale_(locale) {}

void MapRenderer::LoadMapFromImage(const Bytes& mapBytes) {
  LoadMapBytes(state_.CorrectionMap, mapBytes);
  RenderMap("");
}

void MapRenderer::RenderMap(const std::string& mode) {
  RenderRegionChart();
  if (mode == "E") return;
  RenderPointChart();
  RenderGrid();
}

// The colouring scales the markers by 245 where the region editor scales them
// by 246, so a colour boundary may lie one cell away from the edited range.
void MapRenderer::RenderRegionChart() {
  auto& curve = model_.Chart1.series[0];
  curve.clear();
  curve.points.reserve(kCells);
  const RegionMarkers& m = state_.markers;
  const int xf = m.RegionFrom, xt = m.RegionTo;
  const int p = Round(xf * 245.0 / kPaintBoxWidth) + 1;
  const int q = Round(xt * 245.0 / kPaintBoxWidth) + 2;
  for (int n = 1; n <= kCells; ++n) {
    Rgb color = colors::kBlue;
    if (m.fromSet() && m.toSet()) {
      if (n >= p && n <= q) color = colors::kYellow;
    } else if (m.fromSet() && xf > kRightRampX) {
      if (n >= p) color = colors::kLime;
    } else if (m.fromSet() && xf < kLeftRampX && p > 2) {
      if (n <= p) color = colors::kLime;
    }
    curve.add(CellTime(n), state_.CorrectionMap.value(n) / 100.0, color);
  }
  if (xf > 0) model_.Panel4.color = colors::kYellow;
  RenderProposal();
}

// A proposal is made for one map: once the map changes under it, it goes.
void MapRenderer::RenderProposal() {
  auto& curve = model_.Chart1.series[kProposalCurve];
  auto& marks = model_.Chart1.series[kProposalMarks];
  curve.clear();
  marks.clear();
  if (state_.proposal && state_.proposal->current != state_.CorrectionMap) state_.proposal.reset();
  const bool shown = state_.proposal.has_value();
  model_.Zastosuj_button.visible = shown;
  model_.Odrzuc_button.visible = shown;
  model_.Propozycja_label.visible = shown;
  if (!shown) return;
  const TCorrectionMap& proposed = state_.proposal->proposed;
  curve.points.reserve(kCells);
  for (int n = 1; n <= kCells; ++n) {
    const double y = proposed.value(n) / 100.0;
    curve.add(CellTime(n), y, kProposalColor);
    if (proposed.value(n) != state_.proposal->current.value(n)) marks.add(CellTime(n), y, kChangedColor);
  }
}

// The curve and the node list rebuilt from the map: the nodes are those of
// FixedNodes (1.0 and 25.5 ms); nodes the user added are gone and nothing is
// selected.
void MapRenderer::RenderPointChart() {
  auto& series = model_.Chart2.series;
  for (std::size_t i = 0; i < 3; ++i) series[i].clear();
  series[0].points.reserve(kCells);
  for (int n = 1; n <= kCells; ++n) {
    const double t = CellTime(n);
    const double y = state_.CorrectionMap.value(n) / 100.0;
    series[0].add(t, y, colors::kBlue);
    for (TNode& node : state_.FixedNodes) {
      if (node.cell != n - 1) continue;
      node.time = t;
      node.value = y;
      series[1].add(t, y, colors::kBlue);
    }
    if (state_.SelectedPoint.cell == n - 1) {
      state_.SelectedPoint.time = t;
      state_.SelectedPoint.value = y;
    }
  }
  state_.selection = SelectionMode::None;
}

// One blue cell per column at the row of its value, with its hint; the hints of
// earlier redraws go.
void MapRenderer::RenderGrid() {
  auto& grid = model_.MAPGrid;
  grid.clearCells();
  for (int n = 1; n <= kCells; ++n) {
    const int v = state_.CorrectionMap.value(n);
    if (v >= 0 && v < kRows) grid.setCell(n, kRows - v, colors::kBlue, GridCellHint(locale_, n, v));
    if (n == kScrollCell) {
      const int v2 = state_.CorrectionMap.value(2);
      grid.scrollTo(v2 > kScrollValueLimit ? kScrollRowBase - v2 : kScrollRowLow, kScrollColumn);
    }
  }
}

void MapRenderer::RenderGridColumn(int cell) {
  if (cell < 1 || cell > kCells) return;
  auto& grid = model_.MAPGrid;
  for (int r = 1; r <= kRows; ++r)
    if (grid.color(cell, r) != colors::kWindow || !grid.cellHint(cell, r).empty()) grid.setCell(cell, r, colors::kWindow, "");
  const int v = state_.CorrectionMap.value(cell);
  if (v >= 0 && v < kRows) grid.setCell(cell, kRows - v, colors::kBlue, GridCellHint(locale_, cell, v));
}

}  // namespace tavu::map
