// Map edits held down, and edits with no link, in the window over the
// simulated controller in virtual time: a key or the spin button held moves
// the map at every repeat and writes it once, at the release; with no link the
// editors change nothing the window shows and send nothing.
#include <QAction>
#include <QTabWidget>
#include <QtTest>
#include <cmath>

#include "input_events.h"
#include "sim/settings_block.h"
#include "sim_window.h"
#include "ui/map/map_chart_view.h"

using namespace tavu;

namespace {

struct MapWindow : testing::SimWindow {
  // The "Mapa" tab with its sub-page `page` (0 "Typ 1", 2 "Typ 3") in view.
  void showMapPage(int page) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
    tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("TabSheet4")));
    window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
    QCoreApplication::processEvents();
    window.refresh();
  }
  // Map writes the controller has seen.
  std::size_t mapWrites() const {
    std::size_t n = 0;
    for (const auto& frame : controller.framesSeen()) n += frame.size() > 1 && frame[1] == map::kMapWriteCode;
    return n;
  }
  std::uint8_t controllerCell(int n) const { return controller.settings()[sim::block::kMap + n - 1]; }
  double curveAt(int n) const { return tool.model().Chart2.series[0].points[static_cast<std::size_t>(n - 1)].y; }
  // "Typ 3": a left click on the curve selects it whole.
  QWidget* selectWholeCurve() {
    auto* chart = window.findChild<ui::MapChartView*>(QStringLiteral("Chart2"));
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->plotRect().center());
    window.refresh();
    return window.findChild<QWidget*>(QStringLiteral("Ed_chart2"));
  }
  bool settle() { return vp.scheduler.advanceUntil([&] { return tool.link().IsSettled(); }, 10000); }
};

}  // namespace

class HeldEditsTest : public QObject {
  Q_OBJECT
 private slots:
  void heldKeyOnTheCurveWritesOnceAtTheRelease();
  void heldSpinButtonWritesOnceAtTheRelease();
  void withNoLinkTheEditorsChangeNothing();
};

void HeldEditsTest::heldKeyOnTheCurveWritesOnceAtTheRelease() {
  MapWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(demo.settle());
  demo.showMapPage(2);
  QWidget* keys = demo.selectWholeCurve();
  QVERIFY(keys);
  QVERIFY(demo.tool.mapState().selection == map::SelectionMode::WholeCurve);
  const std::uint8_t start = demo.controllerCell(100);
  const std::size_t writes = demo.mapWrites();

  // Up held: nine repeats after the press move the curve 0.10, nothing written.
  testing::HoldKey(keys, Qt::Key_Up, 9, false);
  QVERIFY(std::abs(demo.curveAt(100) - (start + 10) / 100.0) < 1e-9);
  demo.vp.scheduler.advance(3000);
  QCOMPARE(demo.mapWrites(), writes);
  QCOMPARE(demo.controllerCell(100), start);

  // The release writes the map once.
  QTest::simulateEvent(keys, false, Qt::Key_Up, Qt::NoModifier, QString(), false);
  QVERIFY(demo.settle());
  QCOMPARE(demo.mapWrites(), writes + 1);
  QCOMPARE(demo.controllerCell(100), std::uint8_t(start + 10));

  // A tap is a press and a release: one write too.
  testing::HoldKey(keys, Qt::Key_Down, 0);
  QVERIFY(demo.settle());
  QCOMPARE(demo.mapWrites(), writes + 2);
  QCOMPARE(demo.controllerCell(100), std::uint8_t(start + 9));
}

void HeldEditsTest::heldSpinButtonWritesOnceAtTheRelease() {
  MapWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(demo.settle());
  demo.showMapPage(0);
  auto* spin = demo.window.findChild<QWidget*>(QStringLiteral("AbSpinButton1"));
  auto* box = demo.window.findChild<QWidget*>(QStringLiteral("PaintBox1"));
  QVERIFY(spin && box);
  // No marker: the spin button moves the whole map.
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(10, 10));
  demo.window.refresh();
  QVERIFY(spin->isEnabled());
  const std::uint8_t start = demo.controllerCell(100);
  const std::size_t writes = demo.mapWrites();

  // Held on its upper half: the press and five repeats step the map, nothing written.
  const QPoint upper(spin->width() / 2, spin->height() / 4);
  QTest::mousePress(spin, Qt::LeftButton, {}, upper);
  auto* repeat = spin->findChild<QTimer*>(QStringLiteral("repeat"));
  for (int i = 0; i < 5; ++i) QVERIFY(testing::Fire(repeat));
  QCOMPARE(demo.tool.mapState().CorrectionMap.value(100), start + 6);
  demo.vp.scheduler.advance(3000);
  QCOMPARE(demo.mapWrites(), writes);

  // Let go: one write of the map as it stands.
  QTest::mouseRelease(spin, Qt::LeftButton, {}, upper);
  QVERIFY(demo.settle());
  QCOMPARE(demo.mapWrites(), writes + 1);
  QCOMPARE(demo.controllerCell(100), std::uint8_t(start + 6));
}

void HeldEditsTest::withNoLinkTheEditorsChangeNothing() {
  MapWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(demo.settle());
  demo.showMapPage(2);
  QWidget* keys = demo.selectWholeCurve();
  demo.window.findChild<QAction*>(QStringLiteral("rozlacz1"))->trigger();
  QVERIFY(!demo.tool.link().IsConnected());
  const std::size_t frames = demo.controller.framesSeen().size();
  const double curve = demo.curveAt(100);
  const Bytes image = demo.tool.link().SettingsImage;

  // "Typ 3": Up, held and tapped, and Delete.
  testing::HoldKey(keys, Qt::Key_Up, 3);
  testing::HoldKey(keys, Qt::Key_Delete, 0);
  QCOMPARE(demo.curveAt(100), curve);
  // "Typ 1": the spin button.
  demo.showMapPage(0);
  auto* spin = demo.window.findChild<QWidget*>(QStringLiteral("AbSpinButton1"));
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() / 4));
  QCOMPARE(demo.tool.mapState().CorrectionMap.value(100), static_cast<int>(std::lround(curve * 100)));

  QCOMPARE(demo.tool.link().SettingsImage, image);
  QVERIFY(!demo.tool.model().Cofnij_mape_button.enabled);
  demo.vp.scheduler.advance(3000);
  QCOMPARE(demo.controller.framesSeen().size(), frames);
}

QTEST_MAIN(HeldEditsTest)
#include "held_edits_test.moc"
