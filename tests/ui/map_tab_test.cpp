// The "Mapa" tab draws the window model: the two charts on Qt Charts with
// their axes, titles and series, the paint box over Chart1 in its own model
// pixels, and MAPGrid on a table view.
#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QValueAxis>
#include <QSignalSpy>
#include <QtTest>

#include "link_up.h"
#include "tab_fixture.h"
#include "ui/map/map_chart_view.h"
#include "ui/map/map_grid_view.h"
#include "ui/map/paint_box.h"
#include "ui/map/zoom_panel.h"
#include "ui/tabs/map_tab.h"

using tavu::ui::MapChartView;
using tavu::ui::MapGridView;
using tavu::ui::PaintBox;
using Fixture = tavu::testing::TabFixture<tavu::ui::MapTab>;

namespace {

constexpr tavu::Rgb kYellow{255, 255, 0};

// A curve through all 246 cells, yellow from cell `from` to cell `to`.
void Curve(tavu::window::Series& series, double value, int from = 0, int to = -1) {
  series.clear();
  for (int n = 1; n <= 246; ++n)
    series.add(1.0 + (n - 1) / 10.0, value, n >= from && n <= to ? kYellow : tavu::colors::kBlue);
}

QStringList SeriesNames(MapChartView* view) {
  QStringList names;
  for (QAbstractSeries* s : view->chart()->series()) names << s->name();
  return names;
}

// The titles of the model's series as the chart carries them: its Qt series'
// names, with the moving cross's title in its place.
QStringList SeriesTitles(MapChartView* view) {
  QStringList titles = SeriesNames(view);
  for (std::size_t i = 0; i < tavu::window::Chart::kSeries; ++i)
    if (const auto* moving = view->movingOf(i)) titles.insert(static_cast<qsizetype>(i), moving->title());
  return titles;
}

// What a widget paints: the events and the region they cover.
class Painted : public QObject {
 public:
  explicit Painted(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QRegion painted = static_cast<QPaintEvent*>(event)->region();
      region += painted;
      for (const QRect& r : painted) area += static_cast<qint64>(r.width()) * r.height();
      ++events;
    }
    return false;
  }
  QRegion region;
  qint64 area = 0;
  int events = 0;
};

// Waits until `widget` has painted nothing for a tenth of a second: what was
// asked of it so far is on the window, however busy the machine.
void Settle(QWidget* widget) {
  Painted quiet(widget);
  for (int tries = 0; tries < 100; ++tries) {
    const int before = quiet.events;
    QTest::qWait(100);
    if (quiet.events == before) return;
  }
}

// A live frame that moves the operating point to `ms` and `kpa`, drawn as the link's redraw draws it.
void MoveOperatingPoint(Fixture& f, double ms, double kpa) {
  f.model().Skala_PB_time.value = ms;
  f.model().Slala_P_MAP.value = kpa;
  f.tool.learnedCurves().UpdateLearnedCurves(1);
  f.tab.refresh();
}

}  // namespace

class MapTabTest : public QObject {
  Q_OBJECT
 private slots:
  void chartsShowTheirAxesTitlesAndSeries_data();
  void chartsShowTheirAxesTitlesAndSeries();
  void axisLabelsNeverCrowd_data();
  void axisLabelsNeverCrowd();
  void aCurveOfSeveralColoursIsOneUnbrokenLine();
  void paintBoxGivesModelPixels_data();
  void paintBoxGivesModelPixels();
  void paintBoxCoversThePlotAtAnySize_data();
  void paintBoxCoversThePlotAtAnySize();
  void chartPixelsSpanThePlotBand();
  void gridShowsTitlesColoursHintsAndSizes();
  void gridSelectionFollowsTheModelBothWays();
  void aClickOnTheCurrentCellSelectsItAgain();
  void subTabsFollowTheModel();
  void regionControlsFollowTheModel();
  void editorsWorkFromTheWidgets();
  void gridSpeaksToAssistiveTechnology();
  void aMoveOfTheOperatingPointRepaintsOnlyItsCross_data();
  void aMoveOfTheOperatingPointRepaintsOnlyItsCross();
  void theChartsLookAsTheSceneDrawsThem_data();
  void theChartsLookAsTheSceneDrawsThem();
  void picturesOfTheThreeEditors();
};

