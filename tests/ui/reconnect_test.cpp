// Reconnecting in the window over the simulated controller in virtual time:
// the port menu's item clicked, the wait in the status bar (read through
// assistive technology, pictured in Polish and Thai), and the link back.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>

#include "sim_window.h"

using namespace tavu;

class ReconnectWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void waitShowsInTheStatusBarUntilThePortIsBack();
};

void ReconnectWindowTest::waitShowsInTheStatusBarUntilThePortIsBack() {
  // Each language builds its own SimWindow, so the link, the fault options and the message count
  // start fresh each time round.
  for (const char* language : {"PolskiPL", "Thai"}) {
    testing::SimWindow demo;
    QVERIFY(demo.Show());
    QVERIFY(demo.tool.languages().Check_jazyk(language));
    demo.window.refresh();
    QVERIFY(demo.Connect());
    demo.vp.scheduler.advance(3000);
    demo.window.refresh();

    auto* menu = demo.window.findChild<QMenu*>(QStringLiteral("PortCOM"));
    auto* item = demo.window.findChild<QAction*>(QStringLiteral("Lacz_ponownie1"));
    QVERIFY(menu && item);
    QCOMPARE(item->text().toStdString(), demo.tool.texts().Text(lang_row::kReconnectMenu));
    // The item is clicked through the popped-up menu at its own geometry, as real input would;
    // afterwards the checkable item must stay checked.
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QVERIFY(item->isChecked());

    auto* panel = demo.window.findChild<QLabel*>(QStringLiteral("Lacz_ponownie_status"));
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    // Setting the cable-pulled fault on the simulated controller drops the link; virtual time then
    // runs until the connect switch turns off, within 10000 ms.
    QVERIFY(sim::ParseFault("cable-pulled", demo.controller.options()));
    QVERIFY(demo.vp.scheduler.advanceUntil([&] { return !demo.tool.model().Polacz_switch.on; }, 10000));
    // A further 2000 ms must pass before the waiting panel is required to show.
    demo.vp.scheduler.advance(2000);
    QVERIFY(panel->isVisible());
    // The panel reads the language's waiting text, one space, then the demo port's name.
    const QString expected =
        QString::fromStdString(demo.tool.texts().Text(lang_row::kReconnectWaiting) + " " + sim::kDemoPortName);
    QCOMPARE(panel->text(), expected);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), expected);
    // Not cut: the panel has the room its text needs.
    QTRY_VERIFY2(panel->width() >= panel->fontMetrics().horizontalAdvance(expected), qPrintable(expected));
    demo.window.grab().save(
        QStringLiteral(TAVU_UI_SHOT_DIR "/reconnect_waiting_%1.png").arg(QString::fromLatin1(language)));

    // With the fault cleared, the link returns, and the panel must hide once the switch is on
    // again.
    demo.controller.options().fault = sim::Fault::None;
    QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.model().Polacz_switch.on; }, 10000));
    QVERIFY(!panel->isVisible());
    // Each language's run records exactly one dialog message.
    QCOMPARE(demo.vp.dialogs.messages.size(), std::size_t{1});
  }
}

QTEST_MAIN(ReconnectWindowTest)
#include "reconnect_test.moc"
