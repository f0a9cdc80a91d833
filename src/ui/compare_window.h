#pragma once
// The window that shows a settings file compared with the controller: the file,
// a line that sums up the differences, a table of them (setting, in the file,
// in the controller; the map cells after the settings), a chart of both maps,
// and the buttons to load the file or close. It draws the model's
// CompareWindowControls, is shown while Porownaj_form.visible holds, and is
// modal to the main window, so nothing changes under the comparison while it
// is on view; the link goes on polling behind it.
#include <QAbstractTableModel>
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "core/tool.h"

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QTableView;
class QValueAxis;

namespace tavu::ui {

class CompareTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CompareTableModel(Tool& tool, QObject* parent = nullptr) : QAbstractTableModel(parent), tool_(tool) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Takes the model's rows and headers when they changed.
  void update();

 private:
  Tool& tool_;
  std::vector<window::CompareRow> rows_;
  std::array<std::string, 3> columns_;
};

class CompareWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CompareWindow(Tool& tool, QWidget* parent = nullptr);
  // Copies the model into the widgets and shows or hides the window as it says.
  void refresh();

 signals:
  // A button ran a handler: the main window redraws.
  void acted();

 public slots:
  // Escape and the window's close button close the comparison.
  void reject() override;

 private:
  void drawChart();
  void handle(void (FileCompare::*handler)());

  Tool& tool_;
  QLabel* file_;
  QLabel* summary_;
  QLabel* scope_;
  CompareTableModel* model_;
  QTableView* table_;
  QChartView* chart_;
  std::array<QLineSeries*, 2> series_{};
  QValueAxis* bottom_;
  QValueAxis* left_;
  QPushButton* load_;
  QPushButton* close_;
  std::array<std::vector<window::ChartPoint>, 2> drawn_;  // the points the series hold
};

}  // namespace tavu::ui