void MapTabTest::chartsShowTheirAxesTitlesAndSeries_data() {
  QTest::addColumn<QString>("chart");
  QTest::addColumn<int>("minorTicks");
  QTest::addColumn<QStringList>("series");
  const QStringList names{"Mnożnik", "Obszar_od", "Obszar_do", "Wskaznik", "Wykres_Gaz", "Wykres_Petrol",
                          "Punkty",  "Punkty"};
  // Chart1 also draws the map proposed from a drive; Chart2 leaves those two unused.
  QTest::newRow("Chart1") << "Chart1" << 0 << names + QStringList{"Propozycja", "Zmienione komórki"};
  QTest::newRow("Chart2") << "Chart2" << 2 << names + QStringList{"", ""};
}

void MapTabTest::chartsShowTheirAxesTitlesAndSeries() {
  QFETCH(QString, chart);
  QFETCH(int, minorTicks);
  QFETCH(QStringList, series);
  Fixture f;
  auto* view = f.find<MapChartView>(chart.toLatin1());
  QVERIFY(view);
  QCOMPARE(view->bottomAxis()->min(), 1.0);
  QCOMPARE(view->bottomAxis()->max(), 25.5);
  QCOMPARE(view->bottomAxis()->titleText(), QStringLiteral("[ms]"));
  QCOMPARE(view->bottomAxis()->minorTickCount(), minorTicks);
  QCOMPARE(view->leftAxis()->min(), 0.0);
  QCOMPARE(view->leftAxis()->max(), 2.57);
  QCOMPARE(view->leftAxis()->titleText(), QStringLiteral("Gaz [ms] / Petrol [ms]"));
  QVERIFY(!view->leftAxis()->isGridLineVisible());
  QCOMPARE(view->rightAxis()->max(), 100.0);
  QCOMPARE(view->rightAxis()->titleText(), QStringLiteral("MAP [kPa]"));
  QCOMPARE(SeriesTitles(view), series);
  QVERIFY(!view->chart()->legend()->isVisible());

  // The settings decoder's turbo scale, a zoom and a new language reach the axes.
  auto& model = chart == "Chart1" ? f.model().Chart1 : f.model().Chart2;
  model.rightAxisMaximum = 256;
  model.bottomMaximum = 12.75;
  model.leftTitle = "Gas [ms] / Petrol [ms]";
  model.series[0].title = "Multiplier";
  f.tab.refresh();
  QCOMPARE(view->rightAxis()->max(), 256.0);
  QCOMPARE(view->bottomAxis()->max(), 12.75);
  QCOMPARE(view->bottomAxis()->min(), 1.0);
  QCOMPARE(view->leftAxis()->titleText(), QStringLiteral("Gas [ms] / Petrol [ms]"));
  QCOMPARE(SeriesTitles(view).first(), QStringLiteral("Multiplier"));
}

void MapTabTest::axisLabelsNeverCrowd_data() {
  QTest::addColumn<double>("increment");
  QTest::addColumn<double>("span");
  QTest::addColumn<double>("pixels");
  QTest::addColumn<double>("step");
  QTest::newRow("tall multiplier axis keeps 0.1") << 0.1 << 2.57 << 600.0 << 0.1;
  QTest::newRow("short multiplier axis") << 0.1 << 2.57 << 160.0 << 0.5;
  QTest::newRow("normal pressure axis keeps 10") << 10.0 << 100.0 << 160.0 << 10.0;
  QTest::newRow("turbo pressure axis") << 10.0 << 256.0 << 160.0 << 50.0;
  QTest::newRow("two steps do") << 10.0 << 256.0 << 300.0 << 20.0;
}

void MapTabTest::axisLabelsNeverCrowd() {
  QFETCH(double, increment);
  QFETCH(double, span);
  QFETCH(double, pixels);
  QFETCH(double, step);
  QCOMPARE(MapChartView::labelStep(increment, span, pixels, 14), step);
}

