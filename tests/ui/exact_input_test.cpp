// What the fitter's mouse, keys and assistive technology send to the
// controller, through the real window over the simulated controller in
// virtual time: exactly the bytes asked for, and no input that leaves the
// window stuck.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QXYSeries>
#include <QtTest>
#include <algorithm>

#include "core/files/file_compare.h"
#include "core/map/adaptation.h"
#include "sim/settings_block.h"
#include "drawn_texts.h"
#include "input_events.h"
#include "sim_window.h"
#include "ui/instruments/dial.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/instruments/vertical_slider.h"
#include "ui/instruments/wheel_guard.h"
#include "ui/map/map_chart_view.h"
#include "ui/map/map_grid_view.h"

using namespace tavu;
using tavu::ui::MapChartView;
using tavu::ui::MapGridView;

namespace {

// The frames the controller took in with this command code.
std::size_t FramesWith(const sim::Controller& controller, std::uint8_t code) {
  const auto& seen = controller.framesSeen();
  return static_cast<std::size_t>(
      std::count_if(seen.begin(), seen.end(), [code](const Bytes& f) { return f.size() > 1 && f[1] == code; }));
}

// The commands (code first, without start byte and checksum) the controller
// took in with this code.
std::vector<Bytes> CommandsWith(const sim::Controller& controller, std::uint8_t code) {
  std::vector<Bytes> commands;
  for (const Bytes& f : controller.framesSeen())
    if (f.size() > 2 && f[1] == code) commands.emplace_back(f.begin() + 1, f.end() - 1);
  return commands;
}

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject {
 public:
  explicit WheelCounter(QWidget* w) { w->installEventFilter(this); }
  int wheels = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Wheel) ++wheels;
    return false;
  }
};

// The controller's map, one multiplier x 100 a cell.
Bytes ControllerMap(const sim::Controller& controller) {
  const Bytes& block = controller.settings();
  return Bytes(block.begin() + sim::block::kMap, block.begin() + sim::block::kMap + sim::block::kMapCells);
}

// A move with `buttons` held, as the mouse makes it while a button is down.
void MoveHolding(QWidget* widget, Qt::MouseButtons buttons, QPoint at, Qt::KeyboardModifiers keys = {}) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, keys);
  QApplication::sendEvent(widget, &move);
}

QWidget* ShowPage(testing::SimWindow& demo, const char* name) {
  auto* tabs = demo.window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
  QWidget* page = demo.window.findChild<QWidget*>(QString::fromLatin1(name));
  tabs->setCurrentWidget(page);
  QCoreApplication::processEvents();
  return page;
}

// Lets the link send what was queued and take the replies in.
bool Drain(testing::SimWindow& demo) {
  const bool done = demo.vp.scheduler.advanceUntil(
      [&] {
        const auto& q = demo.tool.link().Queue();
        return q.current.empty() && q.next.empty() && q.afterNext.empty() && demo.tool.link().WaitingCount() == 0 && demo.tool.model().inputEnabled;
      },
      20000);
  demo.window.refresh();
  return done;
}

// The window connected and idle, showing the map tab's editor "Typ 1" + index; null when the link never came up.
QWidget* ConnectedMapEditor(testing::SimWindow& demo, int index) {
  if (!demo.Show() || !demo.Connect() || !Drain(demo)) return nullptr;
  QWidget* mapTab = ShowPage(demo, "TabSheet4");
  mapTab->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(index);
  QCoreApplication::processEvents();
  return mapTab;
}

}  // namespace

class ExactInputTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { ui::InstallInstrumentAccessibility(); }
  void theZoomedGridWritesOnlyTheCellALeftPressSelects();
  void theWheelWritesOnlyThroughTheFocusedControlOnceItSettles();
  void aHeldKeyWritesOnceWhereItIsReleased();
  void aDialStopsOnlyOnValuesTheControllerHolds();
  void aLeftClickOnAnyNodeSelectsThatNode();
  void noPageChangesWhileAnAdaptationRuns();
  void startDoesNothingWithoutALink();
  void aTransferConfirmedAfterTheLinkDroppedLeavesTheWindowUsable();
  void undoNeedsTheLinkTheMapWasReadOn();
  void everyTextAnInstrumentDrawsIsReadable();
};

