#pragma once
// "Typ 3", the point editor on Chart2. The user sets nodes on the map curve
// with the right button, selects a node or the whole curve with the left one,
// and then uses the keys: Up and Down raise or lower the selection by 0.01,
// Left and Right slide the selected node along the curve, Delete removes it.
// Raising a node reshapes the curve linearly between the node and its
// neighbours; raising the whole curve shifts every cell.
//
// The editor works on the chart's own data: series 0 of Chart2 holds the curve
// as fractions (246 points in cell order), series 1 the node list (at most ten,
// in ascending time), series 2 the red mark of the selected node. The map is
// derived from the curve after each change and written at once; a raise by a
// key held down (auto-repeat) moves the curve at every repeat and is written
// once, when the key is released. Without a link (or while the adaptation
// holds the line) the keys that write change nothing.
#include "core/map/correction_map.h"
#include "core/map/map_history.h"
#include "core/map/mouse_state.h"
#include "core/window/window_model.h"

namespace tavu::map {

class PointEditor {
 public:
  static constexpr std::size_t kMaxNodes = 10;

  PointEditor(window::WindowModel& model, MapState& state, LinkEngine& link, MapHistory& history);

  // x in Chart2's own pixels (plot 42..699).
  void Chart2MouseDown(int x, const MouseState& state);
  void Chart2ClickSeries(int series, int x, const MouseState& state);
  void Chart2Click();
  // `held`: the key's release will follow (Ed_chart2KeyUp); a raise then waits
  // for it to be written.
  void Ed_chart2KeyDown(int key, bool held = false);
  // The key is released (or the box lost the focus): a raise not yet written is.
  void Ed_chart2KeyUp();
  // A raise waits for the key's release to be written.
  bool Unwritten() const { return unwritten_; }
  // The raise waiting is dropped (the link went while the key was down).
  void Discard() { unwritten_ = false; }

  // The index of the node at time t (compared in tenths of a ms), the last one
  // if several; -1 if none.
  int FindNodeAtTime(double t) const;
  // The first node at t, failing that the first one 0.1 ms away; -1 if none.
  int FindNodeNear(double t) const;
  // Rounds the curve into the map and writes it; nothing without a link.
  void CurveToMap();

 private:
  std::vector<window::ChartPoint>& curve();
  std::vector<window::ChartPoint>& nodes();
  void ClearMark();
  void MarkSelected();
  void DeleteKey();
  void SlideNode(int step);
  void RaiseNode(double step);
  void RaiseCurve(double step);
  bool Writable() const;
  // After a raise: written now, or at the key's release while it is held.
  void Raised();

  window::WindowModel& model_;
  MapState& state_;
  LinkEngine& link_;
  MapHistory& history_;
  bool held_ = false;       // the key being handled is held down
  bool unwritten_ = false;  // a raise waits for the key's release
};

}  // namespace tavu::map
