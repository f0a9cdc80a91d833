#pragma once
// The main window: draws the window model and forwards the user's events to the
// tool's handlers. It decides nothing itself: after every handler, and after
// every serial or timer event, refresh() copies the model into the widgets.
#include <QMainWindow>
#include <QSet>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/tool.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QShortcut;
class QTabWidget;
class QTranslator;

namespace tavu::ui {

class CompareWindow;
class HeaderPanel;
class LiveChartsWindow;
class LogViewerWindow;
class ReplayWindow;
class TabPage;
class TraceWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kInitialWidth = 795;
  static constexpr int kInitialHeight = 590;

  explicit MainWindow(Tool& tool, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Copies the whole model into the widgets. A handler that runs while the
  // widgets are being written (a focus change the redraw caused) gets its
  // redraw once this one is done.
  void refresh();
  // The log viewer's window, made when first asked for; with a path, that recording opened in it.
  LogViewerWindow* openViewer(const std::string& path = {});
  // The live charts' window, made when first asked for, shown.
  LiveChartsWindow* openLiveCharts();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildTabs();
  void buildStatusBar();
  void rebuildPortMenu();
  // `allPages` false (the link's and the adaptation timer's events, many a
  // second): only the page in view is drawn while the window is shown, the
  // others when they come into view.
  void redraw(bool allPages);
  void refreshOnce(bool allPages);
  // The menus and the tabs, on every user action (a click can check an item
  // before the model says so) and otherwise only when their part of the model
  // changed since they were last drawn.
  void refreshMenus(bool always);
  void refreshTabs(bool always);
  void refreshReplay();
  // Qt's own texts (the standard buttons, the file dialogs, the print preview)
  // in the window's language, where the system has them.
  void followLanguage();
  // Moves the keyboard focus where the core asked for it.
  void applyFocus();
  // "Raport serwisowy…": the form, then the print preview.
  void makeReport();
  // Runs a handler of the tool, then redraws.
  void handle(const std::function<void()>& handler);

  Tool& tool_;
  bool refreshing_ = false;    // set while refresh() writes to the widgets
  bool refreshAgain_ = false;  // a handler ran during the redraw
  bool allPagesAgain_ = false; // ... and asked for every page

  QMenu* fileMenu_ = nullptr;
  TraceWindow* traceWindow_ = nullptr;  // the protocol trace, made when first opened
  CompareWindow* compareWindow_ = nullptr;  // a file compared with the controller, made when first shown
  LiveChartsWindow* liveChartsWindow_ = nullptr;  // the dashboard's values as plots, made when first opened
  LogViewerWindow* viewerWindow_ = nullptr;  // a recording read as plots, made when first opened
  ReplayWindow* replayWindow_ = nullptr;  // the replay's controls, made when a recording first opens
  QLabel* recordingPanel_ = nullptr;      // "Nagrywanie 01:23" while a recording runs
  QLabel* replayPanel_ = nullptr;     // "Odtwarzanie" and the file replayed
  QLabel* reconnectPanel_ = nullptr;      // waiting for the port, while a reconnect watches for it
  QLabel* connectingPanel_ = nullptr;     // greeting the controller, with the attempt
  QShortcut* cancelConnect_ = nullptr;    // Escape while the controller is greeted
  QMenu* portMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QTranslator* qtTexts_ = nullptr;  // installed while it holds the window's language
  std::string qtLanguage_;          // the language item Qt's texts were last chosen for
  std::vector<std::string> portMenuNames_;  // the model's items the port menu was built from
  std::array<window::Menu, 3> drawnMenus_;  // the model's menus as last drawn
  window::TabControl drawnTabs_;            // and its tabs

  QFrame* panel1Gora_ = nullptr;
  HeaderPanel* header_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::vector<TabPage*> pages_;
  QSet<TabPage*> stalePages_;  // pages out of view that have not been drawn since the model changed
  std::array<QLabel*, 2> statusPanels_{};
};

}  // namespace tavu::ui
