#pragma once
// The log viewer's window: a row of buttons (open, the whole recording, zoom to
// the selection, choose the values, show the cursor's moment in the replay,
// export to a spreadsheet or a picture), the stacked plots, and a table of
// every plotted value at the cursor with the selection's minimum, maximum and
// mean. Every button has its key; the table and the plots' description carry
// the values to assistive technology.
#include <QWidget>

#include "core/tool.h"

class QAction;
class QKeySequence;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavu::ui {

class DriveMapWindow;
class PlotStack;

// The key of a button, as an action of its window that the button triggers and
// whose enabled state it shows. A button's own shortcut would not do: setting
// its text replaces it with the text's mnemonic.
QAction* AddKeyAction(QWidget* window, QPushButton* button, const QKeySequence& key);

// The table of values under a stack of plots, filled from its view.
void FillValueTable(QTableWidget* table, const viewer::PlotView& view, const LanguageTable& texts);
// A dialog that puts each value in a plot, or in none; each change applies at once through `apply`.
void ChoosePlots(QWidget* parent, const viewer::PlotView& view, const LanguageTable& texts,
                 const std::function<void(const std::vector<std::vector<std::string>>&)>& apply);

class LogViewerWindow : public QWidget {
  Q_OBJECT
 public:
  explicit LogViewerWindow(Tool& tool, QWidget* parent = nullptr);

  // Opens a recording and shows the window.
  bool open(const std::string& path);
  // Asks for a recording and shows the window.
  void chooseAndOpen();
  // Texts and values again (a language change, a recording opened).
  void refresh();
  // The map view again, when it is shown (the link or the map changed).
  void refreshMap();

  PlotStack* plots() const { return plots_; }
  // The map view of the recording, shown by its button; null until then.
  DriveMapWindow* mapWindow() const { return mapWindow_; }

 signals:
  // A user action ran a handler of the tool; the main window redraws.
  void acted();

 private:
  void exportSpreadsheet(bool selectionOnly);
  void savePicture();
  void showValues();
  void showMap();

  Tool& tool_;
  PlotStack* plots_;
  QTableWidget* table_;
  QLabel* status_;
  QPushButton* open_;
  QPushButton* whole_;
  QPushButton* zoomSpan_;
  QPushButton* choose_;
  QPushButton* replay_;
  QPushButton* exportAll_;
  QPushButton* exportSpan_;
  QPushButton* picture_;
  QPushButton* map_;
  QAction* openKey_;
  QAction* chooseKey_;
  QAction* replayKey_;
  QAction* exportAllKey_;
  QAction* exportSpanKey_;
  QAction* pictureKey_;
  QAction* mapKey_;
  DriveMapWindow* mapWindow_ = nullptr;
  std::string language_;  // the title the texts were last drawn in
};

}  // namespace tavu::ui