void ExactInputTest::theZoomedGridWritesOnlyTheCellALeftPressSelects() {
  testing::SimWindow demo;
  QWidget* mapTab = ConnectedMapEditor(demo, 1);
  QVERIFY(mapTab);
  auto* grid = mapTab->findChild<MapGridView*>(QStringLiteral("MAPGrid"));
  QWidget* cells = grid->viewport();
  const auto at = [&](int column, int row) {  // grid column and row, from 1
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
  };

  // In overview a drag with the left button zooms into the range it covers.
  QTest::mousePress(cells, Qt::LeftButton, {}, at(10, 130));
  MoveHolding(cells, Qt::LeftButton, at(40, 170));
  QTest::mouseRelease(cells, Qt::LeftButton, {}, at(40, 170));
  QVERIFY(demo.tool.model().MAPGrid.zoomed());
  QVERIFY(Drain(demo));
  QCOMPARE(FramesWith(demo.controller, 0x0B), std::size_t{0});  // zooming writes nothing

  struct Case {
    const char* what;
    std::function<void()> act;
    int writtenColumn;  // 0: nothing may be written
  };
  const int row = 150;  // multiplier 1.06
  const Case cases[] = {
      {"a drag from column 22 to 25 writes column 22 alone",
       [&] {
         QTest::mousePress(cells, Qt::LeftButton, {}, at(22, row));
         MoveHolding(cells, Qt::LeftButton, at(23, row));
         MoveHolding(cells, Qt::LeftButton, at(25, row));
         QTest::mouseRelease(cells, Qt::LeftButton, {}, at(25, row));
       },
       22},
      {"a right click writes nothing", [&] { QTest::mouseClick(cells, Qt::RightButton, {}, at(27, row)); }, 0},
      {"a middle click writes nothing", [&] { QTest::mouseClick(cells, Qt::MiddleButton, {}, at(28, row)); }, 0},
      {"a right drag writes nothing",
       [&] {
         QTest::mousePress(cells, Qt::RightButton, {}, at(29, row));
         MoveHolding(cells, Qt::RightButton, at(31, row));
         QTest::mouseRelease(cells, Qt::RightButton, {}, at(31, row));
       },
       0},
      {"Shift+click extends the range and writes nothing",
       [&] { QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, at(30, row)); }, 0},
      {"Ctrl+click writes nothing", [&] { QTest::mouseClick(cells, Qt::LeftButton, Qt::ControlModifier, at(31, row)); },
       0},
      {"a plain click writes its cell", [&] { QTest::mouseClick(cells, Qt::LeftButton, {}, at(32, row)); }, 32},
      {"the arrow key moves on one cell and writes it", [&] { QTest::keyClick(grid, Qt::Key_Right); }, 33},
      {"Enter writes the current cell", [&] { QTest::keyClick(grid, Qt::Key_Return); }, 33},
      {"Shift+arrow extends the range and writes nothing",
       [&] { QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier); }, 0},
      {"a jump to the row's end writes nothing", [&] { QTest::keyClick(grid, Qt::Key_End); }, 0},
  };
  for (const Case& c : cases) {
    const std::size_t writes = FramesWith(demo.controller, 0x0B);
    const Bytes before = ControllerMap(demo.controller);
    c.act();
    QVERIFY2(Drain(demo), c.what);
    Bytes expected = before;
    if (c.writtenColumn > 0) expected[static_cast<std::size_t>(c.writtenColumn - 1)] = static_cast<std::uint8_t>(256 - row);
    QVERIFY2(FramesWith(demo.controller, 0x0B) == writes + (c.writtenColumn > 0 ? 1 : 0), c.what);
    QVERIFY2(ControllerMap(demo.controller) == expected, c.what);
    QVERIFY2(map::EncodeMapBytes(demo.tool.mapState().CorrectionMap) == expected, c.what);
  }
}

