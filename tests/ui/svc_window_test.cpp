// The whole window against the simulated controller: the adaptation's lock as
// the widgets show it, the file menu's items, and the "Serwis" tab after a
// connect. Pictures of both tabs are saved for a look by eye.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

namespace {

// Builds the tool on the virtual platform over the simulated controller, runs the tool's start-up
// before the window is made, shows the window at 1000 by 700 and chooses the demo port; each test
// then advances virtual time until the link or the readings it needs are there.
struct Fixture {
  Fixture() : platform(unused) {
    tool = std::make_unique<tavu::Tool>(platform.with(port));
    // FormCreate runs before the window is built, as SimWindow's Created does.
    tool->session().FormCreate();
    window = std::make_unique<tavu::ui::MainWindow>(*tool);
    window->resize(1000, 700);
    window->show();
    tool->session().zmien_port_COM(tavu::sim::kDemoPortName);
    window->refresh();
  }
  template <typename T = QWidget>
  T* find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  bool advanceUntil(const std::function<bool()>& done, std::int64_t ms) {
    return platform.scheduler.advanceUntil(done, ms);
  }
  // Waits up to 200 s of virtual time until TempWoda is at least 50 and RPM_Edit at least 1; false
  // when that never happens.
  bool warm() {
    const auto& m = model();
    return advanceUntil([&] { return m.TempWoda.value >= 50 && m.RPM_Edit.value >= 1; }, 200000);
  }
  void showTab(const char* name) const {
    find<QTabWidget>("tab_control")->setCurrentWidget(find(name));
    // setCurrentWidget only queues the page's own handling, so the events are processed before the
    // caller looks at the page.
    QCoreApplication::processEvents();  // the page's shown handler runs once the tab has changed
  }
  tavu::window::WindowModel& model() const { return tool->model(); }
  // Looked up under the Pliki1 menu, so only that menu's actions are found.
  QAction* action(const char* name) const { return find<QMenu>("Pliki1")->findChild<QAction*>(QString::fromLatin1(name)); }
  // Pending events are processed first so the picture holds the last redraw; false when the PNG
  // cannot be written.
  bool shot(const char* name) const {
    QCoreApplication::processEvents();
    return window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/%1.png").arg(QString::fromLatin1(name)));
  }

  // Members are built in this order: unused before platform, which is made from it, and platform
  // before port, which takes its scheduler; tool and window are made in the constructor body once
  // port exists.
  tavu::testing::RecordingPort unused;
  tavu::testing::VirtualPlatform platform;
  tavu::sim::Controller controller;
  tavu::sim::SimulatedPort port{platform.scheduler, controller};
  std::unique_ptr<tavu::Tool> tool;
  std::unique_ptr<tavu::ui::MainWindow> window;
};

}  // namespace

class SvcWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Number and date formatting follow Polish rules in every test of this class.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
  void adaptationLocksEverythingButStop();
  void fileMenuItemsRunTheirOperations();
  void serviceTabShowsTheControllersCounters();
};

