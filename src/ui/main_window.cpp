#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <memory>

#include "ui/bindings.h"
#include "ui/compare_window.h"
#include "ui/header_panel.h"
#include "ui/qt_convert.h"
#include "ui/replay_window.h"
#include "ui/report/report_document.h"
#include "ui/report/report_form.h"
#include "ui/tabs/adaptation_tab.h"
#include "ui/tabs/diagnostics_tab.h"
#include "ui/tabs/error_tab.h"
#include "ui/tabs/flag_icon.h"
#include "ui/tabs/gas_tab.h"
#include "ui/tabs/help_tab.h"
#include "ui/tabs/info_tab.h"
#include "ui/tabs/map_tab.h"
#include "ui/tabs/petrol_tab.h"
#include "ui/tabs/scope_tab.h"
#include "ui/tabs/service_tab.h"
#include "ui/tabs/switch_tab.h"
#include "ui/trace_window.h"
#include "ui/viewer/live_charts_window.h"
#include "ui/viewer/log_viewer_window.h"

namespace tavu::ui {
namespace {

void Show(QAction* action, const window::MenuItem& item) {
  const QString text = ToQString(item.caption);
  if (action->text() != text) action->setText(text);
  if (action->isVisible() != item.visible) action->setVisible(item.visible);
  if (action->isEnabled() != item.enabled) action->setEnabled(item.enabled);
  if (action->isChecked() != item.checked) action->setChecked(item.checked);
}

// The page of each tab, by the tab's window name.
TabPage* MakePage(const std::string& tab, Tool& tool) {
  static const std::map<std::string, TabPage* (*)(Tool&)> kPages{
      {"TabSheet1", [](Tool& t) -> TabPage* { return new PetrolTab(t); }},
      {"TabSheet2", [](Tool& t) -> TabPage* { return new GasTab(t); }},
      {"TabSheet3", [](Tool& t) -> TabPage* { return new AdaptationTab(t); }},
      {"TabSheet4", [](Tool& t) -> TabPage* { return new MapTab(t); }},
      {"TabSheet5", [](Tool& t) -> TabPage* { return new ErrorTab(t); }},
      {"TabSheet7", [](Tool& t) -> TabPage* { return new ScopeTab(t); }},
      {"TabSheet8", [](Tool& t) -> TabPage* { return new DiagnosticsTab(t); }},
      {"TabSheet9", [](Tool& t) -> TabPage* { return new SwitchTab(t); }},
      {"TabSheet10", [](Tool& t) -> TabPage* { return new ServiceTab(t); }},
      {"TabSheet11", [](Tool& t) -> TabPage* { return new HelpTab(t); }},
      {"TabSheet12", [](Tool& t) -> TabPage* { return new InfoTab(t); }},
  };
  const auto it = kPages.find(tab);
  return it == kPages.end() ? nullptr : it->second(tool);
}

// The tab control. QTabWidget shows a page whenever its bar's current tab
// changes, whatever changed it: a click, Ctrl+Tab, Ctrl+PgDown, a mnemonic, an
// accessible press. That connection is replaced here by one that asks first:
// while the window is locked to its page the bar goes back at once and no page
// is hidden or shown, so no page's show or hide handler runs.
class PageTabs : public QTabWidget {
 public:
  PageTabs(std::function<bool()> pageChangeAllowed, QWidget* parent)
      : QTabWidget(parent), allowed_(std::move(pageChangeAllowed)), stack_(findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    disconnect(tabBar(), &QTabBar::currentChanged, this, nullptr);
    connect(tabBar(), &QTabBar::currentChanged, this, &PageTabs::follow);
  }

 private:
  void follow(int index) {
    if (index != stack_->currentIndex() && !allowed_()) {
      const QSignalBlocker quiet(tabBar());
      tabBar()->setCurrentIndex(stack_->currentIndex());
      return;
    }
    if (index >= 0 && index < stack_->count()) stack_->setCurrentIndex(index);
    emit currentChanged(index);
  }