void ExactInputTest::theWheelWritesOnlyThroughTheFocusedControlOnceItSettles() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(Drain(demo));
  QApplication::setActiveWindow(&demo.window);
  auto& m = demo.tool.model();
  const auto index = [](QWidget* w) { return static_cast<double>(static_cast<QComboBox*>(w)->currentIndex()); };
  const auto position = [](QWidget* w) { return static_cast<double>(static_cast<ui::SettingControl*>(w)->value()); };
  const auto number = [](QWidget* w) { return static_cast<ui::NumericSpin*>(w)->value(); };
  const auto kor = [&](int first) {  // 0x44 with the corrections shown, the first one `first`
    Bytes command{0x44, static_cast<std::uint8_t>(first + 128)};
    for (std::size_t i = 1; i < m.Kor.size(); ++i) command.push_back(static_cast<std::uint8_t>(std::lround(m.Kor[i].value) + 128));
    return command;
  };
  const int impulses = m.Sel_Impuls.index;
  const int temperature = static_cast<int>(m.Temp_LPG_changer.value);
  const int correction = static_cast<int>(m.Kor[0].value);
  const int pressure = static_cast<int>(std::lround(m.P_pracy_changer.value * 100));
  QCOMPARE(m.Sel_Typ_silnika.index, 0);
  QVERIFY(impulses <= 3 && temperature <= 87 && correction <= 17 && pressure <= 247);

  struct Case {
    const char* page;
    const char* name;
    int notches;  // of 120 each; negative: towards the user
    std::function<double(QWidget*)> shown;
    double turnedTo;
    Bytes written;
    bool byFocusOut;  // the turn ends when the focus leaves, not when the wheel rests
  };
  const Case cases[] = {
      {"TabSheet1", "Sel_Typ_silnika", -1, index, 1, {0x21, 0x01}, false},
      {"TabSheet1", "Sel_Impuls", -3, index, impulses + 3.0, {0x0A, static_cast<std::uint8_t>(impulses + 3)}, false},
      {"TabSheet9", "Temp_LPG_changer", 3, position, temperature + 3.0, {0x0F, static_cast<std::uint8_t>(temperature + 3)}, false},
      {"TabSheet8", "Kor_1", 3, number, correction + 3.0, kor(correction + 3), false},
      {"TabSheet8", "Kor_1", -1, number, correction + 2.0, kor(correction + 2), true},
      {"TabSheet2", "P_pracy_changer", 3, position, pressure - 40 + 3.0, {0x2B, static_cast<std::uint8_t>(pressure + 3)}, true},
  };
  for (const Case& c : cases) {
    QWidget* page = ShowPage(demo, c.page);
    auto* control = page->findChild<QWidget*>(QString::fromLatin1(c.name));
    QVERIFY2(control && control->isVisible(), c.name);
    auto* settle = control->findChild<ui::WheelGuard*>()->findChild<QTimer*>();
    const std::uint8_t code = c.written.front();
    const std::size_t writes = CommandsWith(demo.controller, code).size();
    const double before = c.shown(control);

    // Without the focus the wheel is the page's: nothing changes, nothing is sent.
    demo.window.findChild<QTabWidget*>(QStringLiteral("tab_control"))->tabBar()->setFocus();
    WheelCounter reaching(page);
    for (int n = 0; n < std::abs(c.notches); ++n) QVERIFY2(!testing::Notch(control, c.notches > 0 ? 120 : -120), c.name);
    QVERIFY2(reaching.wheels == std::abs(c.notches), c.name);
    QVERIFY2(!control->hasFocus(), c.name);
    QVERIFY2(c.shown(control) == before && !settle->isActive(), c.name);
    QVERIFY2(Drain(demo), c.name);
    QVERIFY2(CommandsWith(demo.controller, code).size() == writes, c.name);

    // With the focus every notch shows at once; the one write waits for the turn's end.
    control->setFocus();
    for (int n = 0; n < std::abs(c.notches); ++n) QVERIFY2(testing::Notch(control, c.notches > 0 ? 120 : -120), c.name);
    QVERIFY2(Drain(demo), c.name);
    QVERIFY2(c.shown(control) == c.turnedTo, c.name);
    QVERIFY2(CommandsWith(demo.controller, code).size() == writes, c.name);
    if (c.byFocusOut)
      demo.window.findChild<QTabWidget*>(QStringLiteral("tab_control"))->tabBar()->setFocus();
    else
      QVERIFY2(testing::Fire(settle), c.name);
    demo.window.refresh();
    QVERIFY2(Drain(demo), c.name);
    const auto sent = CommandsWith(demo.controller, code);
    QVERIFY2(sent.size() == writes + 1, c.name);
    QVERIFY2(sent.back() == c.written, c.name);
    QVERIFY2(c.shown(control) == c.turnedTo && !settle->isActive(), c.name);
  }
}

