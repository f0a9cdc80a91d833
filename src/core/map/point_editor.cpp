/*
 * Edits the Typ 3 curve on Chart2, whose series 0 is the curve (one point per map cell), series 1
 * the sorted node list and series 2 the red mark of the selection. A left mouse-down picks a cell
 * and selects the whole curve, and a following series click turns that into a node selection; a
 * right mouse-down adds a node. Arrow and Delete keys then move, raise or remove the selection and
 * its curve. Each change that touches values ends in CurveToMap, which rounds the curve into
 * MapState's map, sends it over the link and records it in the history. While a key is held the
 * write waits for key up.
 */
#include "core/map/point_editor.h"

#include <algorithm>
#include <cmath>

#include "core/link/link_engine.h"
#include "core/platform/locale.h"

namespace tavu::map {
namespace {

using window::Chart;
using window::ChartPoint;

constexpr double kStep = 0.01;
constexpr double kMinimumTime = 1.0;
constexpr double kMaximumTime = 25.5;
constexpr double kTop = 2.55;
// Multipliers are sums of 0.01 steps; compare them with room for the binary
// residue of those sums.
constexpr double kSlack = 1e-9;

// Times are compared in whole tenths of a millisecond, so 1.50 and 1.5000001 both give 15.
long long Tenths(double ms) { return platform::RoundHalfEven(10.0 * ms); }
double RoundTo4(double value) { return static_cast<double>(platform::RoundHalfEven(value * 10000.0)) / 10000.0; }
// The cell k (0-based) of a node's time, round(10 t - 9) - 1.
int CellOfNode(const ChartPoint& node) { return static_cast<int>(platform::RoundHalfEven(10.0 * node.x - 9.0)) - 1; }
// Cell indices here are 0-based.
int Bounded(int k) { return std::clamp(k, 0, kCells - 1); }

}  // namespace

PointEditor::PointEditor(window::WindowModel& model, MapState& state, LinkEngine& link, MapHistory& history)
    : model_(model), state_(state), link_(link), history_(history) {}

std::vector<ChartPoint>& PointEditor::curve() { return model_.Chart2.series[0].points; }
std::vector<ChartPoint>& PointEditor::nodes() { return model_.Chart2.series[1].points; }

void PointEditor::ClearMark() {
  model_.Chart2.series[2].clear();
  state_.selection = SelectionMode::None;
}

void PointEditor::MarkSelected() {
  auto& mark = model_.Chart2.series[2];
  mark.clear();
  mark.add(state_.SelectedPoint.time, state_.SelectedPoint.value, colors::kRed);
  state_.selection = SelectionMode::Node;
}

// Returns the last node whose time has the same tenths as t, or -1.
int PointEditor::FindNodeAtTime(double t) const {
  const auto& list = model_.Chart2.series[1].points;
  int found = -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Tenths(list[i].x) == Tenths(t)) found = static_cast<int>(i);
  return found;
}

// An exact tenth wins; otherwise the first node 0.1 ms either side is taken, or -1 when none is.
int PointEditor::FindNodeNear(double t) const {
  const auto& list = model_.Chart2.series[1].points;
  const long long at = Tenths(t);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Tenths(list[i].x) == at) return static_cast<int>(i);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const long long tenths = Tenths(list[i].x);
    if (tenths == at + 1 || tenths == at - 1) return static_cast<int>(i);
  }
  return -1;
}

// Every write to the map checks this, so nothing is sent while the line is taken by other traffic.
bool PointEditor::Writable() const { return link_.IsConnected() && !link_.LineHeld(); }

// Without a link the pending flag stays set, so the next key up tries again.
void PointEditor::CurveToMap() {
  if (!Writable()) return;
  unwritten_ = false;
  const auto& points = curve();
  if (points.size() != static_cast<std::size_t>(kCells)) return;  // no map shown yet
  // Each curve value becomes hundredths, rounded half to even and clamped to 0..255; for example
  // 1.234 gives 123.
  for (int n = 1; n <= kCells; ++n)
    state_.CorrectionMap.value(n) = static_cast<std::int32_t>(
        std::clamp<long long>(platform::RoundHalfEven(points[static_cast<std::size_t>(n - 1)].y * 100.0), 0, 255));
  SendMap(link_, state_.CorrectionMap);
  history_.Written(state_.CorrectionMap);
  ShowMapHistory(model_, history_);
}