  std::function<bool()> allowed_;
  QStackedWidget* stack_;
};

}  // namespace

MainWindow::MainWindow(Tool& tool, QWidget* parent) : QMainWindow(parent), tool_(tool) {
  Named(this, QStringLiteral("TTAVU"));
  resize(kInitialWidth, kInitialHeight);

  panel1Gora_ = Named(new QFrame(this), QStringLiteral("Panel1Gora"));
  panel1Gora_->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(panel1Gora_);
  column->setContentsMargins(4, 2, 4, 2);
  column->setSpacing(2);
  header_ = new HeaderPanel(tool_, panel1Gora_);
  connect(header_, &HeaderPanel::acted, this, &MainWindow::refresh);
  column->addWidget(header_);
  buildTabs();
  column->addWidget(tabs_, 1);
  setCentralWidget(panel1Gora_);

  buildMenus();
  buildStatusBar();
  // Escape cancels a greeting that the controller does not answer, as "Rozłącz" does.
  cancelConnect_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  cancelConnect_->setEnabled(false);
  connect(cancelConnect_, &QShortcut::activated, this, [this] { handle([&] { tool_.session().rozlacz1Click(); }); });

  tool_.setOnChanged([this] { redraw(false); });
  refresh();
}

MainWindow::~MainWindow() {
  // A value a control still holds for the fitter (a held key, a turn of the
  // wheel) is reported on losing the focus: while the window is whole.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  tool_.setOnChanged(nullptr);
}

void MainWindow::handle(const std::function<void()>& handler) {
  handler();
  refresh();
}

void MainWindow::buildMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  const auto& m = tool_.model();
  // F10 opens the menu bar's first menu, as in the desktop's other programs.
  auto* openMenus = new QAction(this);
  openMenus->setObjectName(QStringLiteral("F10"));
  openMenus->setShortcut(Qt::Key_F10);
  openMenus->setShortcutContext(Qt::WindowShortcut);
  addAction(openMenus);
  connect(openMenus, &QAction::triggered, this, [this] {
    for (QAction* menu : menuBar()->actions())
      if (menu->isVisible() && menu->isEnabled()) {
        menuBar()->setActiveAction(menu);
        return;
      }
  });

  fileMenu_ = menuBar()->addMenu(ToQString(m.Pliki1.caption));
  fileMenu_->setObjectName(ToQString(m.Pliki1.name));
  for (const auto& item : m.Pliki1.items) {
    QAction* action = fileMenu_->addAction(ToQString(item.caption));
    action->setObjectName(ToQString(item.name));
    if (item.name == "Exit1") connect(action, &QAction::triggered, this, &QWidget::close);
    if (item.name == "Odczyt1")
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.fileCompare().Odczyt1Click(); }); });
    if (item.name == "Zapis1")
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.dataFile().Zapis1Click(); }); });
    if (item.name == "Porownaj1")
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.fileCompare().Porownaj1Click(); }); });
    if (item.name == "Podglad1")
      connect(action, &QAction::triggered, this, [this] {
        tool_.Podglad1Click();
        if (!traceWindow_) traceWindow_ = new TraceWindow(tool_, this);
        traceWindow_->show();
        traceWindow_->raise();
        traceWindow_->activateWindow();
      });
    if (item.name == report::kMenuItem) connect(action, &QAction::triggered, this, &MainWindow::makeReport);
    if (item.name == "Reset1") {
      // The factory reset stands apart from the file items, a separator on either side.
      fileMenu_->insertSeparator(action);
      fileMenu_->addSeparator();
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.dataFile().Reset1Click(); }); });
    }
    if (item.name == "Nagrywanie1")
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.recorder().Nagrywanie1Click(); }); });
    if (item.name == "Odtwarzanie1")
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.replay().Odtwarzanie1Click(); }); });
    if (item.name == "Przegladaj1") connect(action, &QAction::triggered, this, [this] { openViewer(); });
    if (item.name == "Wykresy1") connect(action, &QAction::triggered, this, [this] { openLiveCharts(); });
  }

  portMenu_ = menuBar()->addMenu(ToQString(m.PortCOM.caption));
  portMenu_->setObjectName(ToQString(m.PortCOM.name));
  rebuildPortMenu();
  // The ports present now: an adapter plugged in after start appears.
  connect(portMenu_, &QMenu::aboutToShow, this, [this] { handle([&] { tool_.session().RefreshPortMenu(); }); });

  languageMenu_ = menuBar()->addMenu(ToQString(m.Jazyk.caption));
  languageMenu_->setObjectName(ToQString(m.Jazyk.name));
  languageGroup_ = new QActionGroup(this);
  // Optional, so that the model alone says which language is checked.
  languageGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const auto& item : m.Jazyk.items) {
    QAction* action = languageMenu_->addAction(FlagIcon(item.name), ToQString(item.caption));
    action->setObjectName(ToQString(item.name));
    action->setCheckable(true);
    languageGroup_->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, name = item.name] { handle([&] { tool_.languages().Check_jazyk(name); }); });
  }
}

