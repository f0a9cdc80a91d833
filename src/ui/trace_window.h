#pragma once
// The protocol trace window: every frame in and out and everything that went
// wrong on the link while the trace is switched on, with a filter, a save to
// text and a clear. The trace records from the moment its switch is checked
// until it is unchecked, whatever the window does: hidden or minimised it goes
// on recording, and a closed trace costs the link only a pointer test. New
// entries are appended as rows (a selected row stays selected); names are made
// only for the rows drawn.
#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "core/tool.h"

class QCheckBox;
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
  // Appends the entries added since the last update that the filter shows and
  // removes those the trace has let go; a new filter lists the rows afresh.
  void update(const std::string& filter);
  // The trace's index of the entry shown on a row.
  std::size_t entryAt(int row) const;

 private:
  Tool& tool_;
  std::string filter_;
  std::uint64_t seen_ = 0;             // entries of the trace looked at so far
  std::deque<std::uint64_t> rows_;     // the sequence numbers of the entries shown
};

class TraceWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TraceWindow(Tool& tool, QWidget* parent = nullptr);
  // Copies the captions from the model and shows the entries added since.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Tool& tool_;
  TraceTableModel* model_;
  QTableView* table_;
  QCheckBox* record_;
  QLineEdit* filter_;
  QPushButton* save_;
  QPushButton* clear_;
  std::array<std::string, 5> columns_;  // the headers shown
  std::array<int, 4> minimumWidth_{};   // of the first four columns, for their contents
};

}  // namespace tavu::ui