void MapTabTest::aCurveOfSeveralColoursIsOneUnbrokenLine() {
  Fixture f;
  auto* view = f.find<MapChartView>("Chart1");
  auto& curve = f.model().Chart1.series[0];
  Curve(curve, 1.0, 100, 150);
  f.tab.refresh();
  auto parts = view->partsOf(0);
  QCOMPARE(parts.size(), std::size_t(3));
  QCOMPARE(parts[0]->count(), 99);
  QCOMPARE(parts[1]->count(), 1 + 51);
  QCOMPARE(parts[2]->count(), 1 + 96);
  QCOMPARE(parts[1]->at(0), parts[0]->at(98));  // each run starts where the last one ended
  QCOMPARE(parts[2]->at(0), parts[1]->at(51));
  QCOMPARE(parts[0]->pen().color(), QColor(0, 0, 255));
  QCOMPARE(parts[1]->pen().color(), QColor(255, 255, 0));

  // Back to one colour: one line of all 246 points, nothing left of the others.
  Curve(curve, 1.2);
  f.tab.refresh();
  parts = view->partsOf(0);
  QCOMPARE(parts.size(), std::size_t(1));
  QCOMPARE(parts[0]->count(), 246);
  QCOMPARE(parts[0]->at(245), QPointF(25.5, 1.2));
  int drawn = 0;
  for (QAbstractSeries* s : view->chart()->series())
    if (s->name() == QStringLiteral("Mnożnik")) drawn += static_cast<QXYSeries*>(s)->count();
  QCOMPARE(drawn, 246);
}

void MapTabTest::paintBoxGivesModelPixels_data() {
  QTest::addColumn<QSizeF>("size");
  QTest::addColumn<QPointF>("real");
  QTest::addColumn<QPoint>("model");
  const QSizeF same(652, 160), twice(1304, 320), smaller(489, 120);
  QTest::newRow("model size: top left") << same << QPointF(0, 0) << QPoint(0, 0);
  QTest::newRow("model size: middle") << same << QPointF(326, 80) << QPoint(326, 80);
  QTest::newRow("model size: last pixel") << same << QPointF(651.9, 159.9) << QPoint(651, 159);
  QTest::newRow("twice: middle") << twice << QPointF(652, 160) << QPoint(326, 80);
  QTest::newRow("twice: odd pixel truncates") << twice << QPointF(801, 3) << QPoint(400, 1);
  QTest::newRow("twice: last pixel") << twice << QPointF(1303, 319) << QPoint(651, 159);
  QTest::newRow("three quarters: marker at c 400") << smaller << QPointF(300, 60) << QPoint(400, 80);
  QTest::newRow("outside is held at the edge") << smaller << QPointF(-4, 500) << QPoint(0, 159);
}

void MapTabTest::paintBoxGivesModelPixels() {
  QFETCH(QSizeF, size);
  QFETCH(QPointF, real);
  QFETCH(QPoint, model);
  QCOMPARE(PaintBox::toModel(real, size), model);
}

void MapTabTest::paintBoxCoversThePlotAtAnySize_data() {
  QTest::addColumn<QSize>("page");
  QTest::newRow("tab control at start") << tavu::testing::kPageSize;
  QTest::newRow("maximised window") << QSize(1600, 560);
}

void MapTabTest::paintBoxCoversThePlotAtAnySize() {
  QFETCH(QSize, page);
  Fixture f(page);
  auto* view = f.find<MapChartView>("Chart1");
  auto* box = f.find<PaintBox>("PaintBox1");
  QCOMPARE(box->geometry(), view->plotRect());
  QVERIFY(box->width() > 300);

  QSignalSpy presses(box, &PaintBox::pressed);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(0, box->height() - 1));
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(box->width() - 1, 0));
  QCOMPARE(presses.size(), 2);
  QCOMPARE(presses[0][0].toPoint(), QPoint(0, 159));
  QCOMPARE(presses[1][0].toPoint(), QPoint(651, 0));
  const auto right = presses[1][1].value<tavu::MouseState>();
  QVERIFY(right.right && !right.left && !right.shift);
}

void MapTabTest::chartPixelsSpanThePlotBand() {
  const QRectF plot(100, 10, 500, 200);
  QCOMPARE(MapChartView::toModelX(100, plot), 42);
  QCOMPARE(MapChartView::toModelX(600, plot), 699);
  QCOMPARE(MapChartView::toModelX(350, plot), 42 + 328);
  QVERIFY(MapChartView::toModelX(90, plot) < 42);  // left of the plot: the editor ignores it
}