LogViewerWindow* MainWindow::openViewer(const std::string& path) {
  if (!viewerWindow_) {
    viewerWindow_ = new LogViewerWindow(tool_, this);
    connect(viewerWindow_, &LogViewerWindow::acted, this, &MainWindow::refresh);
  }
  if (path.empty()) viewerWindow_->chooseAndOpen();
  else viewerWindow_->open(path);
  return viewerWindow_;
}

LiveChartsWindow* MainWindow::openLiveCharts() {
  if (!liveChartsWindow_) liveChartsWindow_ = new LiveChartsWindow(tool_, this);
  liveChartsWindow_->refresh();
  liveChartsWindow_->show();
  liveChartsWindow_->raise();
  liveChartsWindow_->activateWindow();
  return liveChartsWindow_;
}

void MainWindow::rebuildPortMenu() {
  const auto& items = tool_.model().PortCOM.items;
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.name);
  if (names == portMenuNames_) return;
  portMenuNames_ = names;

  // The old items go at once from the menu and from its children (a search by
  // name finds the new ones); they are deleted later, as one of them may be the
  // item whose click brought us here.
  for (QAction* action : portMenu_->actions()) {
    portMenu_->removeAction(action);
    action->setParent(nullptr);
    action->deleteLater();
  }
  for (const auto& item : items) {
    QAction* action = portMenu_->addAction(ToQString(item.caption));
    action->setObjectName(ToQString(item.name));
    const std::string name = item.name;
    if (name == "polacz") {
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.session().polaczClick(); }); });
    } else if (name == "rozlacz1") {
      connect(action, &QAction::triggered, this, [this] { handle([&] { tool_.session().rozlacz1Click(); }); });
    } else if (name == reconnect::kMenuItem) {
      portMenu_->insertSeparator(action);
      action->setCheckable(true);
      connect(action, &QAction::triggered, this,
              [this] { handle([&] { tool_.session().reconnect().Lacz_ponownie1Click(); }); });
    } else {
      action->setCheckable(true);
      connect(action, &QAction::triggered, this,
              [this, name] { handle([&] { tool_.session().zmien_port_COM(name); }); });
    }
  }
}

