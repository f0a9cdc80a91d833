#pragma once
// The protocol trace window: every frame in and out while it is open, with a
// filter, a save to text and a clear. Opening it attaches the tool's trace to
// the link; closing it detaches the trace, so a closed window costs the link
// nothing but a pointer test. Names are made only for the rows drawn.
#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/tool.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tavu::ui {

class TraceTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TraceTableModel(Tool& tool, QObject* parent = nullptr) : QAbstractTableModel(parent), tool_(tool) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Takes the frames seen since the last update and the filter now typed.
  void update(const std::string& filter);
  // The frame shown on a row.
  std::size_t frameAt(int row) const;

 private:
  Tool& tool_;
  std::string filter_;
  std::uint64_t total_ = 0;
  std::size_t size_ = 0;
  std::vector<std::size_t> rows_;  // with a filter: the frames it shows
};

class TraceWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TraceWindow(Tool& tool, QWidget* parent = nullptr);
  // Copies the captions from the model and shows the frames seen since.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Tool& tool_;
  TraceTableModel* model_;
  QTableView* table_;
  QLineEdit* filter_;
  QPushButton* save_;
  QPushButton* clear_;
  std::array<std::string, 5> columns_;  // the headers shown
  std::array<int, 4> minimumWidth_{};   // of the first four columns, for their contents
};

}  // namespace tavu::ui
