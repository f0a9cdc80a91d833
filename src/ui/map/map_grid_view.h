#pragma once
// MAPGrid on a QTableView: 246 x 256 cells of the grid's colours and hints,
// the grid's titles in the headers, cell sizes and scroll position from the
// window model. In overview every cell is 2 x 1 pixels and has no grid lines.
#include <QTableView>
#include <cstdint>

#include "core/map/map_editors.h"
#include "core/window/map_grid.h"

namespace tavu::ui {

class MapGridModel;

class MapGridView : public QTableView {
  Q_OBJECT
 public:
  explicit MapGridView(const window::MapGrid& grid, QWidget* parent = nullptr);

  // Shows the grid's changes since the last call.
  void draw();
  MapGridModel* gridModel() const { return model_; }

 signals:
  // The user changed the selected range.
  void selectionMoved(tavu::window::GridRect range);
  // The user selected a cell (grid column and row, from 1): a press of the left
  // button alone on it, the release of an arrow key that moved onto it (a
  // held key moves on at every repeat and selects only where it is let go),
  // or Enter on it. A drag, or a press or arrow with Shift or Ctrl, only
  // extends or changes the selected range.
  void cellSelected(int column, int row);
  void released(tavu::MouseState state);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void updateGeometries() override;

 private:
  window::GridRect selectedRange() const;
  void applySelection();
  void applyScroll();
  // Selects the current cell for the arrow key that moved onto it, once.
  void selectMovedOnto();

  const window::MapGrid& grid_;
  MapGridModel* model_;
  bool applying_ = false;  // set while the view follows the model
  std::uint64_t scrolls_ = 0;
  bool scrollPending_ = true;
  int arrowHeld_ = 0;  // the arrow key that moved the current cell, until its release
};

}  // namespace tavu::ui