void MainWindow::buildTabs() {
  tabs_ = Named(new PageTabs([this] { return tool_.pageChangeAllowed(); }, panel1Gora_), QStringLiteral("tab_control"));
  tabs_->setDocumentMode(true);
  // Tabs that need more room than the window has widen the window; none hides
  // behind scroll buttons or loses letters.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  for (const auto& tab : tool_.model().tab_control.tabs) {
    TabPage* page = MakePage(tab.name, tool_);
    if (page == nullptr) continue;
    Named(page, ToQString(tab.name));
    connect(page, &TabPage::acted, this, &MainWindow::refresh);
    pages_.push_back(page);
    // Drawn before the tab control first measures it, so its hidden controls
    // and its lists' items count from the start.
    page->refresh();
    tabs_->addTab(page, ToQString(tab.caption));
  }
  // Ctrl+Tab and Ctrl+Shift+Tab move between the window's tabs from anywhere in
  // it: a page's own tab control ("Mapa") would otherwise keep them to itself.
  for (const int step : {1, -1}) {
    auto* next = new QAction(this);
    next->setObjectName(step > 0 ? QStringLiteral("NextTab") : QStringLiteral("PreviousTab"));
    next->setShortcuts(step > 0 ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Tab)}
                                : QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    next->setShortcutContext(Qt::WindowShortcut);
    addAction(next);
    connect(next, &QAction::triggered, this, [this, step] {
      const int count = tabs_->count();
      for (int pass = 1, index = tabs_->currentIndex(); pass < count; ++pass) {
        index = (index + step + count) % count;
        if (tabs_->isTabEnabled(index) && tabs_->isTabVisible(index)) {
          tabs_->tabBar()->setCurrentIndex(index);  // asks, as a click on the bar does
          return;
        }
      }
    });
  }
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index < 0) return;
    // A page that was out of view while the model moved on is drawn as it comes into view.
    if (auto* page = qobject_cast<TabPage*>(tabs_->widget(index)); page != nullptr && stalePages_.remove(page))
      page->refresh();
    if (refreshing_) return;
    tool_.model().tab_control.active = tabs_->widget(index)->objectName().toStdString();
  });
}

void MainWindow::buildStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    statusPanels_[i] = Named(new QLabel(statusBar()), QStringLiteral("StatusBar1_panel%1").arg(i));
    statusPanels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const int width = tool_.model().StatusBar1[i].width;
    if (width > 0) {
      statusPanels_[i]->setFixedWidth(width);
      statusBar()->addWidget(statusPanels_[i]);
    } else {
      statusBar()->addWidget(statusPanels_[i], 1);
    }
  }
  recordingPanel_ = Named(new QLabel(statusBar()), QStringLiteral("Nagrywanie_status"));
  recordingPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  recordingPanel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);  // never cut; the stretching panel gives way
  statusBar()->addPermanentWidget(recordingPanel_);
  recordingPanel_->hide();
  replayPanel_ = Named(new QLabel(statusBar()), QStringLiteral("Odtwarzanie_status"));
  replayPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  replayPanel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  statusBar()->addPermanentWidget(replayPanel_);
  replayPanel_->hide();
  reconnectPanel_ = Named(new QLabel(statusBar()), QStringLiteral("Lacz_ponownie_status"));
  reconnectPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  reconnectPanel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  statusBar()->addPermanentWidget(reconnectPanel_);
  reconnectPanel_->hide();
  connectingPanel_ = Named(new QLabel(statusBar()), QStringLiteral("Laczenie_status"));
  connectingPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  connectingPanel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  statusBar()->addPermanentWidget(connectingPanel_);
  connectingPanel_->hide();
}

void MainWindow::followLanguage() {
  const auto& items = tool_.model().Jazyk.items;
  const auto checked = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.checked; });
  if (checked == items.end() || checked->name == qtLanguage_) return;
  qtLanguage_ = checked->name;
  if (qtTexts_) {
    QCoreApplication::removeTranslator(qtTexts_);
    delete qtTexts_;
    qtTexts_ = nullptr;
  }
  auto translator = std::make_unique<QTranslator>(this);
  // English is Qt's own; a language the system has no file for stays English.
  const QString code = QString::fromStdString(LanguageCode(qtLanguage_));
  if (code.isEmpty() || code == QLatin1String("en") ||
      !translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  qtTexts_ = translator.release();
  QCoreApplication::installTranslator(qtTexts_);
}

