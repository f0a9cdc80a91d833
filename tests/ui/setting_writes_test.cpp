// The settings the controller acknowledged stay shown after the link drops: a
// change refused for want of a link puts back only its own control, from the
// tool's copy of the block, which every acknowledged write keeps up to date.
// In the window over the simulated controller, in virtual time.
#include <QAbstractButton>
#include <QTabWidget>
#include <QtTest>

#include "core/controller/setting_codes.h"
#include "sim_window.h"
#include "ui/instruments/dial.h"

using namespace tavu;

namespace {

namespace si = settings_image;

struct SwitchTabWindow : testing::SimWindow {
  QWidget* find(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
  void showSwitchTab() {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
    tabs->setCurrentWidget(find("TabSheet9"));
    QCoreApplication::processEvents();
    window.refresh();
  }
  bool settle() { return vp.scheduler.advanceUntil([&] { return tool.link().IsSettled(); }, 10000); }
  std::uint8_t held(std::size_t position) const { return controller.settings()[position]; }
};

}  // namespace

class SettingWritesTest : public QObject {
  Q_OBJECT
 private slots:
  void aRefusedChangePutsBackOnlyItsControl();
};

void SettingWritesTest::aRefusedChangePutsBackOnlyItsControl() {
  SwitchTabWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(demo.settle());
  demo.showSwitchTab();
  auto& m = demo.tool.model();
  auto* delay = demo.window.findChild<ui::Dial*>(QStringLiteral("T_zwloki_changer"));
  QVERIFY(delay);

  // A: the pressure-error time a step up, written and acknowledged.
  const int before = m.T_zwloki_changer.value;
  QTest::keyClick(delay, Qt::Key_Up);
  QVERIFY(demo.settle());
  const int written = before + 10;
  QCOMPARE(m.T_zwloki_changer.value, written);
  QCOMPARE(demo.held(si::kPressureErrorTime) * 10, written);

  // The cable is pulled: the link drops.
  QVERIFY(sim::ParseFault("cable-pulled", demo.controller.options()));
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return !m.Polacz_switch.on; }, 10000));
  demo.window.refresh();
  const std::size_t frames = demo.controller.framesSeen().size();

  // B: "switch at the first P min" clicked with no link goes back; A keeps what the controller holds.
  auto* byFirst = demo.find("Check_by_first");
  const bool wasByFirst = m.Check_by_first.checked;
  QTest::mouseClick(byFirst, Qt::LeftButton, {}, QPoint(4, byFirst->height() / 2));
  QCOMPARE(m.Check_by_first.checked, wasByFirst);
  QCOMPARE(qobject_cast<QAbstractButton*>(byFirst)->isChecked(), wasByFirst);
  QCOMPARE(m.T_zwloki_changer.value, written);
  QCOMPARE(delay->value(), written);

  // A again, refused: it goes back to the value the controller acknowledged, not to the last read's.
  QTest::keyClick(delay, Qt::Key_Up);
  QCOMPARE(m.T_zwloki_changer.value, written);
  QCOMPARE(delay->value(), written);
  QCOMPARE(demo.held(si::kPressureErrorTime) * 10, written);
  demo.vp.scheduler.advance(3000);
  QCOMPARE(demo.controller.framesSeen().size(), frames);
}

QTEST_MAIN(SettingWritesTest)
#include "setting_writes_test.moc"