void ExactInputTest::aHeldKeyWritesOnceWhereItIsReleased() {
  testing::SimWindow demo;
  QWidget* mapTab = ConnectedMapEditor(demo, 1);
  QVERIFY(mapTab);
  QApplication::setActiveWindow(&demo.window);
  auto& m = demo.tool.model();

  // The zoomed grid: Right held over 15 cells writes the cell it is let go on, alone.
  auto* grid = mapTab->findChild<MapGridView*>(QStringLiteral("MAPGrid"));
  const auto at = [&](int column, int row) {
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
  };
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at(10, 130));
  MoveHolding(grid->viewport(), Qt::LeftButton, at(40, 170));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at(40, 170));
  QVERIFY(m.MAPGrid.zoomed());
  const int row = 150;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(12, row));
  QVERIFY(Drain(demo));
  grid->setFocus();
  const std::size_t mapWrites = FramesWith(demo.controller, 0x0B);
  const Bytes before = ControllerMap(demo.controller);
  testing::HoldKey(grid, Qt::Key_Right, 14, false);
  QCOMPARE(grid->currentIndex().column() + 1, 27);  // the selection moved on with the key
  QVERIFY(Drain(demo));
  QCOMPARE(FramesWith(demo.controller, 0x0B), mapWrites);
  QTest::simulateEvent(grid, false, Qt::Key_Right, Qt::NoModifier, QString(), false);
  QVERIFY(Drain(demo));
  QCOMPARE(FramesWith(demo.controller, 0x0B), mapWrites + 1);
  Bytes expected = before;
  expected[26] = static_cast<std::uint8_t>(256 - row);
  QCOMPARE(ControllerMap(demo.controller), expected);

  // A dial and a correction spin: an arrow held moves what they show, the release writes where it stopped.
  const auto kor = [&] {
    Bytes command{0x44};
    for (const auto& k : m.Kor) command.push_back(static_cast<std::uint8_t>(std::lround(k.value) + 128));
    return command;
  };
  struct Case {
    const char* page;
    const char* name;
    Qt::Key key;
    std::function<double()> model;
    std::function<double(QWidget*)> shown;
    std::function<Bytes()> written;  // from the model
  };
  const Case cases[] = {
      {"TabSheet9", "Temp_LPG_changer", Qt::Key_Up, [&] { return static_cast<double>(m.Temp_LPG_changer.value); },
       [](QWidget* w) { return static_cast<double>(static_cast<ui::SettingControl*>(w)->value()); },
       [&] { return Bytes{0x0F, static_cast<std::uint8_t>(m.Temp_LPG_changer.value)}; }},
      {"TabSheet8", "Kor_1", Qt::Key_Down, [&] { return m.Kor[0].value; },
       [](QWidget* w) { return static_cast<ui::NumericSpin*>(w)->value(); }, kor},
  };
  for (const Case& c : cases) {
    QWidget* control = ShowPage(demo, c.page)->findChild<QWidget*>(QString::fromLatin1(c.name));
    QVERIFY2(control, c.name);
    const std::uint8_t code = c.written().front();
    const std::size_t writes = CommandsWith(demo.controller, code).size();
    const double before = c.model();
    control->setFocus();
    testing::HoldKey(control, c.key, 4, false);
    demo.window.refresh();
    QVERIFY2(Drain(demo), c.name);
    QVERIFY2(CommandsWith(demo.controller, code).size() == writes, c.name);
    const double held = c.shown(control);
    QVERIFY2(std::abs(held - before) >= 5 && c.model() == held, c.name);  // a step at every press
    QTest::simulateEvent(control, false, c.key, Qt::NoModifier, QString(), false);
    QVERIFY2(Drain(demo), c.name);
    const auto sent = CommandsWith(demo.controller, code);
    QVERIFY2(sent.size() == writes + 1, c.name);
    QVERIFY2(sent.back() == c.written(), c.name);
    QVERIFY2(c.shown(control) == held && c.model() == held, c.name);
  }
}