void MainWindow::refresh() { redraw(true); }

void MainWindow::redraw(bool allPages) {
  if (refreshing_) {
    refreshAgain_ = true;
    allPagesAgain_ = allPagesAgain_ || allPages;
    return;
  }
  refreshing_ = true;
  do {
    refreshAgain_ = false;
    refreshOnce(allPages);
    allPages = allPagesAgain_;
    allPagesAgain_ = false;
  } while (refreshAgain_);
  refreshing_ = false;
}

void MainWindow::refreshOnce(bool allPages) {
  const auto& m = tool_.model();
  const QString title = ToQString(m.caption);
  if (windowTitle() != title) setWindowTitle(title);
  refreshMenus(allPages);
  followLanguage();
  header_->refresh();
  ShowColor(panel1Gora_, QPalette::Window, m.Panel1Gora.color);
  refreshTabs(allPages);
  // On the link's events only the page in view is drawn while the window is
  // shown; the others wait until they come into view.
  for (TabPage* page : pages_) {
    if (!allPages && isVisible() && page != tabs_->currentWidget()) {
      stalePages_.insert(page);
      continue;
    }
    stalePages_.remove(page);
    page->refresh();
  }
  if (traceWindow_) traceWindow_->refresh();
  if (m.Porownaj_form.visible && !compareWindow_) {
    compareWindow_ = new CompareWindow(tool_, this);
    connect(compareWindow_, &CompareWindow::acted, this, &MainWindow::refresh);
  }
  // Closed, it costs the link's events nothing; it is drawn whole when shown again.
  if (compareWindow_ && (m.Porownaj_form.visible || compareWindow_->isVisible())) compareWindow_->refresh();
  refreshReplay();
  // Its texts follow the language; closed, it costs the link's events nothing.
  if (viewerWindow_ && viewerWindow_->isVisible() && allPages) viewerWindow_->refresh();
  // The viewer's map view follows the link and the map at every event.
  else if (viewerWindow_) viewerWindow_->refreshMap();
  if (liveChartsWindow_ && liveChartsWindow_->isVisible()) {
    if (allPages) liveChartsWindow_->refresh();
    else liveChartsWindow_->follow();
  }
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    ShowText(statusPanels_[i], ToQString(m.StatusBar1[i].text));
    window::Control panel;
    panel.visible = m.StatusBar1[i].visible;
    ShowState(statusPanels_[i], panel);
  }
  ShowState(recordingPanel_, m.Nagrywanie_status);
  ShowText(recordingPanel_, ToQString(m.Nagrywanie_status.caption + " " + m.Nagrywanie_czas));
  ShowState(replayPanel_, m.Odtwarzanie_status);
  ShowText(replayPanel_, ToQString(m.Odtwarzanie_status.caption + " ") + QFileInfo(ToQString(m.Odtwarzanie_plik)).fileName());
  ShowState(reconnectPanel_, m.Lacz_ponownie_status);
  ShowText(reconnectPanel_, ToQString(m.Lacz_ponownie_status.caption + " " + m.Lacz_ponownie_port));
  Show(connectingPanel_, m.Laczenie_status);
  // A greyed window takes no input. While the controller is greeted, the
  // connect switch, the port menu and Escape stay usable, to cancel it.
  const bool greeting = !m.inputEnabled && m.Laczenie_status.visible;
  const bool input = m.inputEnabled || greeting;
  if (panel1Gora_->isEnabled() != input) panel1Gora_->setEnabled(input);
  if (tabs_->isEnabled() == greeting) tabs_->setEnabled(!greeting);
  if (greeting) header_->greyAllButSwitch();
  if (menuBar()->isEnabled() != input) menuBar()->setEnabled(input);
  for (auto [menu, model] : {std::pair{fileMenu_, &m.Pliki1}, std::pair{portMenu_, &m.PortCOM}, std::pair{languageMenu_, &m.Jazyk}}) {
    const bool enabled = model->enabled && (menu == portMenu_ || !greeting);
    if (menu->isEnabled() != enabled) menu->setEnabled(enabled);
  }
  if (cancelConnect_->isEnabled() != greeting) cancelConnect_->setEnabled(greeting);
  // The adaptation's lock: the dashboard takes no input and the page cannot be
  // changed, while the page itself (its STOP) stays usable.
  if (header_->isEnabled() != m.Panel1Gora.enabled) header_->setEnabled(m.Panel1Gora.enabled);
  if (tabs_->tabBar()->isEnabled() != m.tab_control.enabled) tabs_->tabBar()->setEnabled(m.tab_control.enabled);
  applyFocus();
}

