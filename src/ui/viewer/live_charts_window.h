#pragma once
// The live charts' window: the span shown (the last 1, 5 or 15 minutes), pause
// and resume, the choice of values, the stacked plots and the table of values
// at the cursor, as in the log viewer. A zoom, a pan or a selection on the
// plots pauses it, so what the fitter is looking at stays put. While shown it
// is drawn again as rows come, at most twice a second of recording time.
#include <QWidget>

#include "core/tool.h"

class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace tavu::ui {

class PlotStack;

class LiveChartsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit LiveChartsWindow(Tool& tool, QWidget* parent = nullptr);
  // Texts (a language change) and the newest rows.
  void refresh();
  // After a live frame: draws the new rows when it is time to.
  void follow();

  PlotStack* plots() const { return plots_; }

 private:
  void showValues();

  Tool& tool_;
  QComboBox* span_;
  QPushButton* pause_;
  QAction* pauseKey_;
  QPushButton* choose_;
  PlotStack* plots_;
  QTableWidget* table_;
  std::uint64_t drawnRows_ = 0;
  std::int64_t drawnAt_ = 0;  // the newest row's time at the last drawing
};

}  // namespace tavu::ui