// A dial whose setting the controller keeps in steps of 10 ms or 100 rpm steps
// by as much: a step between would show a value the controller rounds away.
void ExactInputTest::aDialStopsOnlyOnValuesTheControllerHolds() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(Drain(demo));
  QApplication::setActiveWindow(&demo.window);
  auto& m = demo.tool.model();
  QWidget* page = ShowPage(demo, "TabSheet9");
  int dials = 0;
  for (auto* dial : page->findChildren<ui::Dial*>()) {
    if (!dial->isVisible()) continue;
    ++dials;
    const QByteArray name = dial->objectName().toLatin1();
    dial->setFocus();
    testing::HoldKey(dial, Qt::Key_Up, 2);
    QVERIFY2(Drain(demo), name);
    const ImageComparison held = CompareWithWindow(demo.controller.answer({0x66, 0x00}), "ver_2", m,
                                                   demo.tool.mapState().CorrectionMap, demo.vp.locale, demo.tool.texts());
    for (const SettingDifference& d : held.settings)
      qWarning("%s: the window shows %s, the controller holds %s", name.constData(), d.inController.c_str(), d.inFile.c_str());
    QVERIFY2(held.settings.empty(), name);
  }
  QVERIFY(dials >= 6);
}

void ExactInputTest::aLeftClickOnAnyNodeSelectsThatNode() {
  testing::SimWindow demo;
  QWidget* mapTab = ConnectedMapEditor(demo, 2);
  QVERIFY(mapTab);
  auto* chart = mapTab->findChild<MapChartView*>(QStringLiteral("Chart2"));
  QWidget* plot = chart->viewport();
  auto& model = demo.tool.model();
  // Where the point (t, multiplier) of a series is drawn.
  const auto pixel = [&](double t, double y, std::size_t series) {
    QXYSeries* part = chart->partsOf(series).front();
    return chart->chart()->mapToScene(chart->chart()->mapToPosition(QPointF(t, y), part)).toPoint();
  };
  const auto curveAt = [&](double t) { return model.Chart2.series[0].points[static_cast<std::size_t>(std::lround(t * 10) - 10)].y; };
  const auto press = [&](Qt::MouseButton button, QPoint where) {
    QTest::mouseClick(plot, button, {}, where);
    demo.window.refresh();
  };
  const QPoint node5 = pixel(5.0, curveAt(5.0), 0);

  // A right click adds a node at 5 ms and selects it: the red mark lies over it.
  press(Qt::RightButton, node5);
  QCOMPARE(model.Chart2.series[1].points.size(), std::size_t{3});
  QCOMPARE(model.Chart2.series[2].points.size(), std::size_t{1});

  // A learned-curve point over the end node at 25.5 ms.
  const window::ChartPoint end = model.Chart2.series[1].points.back();
  model.Chart2.series[6].add(end.x, end.y, colors::kRed);
  demo.window.refresh();

  struct Case {
    const char* what;
    bool wholeCurveFirst;
    QPoint at;
    double nodeTime;
  };
  const Case cases[] = {
      {"the node just added, under its red mark", false, node5, 5.0},
      {"the same node once the whole curve was selected", true, node5, 5.0},
      {"an end node under a learned-curve point", true, pixel(end.x, end.y, 1), 25.5},
  };
  for (const Case& c : cases) {
    if (c.wholeCurveFirst) {
      press(Qt::LeftButton, pixel(12.0, curveAt(12.0), 0));
      QVERIFY(demo.tool.mapState().selection == map::SelectionMode::WholeCurve);
    }
    press(Qt::LeftButton, c.at);
    QVERIFY2(demo.tool.mapState().selection == map::SelectionMode::Node, c.what);
    QVERIFY2(std::abs(demo.tool.mapState().SelectedPoint.time - c.nodeTime) < 1e-9, c.what);
  }

  // Up on the node at 5 ms reshapes the curve between its neighbours, the end
  // nodes, which stay: the whole curve would have moved them too.
  press(Qt::LeftButton, node5);
  const Bytes before = ControllerMap(demo.controller);
  QTest::keyClick(mapTab->findChild<QWidget*>(QStringLiteral("Ed_chart2")), Qt::Key_Up);
  QVERIFY(Drain(demo));
  const Bytes after = ControllerMap(demo.controller);
  QCOMPARE(after[40], static_cast<std::uint8_t>(before[40] + 1));  // 5.0 ms is cell 41
  QCOMPARE(after[0], before[0]);
  QCOMPARE(after[245], before[245]);
}

