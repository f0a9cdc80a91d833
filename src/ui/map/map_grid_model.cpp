/*
 * Presents the window model's MapGrid as a flat Qt table, shifting every table index up by one so
 * table row and column 0 read grid row and column 1. Colours, tooltips and accessible texts come
 * straight from the grid on each query. refresh compares the grid's revision with the one last
 * seen and, on a change, reports every cell and both headers as changed.
 */
#include "ui/map/map_grid_model.h"

#include "ui/qt_convert.h"

namespace tavu::ui {

MapGridModel::MapGridModel(const window::MapGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), revision_(grid.revision()) {}

int MapGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, which has no children; the table starts at grid row 1.
  return parent.isValid() ? 0 : window::MapGrid::kRows - 1;
}

int MapGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : window::MapGrid::kColumns - 1;
}

QVariant MapGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Table cell (0, 0) is grid column 1, row 1.
  const int column = index.column() + 1, row = index.row() + 1;
  switch (role) {
    case Qt::BackgroundRole:
      return ToQColor(grid_.color(column, row));
    case Qt::ToolTipRole: {
      const std::string& hint = grid_.cellHint(column, row);
      // A cell with an empty hint shows the grid's own hint.
      return ToQString(hint.empty() ? grid_.hint : hint);
    }
    case Qt::AccessibleTextRole: {  // a marked cell reads its time and multiplier
      const std::string& hint = grid_.cellHint(column, row);
      return hint.empty() ? QVariant() : QVariant(ToQString(hint));
    }
    case Qt::AccessibleDescriptionRole:
      return ToQString(grid_.hint);
    default:
      return {};
  }
}

QVariant MapGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal)  // a column is an injection time
    return ToQString(grid_.columnTitle(section + 1) + " [ms]");
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return ToQString(orientation == Qt::Horizontal ? grid_.columnTitle(section + 1) : grid_.rowTitle(section + 1));
}

void MapGridModel::refresh() {
  // An unchanged revision emits nothing.
  if (grid_.revision() == revision_) return;
  revision_ = grid_.revision();
  // A revision only says that something changed, not where, so the whole table and both headers
  // are reported.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

}  // namespace tavu::ui
