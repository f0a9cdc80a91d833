#include "core/map/map_editors.h"

#include <algorithm>
#include <cmath>

#include "core/link/link_engine.h"

namespace tavu {
namespace {

using map::kCells;
using map::kPaintBoxWidth;

// A click left of this x never sets or moves a marker, except the first one.
constexpr int kMarkerMinimum = 26;
// A single marker left of kLeftRampX raises a ramp from the left end, right of
// kRightRampX one from the right end; between them the spin button is idle.
constexpr int kLeftRampX = 70;
constexpr int kRightRampX = 320;
// PaintBox1's pixels per unzoomed pixel while Chart1 shows 1.0 .. 12.75 ms.
constexpr double kZoomedPixels = 2.076;
constexpr double kZoomedBelow = 20;
constexpr double kMarkerTop = 3.0;
constexpr double kFullRange = 25.5;
constexpr double kHalfRange = 12.75;
// The grid's zoomed size: the dragged range fills about 680 x 180 pixels.
constexpr double kZoomWidth = 680;
constexpr double kZoomHeight = 180;
constexpr int kMinimumDrag = 4;
constexpr int kGridRows = 256;
constexpr int kMaxValue = 255;

int Round(double value) { return static_cast<int>(platform::RoundHalfEven(value)); }
int ToByte(int value) { return std::clamp(value, 0, kMaxValue); }
// The map cell of a marker, bounded to the map.
int MarkerCell(int x) { return std::clamp(Round(x * 246.0 / kPaintBoxWidth) + 2, 1, kCells); }

const Bytes kGasButton{0x2A, 0x02};
const Bytes kPetrolButton{0x2A, 0x01};
const Bytes kUnlockPetrolMap{0x29, 0x00};
const Bytes kLockPetrolMap{0x29, 0x01};
constexpr int kSettingAttempts = 5;

}  // namespace

MapEditors::MapEditors(window::WindowModel& model, map::MapState& state, map::MapRenderer& renderer, LinkEngine& link,
                       const LearnedTables& learned, platform::Dialogs& dialogs, const LanguageTable& texts,
                       map::MapHistory& history)
    : model_(model),
      state_(state),
      renderer_(renderer),
      link_(link),
      learned_(learned),
      dialogs_(dialogs),
      texts_(texts),
      history_(history),
      points_(model, state, link, history) {}

// An edit shows only when it can be written: with no link, or while an
// adaptation holds the line, the map stays as the controller holds it.
bool MapEditors::MapWritable() const { return link_.IsConnected() && !link_.LineHeld(); }

bool MapEditors::Queue(const Bytes& command) {
  link_.CommandAttempts = kSettingAttempts;
  return link_.QueueCommand(command);
}

// ---- Typ 1: the region editor ----

void MapEditors::ClearMarkers() {
  state_.markers = {};
  model_.Chart1.series[1].clear();
  model_.Chart1.series[2].clear();
  renderer_.RenderMap("E");
  model_.Panel4.color = colors::kButtonFace;
  model_.Panel4.height = window::kPanel4Low;
}

void MapEditors::PaintBox1MouseDown(int x, const MouseState& mouse) {
  const double axisMaximum = model_.Chart1.bottomMaximum;
  // Markers are kept on the unzoomed scale of the box.
  const int c = axisMaximum >= kZoomedBelow ? x : static_cast<int>(std::trunc(x / kZoomedPixels)) - 1;
  const double tx = (axisMaximum - 0.9) * x / kPaintBoxWidth + 1.0;

  if (mouse.onlyRight()) {
    ClearMarkers();
    return;
  }
  model_.Panel4.height = window::kPanel4High;

  auto& m = state_.markers;
  std::size_t line = 0;  // the series of the marker that moved
  if (c >= kMarkerMinimum && c < m.RegionFrom) {
    m.RegionFrom = c;
    line = 1;
  } else if (!m.fromSet()) {
    m.RegionFrom = c;
    line = 1;
  } else if (c >= kMarkerMinimum && c < m.RegionTo) {
    m.RegionFrom = c;
    line = 1;
  } else if (c >= kMarkerMinimum && c > m.RegionFrom) {
    m.RegionTo = c;
    line = 2;
  } else {
    return;
  }
  auto& series = model_.Chart1.series[line];
  series.clear();
  series.add(tx, 0.0, colors::kYellow);
  series.add(tx, kMarkerTop, colors::kYellow);
  renderer_.RenderMap("E");
}

void MapEditors::PaintBox1MouseUp() {
  const auto& m = state_.markers;
  const bool single = m.fromSet() && !m.toSet();
  model_.AbSpinButton1.enabled =
      !m.fromSet() || m.toSet() || (single && (m.RegionFrom > kRightRampX || m.RegionFrom < kLeftRampX));
}

void MapEditors::Button3Click() { ClearMarkers(); }

void MapEditors::AbSpinButton1Released() {
  if (!stepUnwritten_) return;
  stepUnwritten_ = false;
  if (MapWritable()) {
    WriteMap();
  } else {
    RestoreWrittenMap();
  }
}

void MapEditors::Ed_chart2KeyUp() {
  if (!points_.Unwritten()) return;
  if (MapWritable()) {
    points_.Ed_chart2KeyUp();
  } else {
    points_.Discard();
    RestoreWrittenMap();
  }
}

void MapEditors::WriteMap() {
  map::SendMap(link_, state_.CorrectionMap);
  history_.Written(state_.CorrectionMap);
  map::ShowMapHistory(model_, history_);
}

void MapEditors::RestoreWrittenMap() {
  const Bytes& image = link_.SettingsImage;
  if (image.size() < map::kImageOffset + kCells) return;
  const auto first = image.begin() + static_cast<std::ptrdiff_t>(map::kImageOffset);
  renderer_.LoadMapFromImage(Bytes(first, first + kCells));
}

// One step up or down of the marked region: the whole map with no marker, a
// triangular bump between two markers, a ramp from the nearer end with one.
// No cell leaves 0..255: a step that would stops the cell at the bound.
void MapEditors::Step(int s, bool held) {
  if (!MapWritable()) return;
  auto& map = state_.CorrectionMap;
  const auto& m = state_.markers;
  auto v = [&map](int n) -> std::int32_t& { return map.value(n); };

  if (!m.fromSet()) {
    for (int n = 1; n <= kCells; ++n) v(n) = ToByte(v(n) + s);
  } else if (m.toSet()) {
    const int a = MarkerCell(m.RegionFrom), b = MarkerCell(m.RegionTo);
    const int mid = Round((a + b) / 2.0);
    const int d1 = v(a), d2 = v(b);
    v(mid) = ToByte(v(mid) + s);
    const int e = v(mid);
    for (int n = a + 1; n <= mid - 1; ++n) v(n) = Round(static_cast<double>(e - d1) / (mid - a) * (n - a)) + v(a);
    // The right flank is divided by the width of the left one, a - mid.
    for (int n = mid + 1; n <= b - 1; ++n) v(n) = v(b) - Round(static_cast<double>(e - d2) / (a - mid) * (b - n));
  } else if (m.RegionFrom < kLeftRampX) {
    const int i = MarkerCell(m.RegionFrom);
    const int d = v(i);
    v(1) = ToByte(v(1) + s);
    const int e = v(1);
    for (int n = 2; n <= i - 1; ++n) v(n) = Round(static_cast<double>((e - d) * (i - n)) / (i - 1)) + d;
  } else if (m.RegionFrom > kRightRampX) {
    const int i = MarkerCell(m.RegionFrom);
    const int d = v(i);
    v(kCells) = ToByte(v(kCells) + s);
    const int e = v(kCells);
    for (int n = i; n <= kCells - 1; ++n) v(n) = Round(static_cast<double>((e - d) * (n - i)) / (kCells - i)) + d;
  }
  renderer_.RenderMap("E");
  stepUnwritten_ = held;
  if (!held) WriteMap();
}

// ---- Typ 2: the grid editor ----

void MapEditors::MAPGridMouseUp(const MouseState& mouse) {
  auto& grid = model_.MAPGrid;
  if (!mouse.left || mouse.right || grid.zoomed()) return;
  const window::GridRect range = grid.selection;
  if (range.right - range.left < kMinimumDrag || range.bottom - range.top < kMinimumDrag) {
    grid.selection = {};
    return;
  }
  grid.setCellSize(Round(kZoomWidth / (range.right - range.left + 1)), Round(kZoomHeight / (range.bottom - range.top + 1)));
  grid.scrollTo(range.top, range.left);
  grid.selection = {};
  grid.drawSelection = false;
  model_.lupa_button.visible = true;
}

void MapEditors::lupa_button2Click() {
  auto& grid = model_.MAPGrid;
  grid.setCellSize(window::MapGrid::kOverviewColumnWidth, window::MapGrid::kOverviewRowHeight);
  grid.drawSelection = true;
  model_.lupa_button.visible = false;
}

void MapEditors::MAPGridSelectCell(int column, int row) {
  if (row == kGridRows || !model_.MAPGrid.zoomed()) return;
  if (column < 1 || column > kCells || row < 1 || row > kGridRows || !MapWritable()) return;
  state_.CorrectionMap.value(column) = kGridRows - row;
  renderer_.RenderGridColumn(column);  // the charts follow when the sub-tab is left
  map::SendMap(link_, state_.CorrectionMap);
  history_.Written(state_.CorrectionMap);
  map::ShowMapHistory(model_, history_);
}

// ---- Shared ----

void MapEditors::Cofnij_mapeClick() {
  if (!history_.CanUndo() || link_.LinkState().empty()) return;
  state_.CorrectionMap = history_.Undo();
  map::SendMap(link_, state_.CorrectionMap);
  renderer_.RenderMap("");
  map::ShowMapHistory(model_, history_);
}

void MapEditors::Ponow_mapeClick() {
  if (!history_.CanRedo() || link_.LinkState().empty()) return;
  state_.CorrectionMap = history_.Redo();
  map::SendMap(link_, state_.CorrectionMap);
  renderer_.RenderMap("");
  map::ShowMapHistory(model_, history_);
}

// ---- The map proposed from a drive ----

void MapEditors::LiveFrameSeen(const LiveValues& values) {
  learnedMaps_.Observe(map::SampleOf(values), learned_.LastSweepIndex, state_.CorrectionMap);
}

void MapEditors::ProposeFromDrive() {
  if (!MapWritable()) {
    dialogs_.showMessage(texts_.Text(lang_row::kProposalNeedsLink), platform::Severity::Warning);
    return;
  }
  const map::Proposal p = map::ProposeFromCurves(state_.CorrectionMap, learned_.LearnedPetrolTable,
                                                 learned_.LearnedGasTable, learnedMaps_.Maps(state_.CorrectionMap));
  if (!p.ok() || p.changed == 0) {
    DropProposal();
    dialogs_.showMessage(texts_.Text(p.ok() ? lang_row::kProposalNothingToChange : map::RefusalRow(p.refusal)),
                         p.ok() ? platform::Severity::Information : platform::Severity::Warning);
    return;
  }
  state_.proposal = map::ShownProposal{p.current, p.proposed, p.changed};
  ShowProposalCount();
  renderer_.RenderMap("E");
}

void MapEditors::ShowProposalCount() {
  if (!state_.proposal) return;
  model_.Propozycja_label.caption =
      FillPlaceholders(texts_.Text(lang_row::kProposalChanged), {std::to_string(state_.proposal->changed)});
}

bool MapEditors::ApplyProposal(const map::Proposal& proposal) {
  if (!proposal.ok() || !MapWritable()) return false;
  // Only the cells the proposal changes: a cell edited since it was made keeps
  // the fitter's value unless the proposal moves it.
  map::TCorrectionMap next = state_.CorrectionMap;
  for (int n = 1; n <= kCells; ++n)
    if (proposal.proposed.value(n) != proposal.current.value(n)) next.value(n) = ToByte(proposal.proposed.value(n));
  state_.proposal.reset();
  if (next == state_.CorrectionMap) {
    renderer_.RenderMap("E");
    return false;
  }
  // The map shown changes only with its write queued.
  if (!map::SendMap(link_, next)) {
    renderer_.RenderMap("E");
    return false;
  }
  state_.CorrectionMap = next;
  renderer_.RenderMap("");
  history_.Written(state_.CorrectionMap);
  map::ShowMapHistory(model_, history_);
  return true;
}

void MapEditors::Zastosuj_buttonClick() {
  if (!state_.proposal) return;
  map::Proposal p;
  p.current = state_.proposal->current;
  p.proposed = state_.proposal->proposed;
  p.changed = state_.proposal->changed;
  ApplyProposal(p);
}

void MapEditors::DropProposal() {
  if (!state_.proposal) return;
  state_.proposal.reset();
  renderer_.RenderMap("E");
}

void MapEditors::zoomClick(const std::string& panel) {
  const bool second = panel == "zoom_S";
  window::Chart& chart = second ? model_.Chart2 : model_.Chart1;
  window::ZoomPanel& zoom = second ? model_.zoom_S : model_.zoom;
  if (chart.bottomMaximum == kFullRange) {
    chart.bottomMaximum = kHalfRange;
    zoom.caption = window::kZoomInCaption;
  } else if (chart.bottomMaximum == kHalfRange) {
    chart.bottomMaximum = kFullRange;
    zoom.caption = window::kZoomOutCaption;
  }
}

void MapEditors::zoomMouseMove(const std::string& panel) { (panel == "zoom_S" ? model_.zoom_S : model_.zoom).bold = true; }

void MapEditors::Chart1MouseMove(const std::string& chart) {
  (chart == "Chart2" ? model_.zoom_S : model_.zoom).bold = false;
}

void MapEditors::BitBtn1Click() { Queue(kGasButton); }
void MapEditors::BitBtn2Click() { Queue(kPetrolButton); }

// What locking (or unlocking) the petrol map does, then the question.
std::string MapEditors::LockQuestion(bool lock) const {
  return texts_.Text(lock ? lang_row::kLockMapMeaning : lang_row::kUnlockMapMeaning) + "\n\n" +
         texts_.Text(lock ? lang_row::kLockMapQuestion : lang_row::kUnlockMapQuestion);
}

// The petrol-map lock is asked about only while a controller can be told.
void MapEditors::TabSheet4Show() {
  auto& locked = model_.wykres_CheckBox;
  if (!locked.checked || !link_.IsConnected() || !dialogs_.ask(LockQuestion(false))) return;
  if (Queue(kUnlockPetrolMap)) locked.checked = false;
}

void MapEditors::TabSheet4Hide() {
  auto& locked = model_.wykres_CheckBox;
  if (learned_.CurveReadyWord != kCurveReady || locked.checked || !link_.IsConnected()) return;
  if (!dialogs_.ask(LockQuestion(true))) return;
  if (Queue(kLockPetrolMap)) locked.checked = true;
}

void MapEditors::TypSExit() {
  lupa_button2Click();
  renderer_.RenderMap("");
}

}  // namespace tavu