void MapTabTest::gridShowsTitlesColoursHintsAndSizes() {
  Fixture f;
  auto* view = f.find<MapGridView>("MAPGrid");
  QAbstractItemModel* cells = view->model();
  QCOMPARE(cells->columnCount(), 246);
  QCOMPARE(cells->rowCount(), 256);
  // Titles in the tool's Polish locale.
  QCOMPARE(cells->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
  QCOMPARE(cells->headerData(245, Qt::Horizontal).toString(), QStringLiteral("25,5"));
  QCOMPARE(cells->headerData(0, Qt::Vertical).toString(), QStringLiteral("2,55"));
  QCOMPARE(cells->headerData(255, Qt::Vertical).toString(), QStringLiteral("0"));

  // Cell 6 with value 123 sits in column 6, row 256 - 123.
  auto& grid = f.model().MAPGrid;
  grid.setCell(6, 256 - 123, tavu::colors::kBlue, "(X=1,5 [ms]) , (Y=1,23)");
  f.tab.refresh();
  const QModelIndex marked = cells->index(256 - 123 - 1, 6 - 1);
  QCOMPARE(marked.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
  QCOMPARE(marked.data(Qt::ToolTipRole).toString(), QStringLiteral("(X=1,5 [ms]) , (Y=1,23)"));
  const QModelIndex plain = cells->index(0, 0);
  QCOMPARE(plain.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
  QCOMPARE(plain.data(Qt::ToolTipRole).toString(), QStringLiteral("Zaznacz obszar używając lewego przycisku myszy"));

  // Overview: 2 x 1 pixels, no grid lines; zoomed: the model's sizes with lines.
  QCOMPARE(view->columnWidth(100), 2);
  QCOMPARE(view->rowHeight(100), 1);
  QVERIFY(!view->showGrid());
  grid.setCellSize(68, 9);
  grid.scrollTo(164, 8);
  f.tab.refresh();
  QCOMPARE(view->columnWidth(100), 68);
  QCOMPARE(view->rowHeight(100), 9);
  QVERIFY(view->showGrid());
  QCOMPARE(view->verticalScrollBar()->value(), 163);
  QCOMPARE(view->horizontalScrollBar()->value(), 7);

  // The user scrolls on; a redraw without a new request leaves the view there,
  // a repeated request brings it back.
  view->verticalScrollBar()->setValue(20);
  f.tab.refresh();
  QCOMPARE(view->verticalScrollBar()->value(), 20);
  grid.scrollTo(164, 8);
  f.tab.refresh();
  QCOMPARE(view->verticalScrollBar()->value(), 163);
}

void MapTabTest::gridSelectionFollowsTheModelBothWays() {
  Fixture f;
  auto* view = f.find<MapGridView>("MAPGrid");
  auto& grid = f.model().MAPGrid;
  QAbstractItemModel* cells = view->model();

  // The user's range goes into the model, in grid columns and rows.
  view->selectionModel()->select(QItemSelection(cells->index(19, 9), cells->index(38, 18)),
                                 QItemSelectionModel::ClearAndSelect);
  QCOMPARE(grid.selection, (tavu::window::GridRect{10, 20, 19, 39}));

  // The tool clears it: the view follows.
  grid.selection = {};
  f.tab.refresh();
  QVERIFY(view->selectionModel()->selection().isEmpty());
  grid.selection = {1, 1, 5, 5};
  f.tab.refresh();
  QCOMPARE(view->selectionModel()->selectedIndexes().size(), 25);
}

void MapTabTest::aClickOnTheCurrentCellSelectsItAgain() {
  Fixture f;
  auto& m = f.model();
  f.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
  // Zoomed, so that a cell is big enough to click.
  m.MAPGrid.selection = {1, 130, 40, 170};
  f.tool.mapEditors().MAPGridMouseUp(tavu::MouseState{.left = true});
  f.tab.refresh();
  auto* view = f.find<MapGridView>("MAPGrid");
  QSignalSpy selected(view, &MapGridView::cellSelected);
  const QModelIndex cell = view->model()->index(149, 9);
  view->scrollTo(cell);
  const QPoint at = view->visualRect(cell).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);  // the cell just written, again
  QCOMPARE(selected.size(), 2);
  for (const auto& call : selected) QCOMPARE(call, (QList<QVariant>{10, 150}));
}

void MapTabTest::subTabsFollowTheModel() {
  Fixture f;
  auto* pages = f.find<QTabWidget>("PageControl1");
  QCOMPARE(pages->tabPosition(), QTabWidget::West);
  QStringList captions;
  for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
  QCOMPARE(captions, (QStringList{"Typ 1", "Typ 2", "Typ 3"}));
  QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Typ_E"));

  pages->setCurrentIndex(1);  // as a click on "Typ 2"
  QCOMPARE(f.model().PageControl1.active, std::string("TypB"));
  f.model().PageControl1.active = "TypS";
  f.tab.refresh();
  QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TypS"));
}

void MapTabTest::regionControlsFollowTheModel() {
  Fixture f;
  auto& m = f.model();
  auto* panel4 = f.find<QWidget>("Panel4");
  auto* button3 = f.find<QWidget>("Button3");
  // Low, Panel4 cuts Button3 off; high, it shows it whole.
  QCOMPARE(panel4->height(), 97);
  QVERIFY(button3->geometry().bottom() >= panel4->height());
  m.Panel4.height = 130;
  m.Panel4.color = kYellow;
  m.AbSpinButton1.enabled = false;
  m.zoom.caption = ">> [ms] <<";
  m.zoom.bold = true;
  f.tab.refresh();
  QCOMPARE(panel4->height(), 130);
  QVERIFY(button3->geometry().bottom() < panel4->height());
  QCOMPARE(panel4->palette().color(QPalette::Window), QColor(255, 255, 0));
  QVERIFY(!f.find<QWidget>("AbSpinButton1")->isEnabled());
  auto* zoom = f.find<tavu::ui::ZoomPanel>("zoom");
  QCOMPARE(zoom->text(), QStringLiteral(">> [ms] <<"));
  QVERIFY(zoom->font().bold());
  QCOMPARE(f.find<tavu::ui::ZoomPanel>("zoom_S")->text(), QStringLiteral("<< [ms] >>"));

  for (const char* name : {"BitBtn1", "BitBtn1a"}) {
    auto* button = f.find<QPushButton>(name);
    QCOMPARE(button->text(), QStringLiteral("Gaz"));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
  }
  for (const char* name : {"BitBtn2", "BitBtn2a"}) {
    auto* button = f.find<QPushButton>(name);
    QCOMPARE(button->text(), QStringLiteral("Petrol"));
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  }
}

void MapTabTest::editorsWorkFromTheWidgets() {
  Fixture f;
  tavu::testing::BringUp(f.tool.link(), f.port, f.platform.scheduler);
  f.tool.mapRenderer().LoadMapFromImage(tavu::Bytes(246, 100));
  f.tab.refresh();
  auto* box = f.find<PaintBox>("PaintBox1");
  auto* spin = f.find<QWidget>("AbSpinButton1");
  auto* chart = f.find<MapChartView>("Chart1");
  const auto& state = f.tool.mapState();

  // A click three quarters into the plot sets the start of a right ramp; the
  // release enables the spin button.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() * 3 / 4, box->height() / 2));
  QVERIFY(std::abs(state.markers.RegionFrom - 652 * 3 / 4) <= 1);
  QCOMPARE(chart->partsOf(1).size(), std::size_t(1));
  QCOMPARE(chart->partsOf(1)[0]->count(), 2);
  QVERIFY(spin->isEnabled());
  QCOMPARE(f.find<QWidget>("Panel4")->height(), 130);

  // A marker in the middle alone leaves nothing to raise.
  f.tool.mapEditors().Button3Click();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 3, box->height() / 2));
  f.tab.refresh();
  QVERIFY(!spin->isEnabled());
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(10, 10));
  QCOMPARE(state.markers.RegionFrom, 0);
  QVERIFY(spin->isEnabled());

  // The upper half of the spin button raises the whole map at once.
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() / 4));
  QCOMPARE(state.CorrectionMap.value(100), 101);
  QCOMPARE(chart->partsOf(0)[0]->at(99).y(), 1.01);
  QCOMPARE(f.tool.link().Queue().current.size(), std::size_t(249));
}