void ExactInputTest::noPageChangesWhileAnAdaptationRuns() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  auto& m = demo.tool.model();
  // The dial shows whole degrees: 50 may stand for 49.7, still too cold to adapt.
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return m.TempWoda.value >= 51 && m.RPM_Edit.value >= 1; }, 300000));
  QWidget* page = ShowPage(demo, "TabSheet3");
  QVERIFY(Drain(demo));  // the service read the page asks for goes out first
  QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("Button_start")), Qt::LeftButton);
  QCOMPARE(demo.tool.adaptationData().AdaptationState, 0);
  auto* info = page->findChild<QLabel*>(QStringLiteral("Adaptacja_info"));
  const QString running = info->text();
  QVERIFY(!running.trimmed().isEmpty());

  auto* tabs = demo.window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
  QTabBar* bar = tabs->tabBar();
  QAccessibleInterface* barAccess = QAccessible::queryAccessibleInterface(bar);
  QVERIFY(barAccess);
  const int mapIndex = tabs->indexOf(demo.window.findChild<QWidget*>(QStringLiteral("TabSheet4")));
  const std::size_t reads = FramesWith(demo.controller, 0x4E);
  struct Attempt {
    const char* what;
    std::function<void()> act;
  };
  const Attempt attempts[] = {
      {"Ctrl+Tab", [&] { QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier); }},
      {"Ctrl+Shift+Tab", [&] { QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Ctrl+PgDown", [&] { QTest::keyClick(tabs, Qt::Key_PageDown, Qt::ControlModifier); }},
      {"Ctrl+PgUp", [&] { QTest::keyClick(tabs, Qt::Key_PageUp, Qt::ControlModifier); }},
      // The locked window disables its tab bar, and a disabled bar drops the
      // click; enabled here, the click reaches the bar and changes its tab,
      // and the tab control puts it back.
      {"a click on the map's tab",
       [&] {
         bar->setEnabled(true);
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(mapIndex).center());
         QVERIFY(bar->isEnabled());
       }},
      {"an accessible press on the map's tab",
       [&] {
         QAccessibleInterface* tab = barAccess->child(mapIndex);
         QVERIFY(tab && tab->actionInterface());
         tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
       }},
  };
  for (const Attempt& a : attempts) {
    a.act();
    QCoreApplication::processEvents();  // the pages' handlers run once the event is done
    demo.window.refresh();
    QVERIFY2(tabs->currentWidget() == page, a.what);
    QVERIFY2(m.tab_control.active == "TabSheet3", a.what);
    QVERIFY2(info->text() == running, a.what);
    QVERIFY2(demo.vp.dialogs.questions.empty(), a.what);  // the map tab asks nothing on leaving
  }
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.adaptationData().AdaptationState >= 5; }, 120000));
  // No service read took the place of the run's commands, and its step values went out.
  QCOMPARE(FramesWith(demo.controller, 0x4E), reads);
  QVERIFY(!demo.controller.adaptation().stepValues.empty());
  QVERIFY(demo.controller.adaptation().running);
}

