// A controller that does not answer the greeting, in the window over the
// simulated controller in virtual time: the status bar counts the attempts,
// the window stays greyed but for its ways out, and Escape, the connect switch
// and "Rozłącz" each end the greeting at once: the window is usable, nothing
// more goes out, no message, no reconnect.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "sim_window.h"
#include "ui/instruments/toggle_switch.h"

using namespace tavu;

class ConnectCancelTest : public QObject {
  Q_OBJECT
 private slots:
  void cancelEndsTheGreetingAtOnce_data();
  void cancelEndsTheGreetingAtOnce();
};

void ConnectCancelTest::cancelEndsTheGreetingAtOnce_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("afterDrop");  // the greeting is a reconnect's, after a link that was up dropped
  for (const char* way : {"Escape", "switch", "rozlacz1"}) {
    QTest::newRow(way) << QString::fromLatin1(way) << false;
    QTest::newRow((std::string(way) + ", reconnecting").c_str()) << QString::fromLatin1(way) << true;
  }
}

void ConnectCancelTest::cancelEndsTheGreetingAtOnce() {
  QFETCH(QString, way);
  QFETCH(bool, afterDrop);
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  auto& w = demo.window;
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  auto* portItem = w.findChild<QAction*>(QString::fromLatin1(sim::kDemoPortName));
  auto* disconnectItem = w.findChild<QAction*>(QStringLiteral("rozlacz1"));
  auto* reconnectItem = w.findChild<QAction*>(QStringLiteral("Lacz_ponownie1"));
  auto* panel = w.findChild<QLabel*>(QStringLiteral("Laczenie_status"));
  auto* toggle = w.findChild<ui::ToggleSwitch*>(QStringLiteral("Polacz_switch"));
  auto* tabs = w.findChild<QWidget*>(QStringLiteral("tab_control"));
  auto* pressures = w.findChild<QWidget*>(QStringLiteral("GroupBox3"));
  auto* fileMenu = w.findChild<QMenu*>(QStringLiteral("Pliki1"));
  QVERIFY(portItem && disconnectItem && reconnectItem && panel && toggle && tabs && pressures && fileMenu);
  reconnectItem->trigger();
  QVERIFY(demo.tool.session().reconnect().Enabled());

  const auto& texts = demo.tool.texts();
  const auto attempt = [&](int n, int of) {
    return QString::fromStdString(
        FillPlaceholders(texts.Text(lang_row::kConnectingStatus), {std::to_string(n), std::to_string(of)}));
  };
  if (afterDrop) {
    portItem->trigger();
    QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.link().IsConnected(); }, 10000));
    QVERIFY(sim::ParseFault("silence", demo.controller.options()));
    // The link drops and the watch greets the port again, once a try.
    QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.link().Greeting(); }, 10000));
    QCOMPARE(panel->text(), attempt(1, 1));
  } else {
    QVERIFY(sim::ParseFault("silence", demo.controller.options()));
    portItem->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->text(), attempt(1, 5));
    demo.vp.scheduler.advance(3000);  // the first greeting times out; the second goes
    QCOMPARE(panel->text(), attempt(2, 5));
  }
  QVERIFY(panel->isVisible());
  QVERIFY(!demo.tool.model().inputEnabled);
  // Greyed but for the ways out.
  QVERIFY(!tabs->isEnabled());
  QVERIFY(!pressures->isEnabled());
  QVERIFY(!fileMenu->isEnabled());
  QVERIFY(toggle->isEnabled());
  QVERIFY(w.menuBar()->isEnabled());
  QVERIFY(disconnectItem->isEnabled());

  const std::size_t framesBefore = demo.controller.framesSeen().size();
  const std::size_t messagesBefore = demo.vp.dialogs.messages.size();
  if (way == "Escape") {
    QTest::keyClick(&w, Qt::Key_Escape);
  } else if (way == "switch") {
    QTest::mouseClick(toggle, Qt::LeftButton);
  } else {
    disconnectItem->trigger();
  }
  QVERIFY(demo.tool.model().inputEnabled);
  QVERIFY(demo.tool.link().LinkState().empty());
  QVERIFY(!panel->isVisible());
  QVERIFY(tabs->isEnabled());
  QVERIFY(pressures->isEnabled());
  QVERIFY(fileMenu->isEnabled());
  QVERIFY(!demo.tool.model().Polacz_switch.on);
  QVERIFY(!demo.tool.session().reconnect().Watching());

  // Nothing follows: no greeting, no time-out's message, no reconnect.
  demo.vp.scheduler.advance(30000);
  QCOMPARE(demo.controller.framesSeen().size(), framesBefore);
  QCOMPARE(demo.vp.dialogs.messages.size(), messagesBefore);
  QVERIFY(!demo.tool.session().reconnect().Watching());

  // A controller that answers now connects as ever.
  demo.controller.options().fault = sim::Fault::None;
  portItem->trigger();
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.model().Polacz_switch.on; }, 10000));
  QVERIFY(!panel->isVisible());
  QVERIFY(tabs->isEnabled());
}

QTEST_MAIN(ConnectCancelTest)
#include "connect_cancel_test.moc"