void MapTabTest::gridSpeaksToAssistiveTechnology() {
  Fixture f;
  tavu::Bytes cells(246, 100);
  cells[5] = 123;
  f.tool.mapRenderer().LoadMapFromImage(cells);
  f.tab.refresh();
  auto* view = f.find<MapGridView>("MAPGrid");
  QAbstractItemModel* model = view->model();
  QCOMPARE(model->headerData(5, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QStringLiteral("1,5 [ms]"));
  QCOMPARE(model->headerData(155, Qt::Vertical, Qt::AccessibleTextRole).toString(), QStringLiteral("1"));

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  QVERIFY(table && table->tableInterface());
  QAccessibleInterface* marked = table->tableInterface()->cellAt(256 - 123 - 1, 5);
  QVERIFY(marked);
  QCOMPARE(marked->text(QAccessible::Name), QStringLiteral("(X=1,5 [ms]) , (Y=1,23)"));
  QCOMPARE(table->tableInterface()->cellAt(0, 5)->text(QAccessible::Name), QString());
  QCOMPARE(table->tableInterface()->cellAt(155, 0)->text(QAccessible::Name), QStringLiteral("(X=1 [ms]) , (Y=1)"));
}

void MapTabTest::aMoveOfTheOperatingPointRepaintsOnlyItsCross_data() {
  QTest::addColumn<QString>("chart");
  QTest::addColumn<int>("page");
  QTest::newRow("Chart1") << "Chart1" << 0;
  QTest::newRow("Chart2, dashed") << "Chart2" << 2;
}

void MapTabTest::aMoveOfTheOperatingPointRepaintsOnlyItsCross() {
  QFETCH(QString, chart);
  QFETCH(int, page);
  Fixture f;
  tavu::Bytes cells(246);
  for (int n = 1; n <= 246; ++n) cells[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(100 + 12 * std::sin(n / 30.0));
  f.tool.mapRenderer().LoadMapFromImage(cells);
  f.find<QTabWidget>("PageControl1")->setCurrentIndex(page);
  auto* view = f.find<MapChartView>(chart.toLatin1());
  // Where a point on the time and pressure axes is drawn: as a point of the gas curve would be.
  QAbstractSeries* gasCurve = nullptr;
  for (QAbstractSeries* s : view->chart()->series())
    if (s->name() == QStringLiteral("Wykres_Gaz")) gasCurve = s;
  QVERIFY(gasCurve);
  const auto pixel = [&](double ms, double kpa) {
    return view->mapFromScene(view->chart()->mapToPosition(QPointF(ms, kpa), gasCurve));
  };
  MoveOperatingPoint(f, 3.2, 45);
  Settle(view->viewport());
  QVERIFY(view->movingOf(3));
  // Of its three lines and four dots, two lines and the two dots on the point lie in the plot.
  QCOMPARE(view->movingOf(3)->pieces().size(), std::size_t(4));

  Painted painted(view->viewport());
  MoveOperatingPoint(f, 3.2, 45);
  Settle(view->viewport());
  QCOMPARE(painted.area, qint64(0));  // a frame that moves nothing paints nothing

  MoveOperatingPoint(f, 6.0, 60);
  QTRY_VERIFY(painted.area > 0);
  Settle(view->viewport());
  // The dots it left and reached, and the lines to the plot's top and right edges.
  const QRect plot = view->plotRect();
  for (const QPoint p : {pixel(3.2, 45), pixel(6.0, 60), QPoint(pixel(6.0, 60).x(), plot.top() + 2),
                         QPoint(plot.right() - 2, pixel(6.0, 60).y()), QPoint(pixel(3.2, 45).x(), plot.top() + 2)})
    QVERIFY2(painted.region.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
  // Nothing much else: thin bands, where the whole corner of the plot from the
  // old point to the new one's edges would have been repainted before.
  const qint64 viewport = static_cast<qint64>(view->viewport()->width()) * view->viewport()->height();
  QVERIFY2(painted.area * 6 < viewport, qPrintable(QStringLiteral("%1 of %2").arg(painted.area).arg(viewport)));
  QVERIFY(!painted.region.contains(QPoint(plot.right() - 40, plot.top() + 10)));
}

void MapTabTest::theChartsLookAsTheSceneDrawsThem_data() { aMoveOfTheOperatingPointRepaintsOnlyItsCross_data(); }

// The chart keeps a picture of what lies under the operating point's cross:
// what it shows is what the scene draws of the model at that moment, after a
// move of the cross, a change under it and a new size.
void MapTabTest::theChartsLookAsTheSceneDrawsThem() {
  QFETCH(QString, chart);
  QFETCH(int, page);
  Fixture f;
  auto& m = f.model();
  const auto loadMap = [&](int swing) {
    tavu::Bytes cells(246);
    for (int n = 1; n <= 246; ++n) cells[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(100 + swing * std::sin(n / 30.0));
    f.tool.mapRenderer().LoadMapFromImage(cells);
  };
  loadMap(12);
  f.find<QTabWidget>("PageControl1")->setCurrentIndex(page);
  auto* view = f.find<MapChartView>(chart.toLatin1());
  const auto same = [&](const char* when) {
    // What the window shows, as the repaints so far left it.
    QWidget* port = view->viewport();
    Settle(port);
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    QImage shown = port->screen()
                       ->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    QImage drawn(port->size(), QImage::Format_RGB32);
    drawn.fill(port->palette().color(port->backgroundRole()));
    QPainter painter(&drawn);
    painter.setRenderHints(view->renderHints());
    view->render(&painter, QRectF(), port->rect());
    painter.end();
    // The widgets over the plot (the zoom panel, the key box) are no part of the scene.
    for (QWidget* over : {static_cast<QWidget*>(view->findChild<tavu::ui::ZoomPanel*>()), view->findChild<QWidget*>("Ed_chart2")})
      if (over != nullptr && over->isVisible())
        for (QImage* image : {&shown, &drawn}) {
          QPainter mask(image);
          mask.fillRect(QRect(over->mapTo(over->window(), QPoint(0, 0)) - at, over->size()), Qt::black);
        }
    if (shown == drawn) return true;
    shown.save(QStringLiteral(TAVU_UI_SHOT_DIR "/%1_%2_shown.png").arg(chart, when));
    drawn.save(QStringLiteral(TAVU_UI_SHOT_DIR "/%1_%2_drawn.png").arg(chart, when));
    return false;
  };
  // Nothing learned yet: nothing lies over the cross.
  MoveOperatingPoint(f, 5.1, 60);
  QVERIFY(m.Chart1.series[7].points.empty());
  QVERIFY(same("bare"));
  MoveOperatingPoint(f, 3.2, 45);
  QVERIFY(same("bare_moved"));
  // Learned curves and their points, which lie over the cross.
  auto& learned = f.tool.learnedTables();
  for (int kpa = 20; kpa <= 100; ++kpa) {
    learned.LearnedPetrolTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.75 * kpa));
    learned.LearnedGasTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.85 * kpa));
  }
  learned.LastSweepIndex = 130;
  MoveOperatingPoint(f, 3.2, 45);
  QVERIFY(!m.Chart1.series[7].points.empty());
  QVERIFY(same("first"));
  MoveOperatingPoint(f, 7.6, 38);  // over the learned curves
  QVERIFY(same("moved"));
  loadMap(30);
  f.tab.refresh();
  QVERIFY(same("new_map"));
  f.tab.resize(f.tab.width() - 60, f.tab.height() + 40);
  QVERIFY(same("resized"));
}