// Only a plain left or right button inside the plot area counts, and only once a curve is shown.
void PointEditor::Chart2MouseDown(int x, const MouseState& mouse) {
  const bool left = mouse.onlyLeft(), right = mouse.onlyRight();
  if (x < Chart::kPlotLeft || x > Chart::kPlotRight || !(left || right) || curve().empty()) return;

  const Chart& chart = model_.Chart2;
  // The pixel maps linearly onto the bottom axis between its minimum and maximum.
  double t = chart.bottomMinimum + static_cast<double>(x - Chart::kPlotLeft) *
                                       (chart.bottomMaximum - chart.bottomMinimum) /
                                       (Chart::kPlotRight - Chart::kPlotLeft);
  t = std::clamp(RoundTo4(t), kMinimumTime, kMaximumTime);
  // The time snaps to its cell: 3.04 ms gives tenths 30, cell k = 20, and t becomes 3.0.
  const int k = Bounded(static_cast<int>(Tenths(t)) - 10);
  t = (k + 10) / 10.0;
  const double y = RoundTo4(curve()[static_cast<std::size_t>(k)].y);

  // The left button selects the whole curve at cell k, with no value and no node;
  // Chart2ClickSeries may refine this into a node.
  if (left) {
    model_.Chart2.series[2].clear();
    state_.selection = SelectionMode::WholeCurve;
    state_.SelectedPoint = {t, -1.0, k, -1};
    return;
  }
  if (nodes().size() >= kMaxNodes) return;
  ClearMark();
  // The mark is cleared first, so a right click on an existing node leaves nothing selected.
  if (FindNodeAtTime(t) >= 0) return;
  auto& list = nodes();
  // Inserting after every node with a smaller or equal time keeps the list sorted by time.
  const auto at = std::upper_bound(list.begin(), list.end(), t, [](double time, const ChartPoint& p) { return time < p.x; });
  list.insert(at, ChartPoint{t, y, colors::kBlue});
  state_.SelectedPoint = {t, y, k, FindNodeAtTime(t)};
  MarkSelected();
  model_.focused = "Ed_chart2";
}

void PointEditor::Chart2ClickSeries(int series, int x, const MouseState& mouse) {
  if (x < Chart::kPlotLeft || x > Chart::kPlotRight || !mouse.onlyLeft() || series != 1) return;
  ClearMark();
  // SelectedPoint.time here is the snapped time set by the left mouse-down of the same click,
  // which must come first.
  const int i = FindNodeNear(state_.SelectedPoint.time);
  if (i < 0) {
    state_.SelectedPoint.time = -1.0;
    return;
  }
  const ChartPoint& node = nodes()[static_cast<std::size_t>(i)];
  state_.SelectedPoint.time = node.x;
  state_.SelectedPoint.value = node.y;
  state_.SelectedPoint.node = i;  // the cell stays the clicked one
  MarkSelected();
}

void PointEditor::Chart2Click() { model_.focused = "Ed_chart2"; }

// A held key only flags the map as unwritten; Ed_chart2KeyUp writes it when the key is released.
void PointEditor::Raised() {
  if (held_) {
    unwritten_ = true;
  } else {
    CurveToMap();
  }
}

void PointEditor::Ed_chart2KeyUp() {
  if (unwritten_) CurveToMap();
}

void PointEditor::Ed_chart2KeyDown(int key, bool held) {
  // Every key but Left and Right writes the map: without a link the curve
  // stays as the controller has it.
  if (key != kKeyLeft && key != kKeyRight && !Writable()) return;
  // Remembered for Raised, which defers the write while this is true.
  held_ = held;
  const SelectionMode mode = state_.selection;
  switch (key) {
    case kKeyLeft:
    case kKeyRight:
      if (mode == SelectionMode::Node) SlideNode(key == kKeyLeft ? -1 : 1);
      return;
    case kKeyDelete:
      DeleteKey();
      return;
    case kKeyUp:
    case kKeyDown: {
      const double step = key == kKeyUp ? kStep : -kStep;
      if (mode == SelectionMode::Node) {
        RaiseNode(step);
        return;
      }
      if (mode == SelectionMode::WholeCurve) {
        RaiseCurve(step);
        return;
      }
      break;
    }
    default:
      break;
  }
  Raised();  // Up or Down with nothing selected, and every other key: the map again
}

void PointEditor::DeleteKey() {
  const SelectionMode mode = state_.selection;
  if (mode == SelectionMode::None) return;
  ClearMark();
  auto& list = nodes();
  const long long at = Tenths(state_.SelectedPoint.time);
  // The two end nodes at 1.0 and 25.5 ms and a list of two nodes stay. With the whole curve
  // selected nothing is removed but the map is still written.
  if (list.size() < 3 || at == Tenths(kMinimumTime) || at == Tenths(kMaximumTime)) return;
  if (mode == SelectionMode::Node) {
    const int i = state_.SelectedPoint.node;
    if (i >= 0 && i < static_cast<int>(list.size())) {
      list.erase(list.begin() + i);
      // The node that moves into the index becomes the selection.
      if (i < static_cast<int>(list.size())) {
        const ChartPoint& next = list[static_cast<std::size_t>(i)];
        state_.SelectedPoint.time = next.x;
        state_.SelectedPoint.value = next.y;
        state_.SelectedPoint.cell = CellOfNode(next);
        MarkSelected();
      }
    }
  }
  // Called directly rather than through Raised, so Delete writes even while the key is held.
  CurveToMap();
}