// Start on TabSheet3 locks the tab bar, the dashboard, the three menus and Start itself, leaving
// only Stop; Stop unlocks them, empties the progress bar and sets AdaptationState to -1.
void SvcWindowTest::adaptationLocksEverythingButStop() {
  Fixture f;
  QVERIFY(f.warm());
  f.showTab("TabSheet3");
  QTest::mouseClick(f.find<QPushButton>("Button_start"), Qt::LeftButton);
  auto* tabBar = f.find<QTabWidget>("tab_control")->tabBar();
  QVERIFY(!tabBar->isEnabled());
  QVERIFY(!f.find("Panel1Gora")->findChild<QWidget*>()->isEnabled());  // the dashboard
  QVERIFY(!f.find<QMenu>("Pliki1")->isEnabled());
  QVERIFY(!f.find<QMenu>("PortCOM")->isEnabled());
  QVERIFY(!f.find<QMenu>("Jazyk")->isEnabled());
  QVERIFY(!f.find<QPushButton>("Button_start")->isEnabled());
  auto* stop = f.find<QPushButton>("Button_stop");
  QVERIFY(stop->isEnabled() && stop->isVisibleTo(f.window.get()));
  // Nor do the keys change the page (Ctrl+Tab and Ctrl+PgDown are the tab widget's own).
  auto* tabs = f.find<QTabWidget>("tab_control");
  // The keys go to Stop, the one widget left enabled, so a page change could only come from the
  // tab widget's shortcuts.
  stop->setFocus();
  QTest::keyClick(stop, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(stop, Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
  QCOMPARE(f.model().tab_control.active, std::string("TabSheet3"));

  // The steps of the adaptation's own timer redraw the window.
  auto* bar = f.find<QProgressBar>("Adaptacja_progres");
  // Up to 60 s of virtual time for the bar to reach step 14, driven by the adaptation's timer
  // alone.
  QVERIFY(f.advanceUntil([&] { return bar->value() == 14; }, 60000));
  QCOMPARE(f.find<QLabel>("Adaptacja_info")->text(), QStringLiteral("Proszę czekać adaptacja w toku .."));
  QVERIFY(f.shot("adaptation_running"));

  QTest::mouseClick(stop, Qt::LeftButton);
  QVERIFY(tabBar->isEnabled());
  QVERIFY(f.find<QMenu>("Pliki1")->isEnabled());
  QVERIFY(f.find<QPushButton>("Button_start")->isEnabled());
  QCOMPARE(bar->value(), 0);
  QCOMPARE(f.tool->adaptationData().AdaptationState, -1);
}

void SvcWindowTest::fileMenuItemsRunTheirOperations() {
  Fixture f;
  QVERIFY(f.advanceUntil([&] { return f.model().Polacz_switch.on; }, 10000));
  f.window->refresh();
  for (const char* name : {"Odczyt1", "Zapis1", "Reset1"}) QVERIFY(f.action(name)->isVisible());

  // The dialog stub records the question; exactly one is asked.
  f.action("Reset1")->trigger();  // answered No
  QCOMPARE(f.platform.dialogs.questions.size(), static_cast<std::size_t>(1));

  // The save dialog returns "/data/auto" and the file is written as "/data/auto.tvu", the
  // extension added.
  f.platform.dialogs.files.push_back(std::string("/data/auto"));
  f.action("Zapis1")->trigger();
  QVERIFY(!f.find("Panel1Gora")->isEnabled());  // greyed while the block is read
  QVERIFY(f.advanceUntil([&] { return f.platform.files.files.count("/data/auto.tvu") == 1; }, 10000));
  QVERIFY(f.find("Panel1Gora")->isEnabled());

  // A file under this name is read and refused with a single "Błąd pliku danych" message.
  f.platform.files.files["/data/other.tvu"] = tavu::BytesOf("TAVU DATA FILE v3.07.07xx");
  f.platform.dialogs.files.push_back(std::string("/data/other.tvu"));
  f.action("Odczyt1")->trigger();
  QCOMPARE(f.platform.dialogs.messages, std::vector<std::string>{"Błąd pliku danych"});
}

void SvcWindowTest::serviceTabShowsTheControllersCounters() {
  Fixture f;
  QVERIFY(f.advanceUntil([&] { return f.model().Polacz_switch.on; }, 10000));
  // The counters arrive after the link; waiting for Czas_gazu_Edit to fill keeps the tab from
  // being drawn empty.
  QVERIFY(f.advanceUntil([&] { return !f.model().Czas_gazu_Edit.text.empty(); }, 10000));
  f.showTab("TabSheet10");
  f.window->refresh();
  QVERIFY(f.find<QLineEdit>("Czas_gazu_Edit")->text().contains(QStringLiteral("dni")));
  QVERIFY(f.find<QLineEdit>("km_Do_Przeglad_Edit")->text().contains(QStringLiteral("[km]")));
  QVERIFY(f.shot("service_connected"));
}

QTEST_MAIN(SvcWindowTest)
#include "svc_window_test.moc"