void MapTabTest::picturesOfTheThreeEditors() {
  Fixture f;
  auto& m = f.model();
  auto& editors = f.tool.mapEditors();
  // A map with a marked region and both learned curves with the cursor.
  tavu::Bytes cells(246);
  for (int n = 1; n <= 246; ++n) cells[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(100 + 12 * std::sin(n / 30.0));
  f.tool.mapRenderer().LoadMapFromImage(cells);
  editors.PaintBox1MouseDown(160, tavu::MouseState{.left = true});
  editors.PaintBox1MouseDown(300, tavu::MouseState{.left = true});
  auto& learned = f.tool.learnedTables();
  for (int kpa = 20; kpa <= 100; ++kpa) {
    learned.LearnedPetrolTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.75 * kpa));
    learned.LearnedGasTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.85 * kpa));
  }
  learned.LastSweepIndex = 130;
  m.Skala_PB_time.value = 3.2;
  m.Slala_P_MAP.value = 45;
  f.tool.learnedCurves().UpdateLearnedCurves(1);
  QVERIFY(!m.Chart1.series[5].points.empty());
  QVERIFY(f.shot("map_tab_typ1"));

  auto* pages = f.find<QTabWidget>("PageControl1");
  pages->setCurrentIndex(1);
  QVERIFY(f.shot("map_tab_typ2_overview"));
  m.MAPGrid.selection = {1, 130, 40, 170};
  editors.MAPGridMouseUp(tavu::MouseState{.left = true});
  QVERIFY(f.shot("map_tab_typ2_zoomed"));

  pages->setCurrentIndex(2);
  f.tool.learnedCurves().UpdateLearnedCurves(3);
  editors.Chart2MouseDown(42 + 7 * 657 / 24.5, tavu::MouseState{.right = true});
  for (int i = 0; i < 8; ++i) editors.Ed_chart2KeyDown(tavu::kKeyUp);
  QCOMPARE(m.Chart2.series[1].points.size(), std::size_t(3));
  QVERIFY(f.shot("map_tab_typ3"));
}

QTEST_MAIN(MapTabTest)
#include "map_tab_test.moc"