void MainWindow::refreshMenus(bool always) {
  const auto& m = tool_.model();
  const std::array<std::pair<QMenu*, const window::Menu*>, 3> menus{
      {{fileMenu_, &m.Pliki1}, {portMenu_, &m.PortCOM}, {languageMenu_, &m.Jazyk}}};
  const auto drawn = [&](const std::pair<QMenu*, const window::Menu*>& menu, const window::Menu& last) {
    return *menu.second == last;
  };
  if (!always && std::equal(menus.begin(), menus.end(), drawnMenus_.begin(), drawn)) return;
  for (std::size_t i = 0; i < menus.size(); ++i) drawnMenus_[i] = *menus[i].second;
  rebuildPortMenu();
  for (const auto& [menu, model] : menus) {
    // Alt and the title's first letter open it.
    const QString title = QLatin1Char('&') + ToQString(model->caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (menu->title() != title) menu->setTitle(title);
    if (menu->menuAction()->isVisible() != model->visible) menu->menuAction()->setVisible(model->visible);
    for (QAction* action : menu->actions())
      if (const auto* item = model->find(action->objectName().toStdString())) Show(action, *item);
  }
}

void MainWindow::refreshTabs(bool always) {
  const auto& control = tool_.model().tab_control;
  if (!always && control == drawnTabs_) return;
  drawnTabs_ = control;
  for (int i = 0; i < tabs_->count(); ++i) {
    const auto* tab = control.find(tabs_->widget(i)->objectName().toStdString());
    if (!tab) continue;
    const QString text = ToQString(tab->caption);
    if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
    if (tabs_->isTabVisible(i) != tab->visible) tabs_->setTabVisible(i, tab->visible);
    if (tabs_->isTabEnabled(i) != tab->enabled) tabs_->setTabEnabled(i, tab->enabled);
    if (i != tabs_->currentIndex() && tabs_->widget(i)->objectName().toStdString() == control.active)
      tabs_->setCurrentIndex(i);
  }
}

void MainWindow::refreshReplay() {
  if (!replayWindow_ && tool_.model().Odtwarzanie_form.visible) {
    replayWindow_ = new ReplayWindow(tool_, this);
    connect(replayWindow_, &ReplayWindow::acted, this, &MainWindow::refresh);
  }
  if (replayWindow_) replayWindow_->refresh();
}

void MainWindow::applyFocus() {
  auto& focused = tool_.model().focused;
  if (focused.empty()) return;
  QWidget* target = findChild<QWidget*>(ToQString(focused));
  focused.clear();  // the request is carried out once
  if (target != nullptr) target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::makeReport() {
  std::optional<report::ReportForm> form;
  handle([&] { form = tool_.reports().Raport1Click(); });
  if (!form) return;
  ReportFormDialog dialog(*form, tool_.texts(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::optional<report::ServiceReport> made;
  handle([&] { made = tool_.reports().Make(dialog.form()); });
  if (made) ShowReportPreview(*made, this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  handle([&] { tool_.session().FormClose(); });
  QMainWindow::closeEvent(event);
}

}  // namespace tavu::ui
