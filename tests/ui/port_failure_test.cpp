// A port that fails, in a Polish window over the simulated controller in
// virtual time, chosen from the port menu with the mouse: the message box says
// so in Polish, naming the port, with a warning or an error icon.
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include "app/qt_dialogs.h"
#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

namespace tavu {

namespace {

// The window of `tavu --demo` with the program's own message boxes; the port
// stored from the last run is `storedPort`.
struct PolishWindow {
  explicit PolishWindow(const std::string& storedPort)
      : stored(Store(vp, storedPort)),
        port(vp.scheduler, controller),
        tool(platform::Platform{port, vp.scheduler, dialogs, vp.settings, vp.clock, vp.locale, vp.links, vp.screen,
                                vp.files}),
        window(Created(tool)) {
    dialogs.setWindow(&window);
    dialogs.setTexts(&tool.texts());
  }

  // Clicks a port menu's item with the mouse.
  void Click(const char* item) {
    auto* menu = window.findChild<QMenu*>(QStringLiteral("PortCOM"));
    auto* action = window.findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(menu && action);
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }

  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  bool stored;
  sim::Controller controller;
  sim::SimulatedPort port;
  app::QtDialogs dialogs;
  Tool tool;
  ui::MainWindow window;

 private:
  static bool Store(testing::VirtualPlatform& vp, const std::string& port) {
    if (!port.empty()) vp.settings.values["ComPort1/Port"] = port;
    return true;
  }
  static Tool& Created(Tool& tool) {
    tool.session().FormCreate();
    return tool;
  }
};

}  // namespace

class PortFailureTest : public QObject {
  Q_OBJECT
 private slots:
  void aFailedPortIsToldInPolishWithAWarningOrError_data();
  void aFailedPortIsToldInPolishWithAWarningOrError();
};

void PortFailureTest::aFailedPortIsToldInPolishWithAWarningOrError_data() {
  QTest::addColumn<QString>("fault");       // the simulated controller's fault
  QTest::addColumn<QString>("storedPort");  // the port the last run used
  QTest::addColumn<QString>("item");        // the port menu's item clicked
  QTest::addColumn<bool>("connectFirst");   // the fault strikes once the link is up
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("icon");
  QTest::newRow("busy") << "port-busy" << "" << "demo" << false << int(lang_row::kPortBusy)
                        << int(QMessageBox::Warning);
  QTest::newRow("missing") << "none" << "ttyUSB9" << "polacz" << false << int(lang_row::kPortMissing)
                           << int(QMessageBox::Warning);
  QTest::newRow("gone while connected") << "cable-pulled" << "" << "demo" << true << int(lang_row::kPortGone)
                                        << int(QMessageBox::Critical);
}

void PortFailureTest::aFailedPortIsToldInPolishWithAWarningOrError() {
  QFETCH(QString, fault);
  QFETCH(QString, storedPort);
  QFETCH(QString, item);
  QFETCH(bool, connectFirst);
  QFETCH(int, row);
  QFETCH(int, icon);
  PolishWindow w(storedPort.toStdString());
  w.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.window));
  w.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.window));

  if (connectFirst) {
    w.Click(qPrintable(item));
    QVERIFY(w.vp.scheduler.advanceUntil([&] { return w.tool.link().IsConnected(); }, 10000));
  }
  QVERIFY(sim::ParseFault(fault.toStdString(), w.controller.options()));
  if (!connectFirst) w.Click(qPrintable(item));
  QVERIFY(w.vp.scheduler.advanceUntil([&] { return w.window.findChild<QMessageBox*>() != nullptr; }, 10000));

  auto* box = w.window.findChild<QMessageBox*>();
  const std::string port = storedPort.isEmpty() ? sim::kDemoPortName : storedPort.toStdString();
  const std::string polish = FillPlaceholders(LanguageTable().Cell(row, lang_column::kPolish), {port});
  const std::string english = FillPlaceholders(LanguageTable().Cell(row, lang_column::kEnglish), {port});
  QCOMPARE(box->text().toStdString(), polish);
  QVERIFY(box->text().toStdString() != english);
  QCOMPARE(int(box->icon()), icon);
  QVERIFY(!w.tool.link().IsConnected());
  QVERIFY(w.tool.model().inputEnabled);
  // One message only: nothing English follows the Polish one.
  QCOMPARE(w.window.findChildren<QMessageBox*>().size(), 1);
  QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace tavu

QTEST_MAIN(tavu::PortFailureTest)
#include "port_failure_test.moc"
