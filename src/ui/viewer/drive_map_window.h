#pragma once
// The log viewer's map view: the table of the drive by map cell, the scatter of
// the petrol time over the manifold pressure (petrol and gas in two colours),
// the button that lays a second recording over the first and "Zastosuj", which
// writes the proposal while a controller is connected and otherwise says why it
// cannot. It draws the core's DriveMap and forwards the clicks.
#include <QWidget>

#include <cstdint>

#include "core/tool.h"

class QChartView;
class QLabel;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

namespace tavu::ui {

class DriveMapWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DriveMapWindow(Tool& tool, QWidget* parent = nullptr);

  // Texts and values again: a language change, a recording opened, the link or the map changed.
  void refresh();

 signals:
  // A user action ran a handler of the tool; the main window redraws.
  void acted();

 private:
  void showTable();
  void showScatter();

  Tool& tool_;
  QPushButton* add_;
  QPushButton* apply_;
  QLabel* status_;
  QTableWidget* table_;
  QChartView* chart_;
  QValueAxis* pressureAxis_;
  QValueAxis* timeAxis_;
  QScatterSeries* petrol_;
  QScatterSeries* gas_;
  std::uint64_t shown_ = 0;  // the revision of the view drawn
  bool drawn_ = false;
};

}  // namespace tavu::ui