void ExactInputTest::startDoesNothingWithoutALink() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  // A replay shows a warm engine running, with no controller behind it.
  auto& m = demo.tool.model();
  m.RPM_Edit.value = 820;
  m.TempWoda.value = 85;
  QWidget* page = ShowPage(demo, "TabSheet3");
  auto* start = page->findChild<QPushButton*>(QStringLiteral("Button_start"));
  QTest::mouseClick(start, Qt::LeftButton);
  start->setFocus();
  QTest::keyClick(start, Qt::Key_Space);
  demo.vp.scheduler.advance(10000);
  QCOMPARE(demo.tool.adaptationData().AdaptationState, adaptation_samples::kIdle);
  QVERIFY(m.tab_control.enabled && m.Pliki1.enabled);
  QVERIFY(demo.controller.framesSeen().empty());
  QVERIFY(demo.vp.dialogs.messages.empty());
}

void ExactInputTest::aTransferConfirmedAfterTheLinkDroppedLeavesTheWindowUsable() {
  for (const char* item : {"Zapis1", "Reset1"}) {
    testing::SimWindow demo;
    QVERIFY(demo.Show());
    QVERIFY(demo.Connect());
    QVERIFY(Drain(demo));
    // The link times out while the save dialog or the reset question is open.
    demo.vp.dialogs.whileAsking = [&] {
      demo.controller.options().fault = sim::Fault::Silence;
      demo.vp.scheduler.advance(10000);
    };
    demo.vp.dialogs.files.push_back(std::string("/home/fitter/car.tvu"));
    demo.vp.dialogs.answers.push_back(true);
    demo.window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    QVERIFY2(!demo.tool.model().Polacz_switch.on, item);
    demo.vp.scheduler.advance(5000);
    demo.window.refresh();
    QVERIFY2(demo.tool.model().inputEnabled, item);
    QVERIFY2(demo.window.menuBar()->isEnabled(), item);
    QVERIFY2(demo.window.findChild<QWidget*>(QStringLiteral("Panel1Gora"))->isEnabled(), item);
    QVERIFY2(demo.vp.files.files.empty(), item);
    // The fitter connects again and works on.
    demo.controller.options().fault = sim::Fault::None;
    demo.vp.dialogs.whileAsking = nullptr;
    QVERIFY(demo.Connect());
    QVERIFY2(Drain(demo), item);
  }
}