// Moves the selected node one cell along the curve; it may not come within
// 0.1 ms of its neighbour. The map is not changed.
void PointEditor::SlideNode(int step) {
  auto& list = nodes();
  const int i = state_.SelectedPoint.node;
  // The first and last nodes cannot slide.
  if (i <= 0 || i >= static_cast<int>(list.size()) - 1) return;
  const TSelectedPoint kept = state_.SelectedPoint;
  ClearMark();
  const int k = state_.SelectedPoint.cell + step;
  // Past either end of the map the old selection is marked again and nothing moves.
  if (k < 0 || k >= kCells) {
    MarkSelected();
    return;
  }
  const ChartPoint& there = curve()[static_cast<std::size_t>(k)];
  state_.SelectedPoint.cell = k;
  state_.SelectedPoint.time = there.x;
  state_.SelectedPoint.value = there.y;
  MarkSelected();
  const long long now = Tenths(there.x);
  // The node needs at least 0.2 ms to its neighbour: with the previous node at 2.0 ms, a move to
  // 2.1 ms is refused and one to 2.2 ms is allowed.
  const bool tooClose = step < 0 ? Tenths(list[static_cast<std::size_t>(i - 1)].x) + 1 >= now
                                 : Tenths(list[static_cast<std::size_t>(i + 1)].x) - 1 <= now;
  if (tooClose) {
    ClearMark();
    state_.SelectedPoint = kept;
    MarkSelected();
    return;
  }
  // The node takes the curve's value at its new cell, so its own earlier height is dropped.
  list[static_cast<std::size_t>(i)] = {there.x, there.y, colors::kRed};
}

// Raises or lowers the selected node and draws both flanks of the curve as
// straight lines to the neighbouring nodes; the curve keeps the fractions.
void PointEditor::RaiseNode(double step) {
  auto& list = nodes();
  auto& points = curve();
  TSelectedPoint& sel = state_.SelectedPoint;
  const int i = sel.node;
  if (i < 0 || i >= static_cast<int>(list.size()) || points.size() != static_cast<std::size_t>(kCells)) return;
  double y = sel.value;
  // A node at 0.01 may still go down to 0.00, and one at 2.54 may still go up to 2.55.
  if (step < 0 && y < kStep - kSlack) return;
  if (step > 0 && y >= kTop - kSlack) return;

  ClearMark();
  y += step;
  sel.value = y;
  list[static_cast<std::size_t>(i)] = {sel.time, y, colors::kRed};
  MarkSelected();

  const int last = static_cast<int>(list.size()) - 1;
  // The flanks run from the previous node's cell f to the next node's cell kk; an end node uses
  // its own cell on the open side, which leaves that flank empty.
  const int f = Bounded(CellOfNode(list[static_cast<std::size_t>(i == 0 ? 0 : i - 1)]));
  const int kk = Bounded(CellOfNode(list[static_cast<std::size_t>(i == last ? i : i + 1)]));
  const double g = points[static_cast<std::size_t>(f)].y;
  const double m = points[static_cast<std::size_t>(kk)].y;
  auto at = [&points](int j) -> double& { return points[static_cast<std::size_t>(j)].y; };

  // A selection on the second cell is moved to cell 0, and below one on the next-to-last cell to
  // the last, and the changed cell is kept in the selection.
  if (sel.cell == 1) sel.cell = 0;
  int k = Bounded(sel.cell);
  // Left flank: with f = 10 at 1.00 and the node at cell 20 raised to 1.50, the slope is 0.05 and
  // cell 15 becomes 1.25.
  double slope = k == f ? 0.0 : (y - g) / (k - f);
  for (int j = f + 1; j <= k; ++j) at(j) = g + slope * (j - f);

  if (sel.cell == kCells - 2) sel.cell = kCells - 1;
  k = Bounded(sel.cell);
  if (kk != k) slope = (y - m) / (kk - k);
  // Right flank: at j = k this gives the node's own value, falling linearly towards m just before
  // kk.
  for (int j = k; j <= kk - 1; ++j) at(j) = m + slope * (kk - j);

  Raised();
}

// Shifts the whole curve and every node, as long as no cell would leave 0..2.55.
void PointEditor::RaiseCurve(double step) {
  auto& points = curve();
  if (points.empty()) return;
  const auto [low, high] =
      std::minmax_element(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
  // Raising needs the highest point at 2.54 or below, so the top reaches at most 2.55.
  if (step > 0 && high->y > kTop - kStep + kSlack) return;
  // Lowering needs the lowest point at 0.02 or above, so it never goes below 0.01.
  if (step < 0 && low->y < 2 * kStep - kSlack) return;
  for (auto& p : points) p.y += step;
  // Nodes shift by the same step so they stay on the curve.
  for (auto& node : nodes()) node.y += step;
  Raised();
}

}  // namespace tavu::map
