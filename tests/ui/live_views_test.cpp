// The oscilloscope and the diagnostics tab over a simulated controller in
// virtual time: what the fitter sees once the engine runs, and pictures of it.
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "ui/instruments/led.h"
#include "ui/instruments/led_bar.h"
#include "ui/instruments/trend_recorder.h"
#include "sim_window.h"

using namespace tavu;

namespace {

// The test is a member of the window's fixture and names its parts directly.
struct LiveViews : testing::SimWindow {
  void run();
};

}  // namespace

class LiveViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void scopeAndDiagnosticsFollowTheEngine();
};

void LiveViewsTest::scopeAndDiagnosticsFollowTheEngine() { LiveViews().run(); }

void LiveViews::run() {
  QVERIFY(Show());

  QVERIFY(Connect());
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));

  // The fitter picks a pair: from then on every live frame adds a sample.
  tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("TabSheet7")));
  QTest::mouseClick(window.findChild<QRadioButton*>(QStringLiteral("RPM_LAMBDA1")), Qt::LeftButton);
  vp.scheduler.advance(15000);
  auto* recorder = window.findChild<ui::TrendRecorder*>(QStringLiteral("Oscyloskop"));
  QVERIFY(recorder->sampleCount() > 20);
  const auto rpm = recorder->history(0);
  QVERIFY(*std::max_element(rpm.begin(), rpm.end()) > 0);
  QVERIFY(window.grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/live_scope.png")));

  // Once the engine runs on gas, every cylinder shows a petrol bar and a gas bar.
  tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("TabSheet8")));
  QVERIFY(vp.scheduler.advanceUntil([&] { return tool.model().paliwo_Switch.on; }, 600000));
  vp.scheduler.advance(1000);
  const int cylinders = static_cast<int>(std::count_if(tool.model().Cyl_led.begin(), tool.model().Cyl_led.end(),
                                                       [](const auto& lamp) { return lamp.on; }));
  QVERIFY(cylinders > 0);
  for (int n = 1; n <= cylinders; ++n) {
    QVERIFY2(window.findChild<ui::LedBar*>(QStringLiteral("Skala_PB_time%1").arg(n))->value() > 0, qPrintable(QString::number(n)));
    QVERIFY2(window.findChild<ui::LedBar*>(QStringLiteral("gaz_slupek_%1").arg(n))->value() > 0, qPrintable(QString::number(n)));
  }
  QVERIFY(window.grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/live_diagnostics.png")));
  tool.session().rozlacz1Click();
}

QTEST_MAIN(LiveViewsTest)
#include "live_views_test.moc"