void ExactInputTest::undoNeedsTheLinkTheMapWasReadOn() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(Drain(demo));
  QWidget* mapTab = ConnectedMapEditor(demo, 0);
  QVERIFY(mapTab);
  QApplication::setActiveWindow(&demo.window);
  auto* undo = mapTab->findChild<QPushButton*>(QStringLiteral("Cofnij_mape_button"));
  auto* spin = mapTab->findChild<QWidget*>(QStringLiteral("AbSpinButton1"));
  const Bytes read = ControllerMap(demo.controller);

  // With no region marked, a click on the upper half raises the whole map a step.
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() / 4));
  QVERIFY(Drain(demo));
  const Bytes raised = ControllerMap(demo.controller);
  QCOMPARE(raised[100], static_cast<std::uint8_t>(read[100] + 1));
  QVERIFY(undo->isEnabled());
  // Connected, the keys undo and redo the step in the controller.
  mapTab->setFocus();
  QTest::keyClick(mapTab, Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(Drain(demo));
  QCOMPARE(ControllerMap(demo.controller), read);
  QTest::keyClick(mapTab, Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(Drain(demo));
  QCOMPARE(ControllerMap(demo.controller), raised);

  // Disconnected, the button is greyed and the keys, which reach the handler
  // whatever the button shows, change nothing.
  demo.window.findChild<QAction*>(QStringLiteral("rozlacz1"))->trigger();
  QVERIFY(!undo->isEnabled());
  const map::TCorrectionMap shown = demo.tool.mapState().CorrectionMap;
  QApplication::setActiveWindow(&demo.window);
  mapTab->setFocus();
  QTest::keyClick(mapTab, Qt::Key_Z, Qt::ControlModifier);
  demo.window.refresh();
  QVERIFY(demo.tool.link().Queue().current.empty());
  QVERIFY(demo.tool.mapState().CorrectionMap == shown);

  // Connected again, the history starts from the map just read.
  QVERIFY(demo.Connect());
  QVERIFY(Drain(demo));
  QVERIFY(!undo->isEnabled());
}

void ExactInputTest::everyTextAnInstrumentDrawsIsReadable() {
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  QVERIFY(demo.vp.scheduler.advanceUntil([&] { return demo.tool.model().RPM_Edit.value >= 1; }, 300000));
  QVERIFY(Drain(demo));
  auto* tabs = demo.window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
  QStringList unread;
  for (const char* language : {"PolskiPL", "Thai"}) {
    QVERIFY(demo.tool.languages().Check_jazyk(language));
    demo.window.refresh();
    for (int page = 0; page < tabs->count(); ++page) {
      if (!tabs->isTabVisible(page)) continue;
      tabs->setCurrentIndex(page);
      QCoreApplication::processEvents();
      for (QWidget* w : demo.window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&demo.window) || dynamic_cast<ui::AccessibleInstrument*>(w) == nullptr) continue;
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
        QVERIFY(access);
        const QString readable = QStringList{access->text(QAccessible::Name), access->text(QAccessible::Value),
                                             access->text(QAccessible::Description)}
                                     .join(QLatin1Char('\n'));
        for (const testing::DrawnText& drawn : testing::DrawnTexts(w))
          if (!drawn.text.trimmed().isEmpty() && !readable.contains(drawn.text.trimmed()))
            unread << QStringLiteral("%1 %2: \"%3\" not in \"%4\"")
                          .arg(QLatin1String(language), w->objectName(), drawn.text, readable);
      }
    }
  }
  unread.removeDuplicates();
  for (const QString& line : unread) qInfo().noquote() << line;
  QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("%1 texts not readable").arg(unread.size())));

  // The gas share in its own unit, as the bar's text shows it.
  demo.tool.model().gaz_na_benzyna.value = 3.7;
  demo.window.refresh();
  auto* share = demo.window.findChild<QProgressBar*>(QStringLiteral("gaz_na_benzyna"));
  QAccessibleInterface* shareAccess = QAccessible::queryAccessibleInterface(share);
  QVERIFY(shareAccess && shareAccess->valueInterface());
  QCOMPARE(shareAccess->valueInterface()->currentValue().toDouble(), 3.7);
  QCOMPARE(shareAccess->valueInterface()->maximumValue().toDouble(), 100.0);
  QCOMPARE(shareAccess->text(QAccessible::Value), share->text());
  QVERIFY2(share->text().startsWith(share->locale().toString(3.7, 'f', 1) + QStringLiteral(" %")), qPrintable(share->text()));
}

QTEST_MAIN(ExactInputTest)
#include "exact_input_test.moc"
