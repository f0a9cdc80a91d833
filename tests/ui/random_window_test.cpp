// The whole window over the simulated controller in virtual time, driven by a
// seeded random fitter through real input: clicks, wheel notches with and
// without the focus, held keys, drags on the map views, tab changes, menu
// items, and faults of the line struck at random moments. After each run the
// window is not left greyed, and once the link has settled a fresh settings
// read changes nothing the window shows: every setting control and the map
// show what the controller holds. A write that was lost, or one that was never
// asked for, shows up as a control that changes at that read.
//
// The seeds come from TAVU_RANDOM_SEEDS ("1-500", "7,12,40"); without it a
// fixed few run. scripts/random-window runs many and names the first that fails.
// A failure prints the fitter's steps; TAVU_RANDOM_STEPS=1 prints them always.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QXYSeries>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <random>

#include "core/controller/setting_controls.h"
#include "core/files/file_compare.h"
#include "core/map/correction_map.h"
#include "input_events.h"
#include "sim/settings_block.h"
#include "sim_window.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/instruments/setting_control.h"
#include "ui/instruments/spin_button.h"
#include "ui/instruments/toggle_switch.h"
#include "ui/instruments/wheel_guard.h"
#include "ui/map/map_chart_view.h"
#include "ui/map/map_grid_view.h"

using namespace tavu;

namespace {

// The seeds of this run: TAVU_RANDOM_SEEDS as a list of numbers and ranges.
std::vector<unsigned> Seeds() {
  const QByteArray asked = qgetenv("TAVU_RANDOM_SEEDS");
  if (asked.isEmpty()) return {1, 2, 3, 4, 5, 6};
  std::vector<unsigned> seeds;
  for (const QByteArray& part : asked.split(',')) {
    const QList<QByteArray> ends = part.trimmed().split('-');
    bool ok1 = false, ok2 = true;
    const unsigned first = ends.front().toUInt(&ok1);
    const unsigned last = ends.size() == 2 ? ends.back().toUInt(&ok2) : first;
    if (!ok1 || !ok2 || ends.size() > 2 || last < first) qFatal("TAVU_RANDOM_SEEDS: \"%s\" is no seed or range", part.constData());
    for (unsigned s = first; s <= last; ++s) seeds.push_back(s);
  }
  return seeds;
}

// What a setting's widget shows, read from the widget itself.
QString Shown(const QWidget* w) {
  if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->currentText();
  if (const auto* spin = qobject_cast<const ui::NumericSpin*>(w)) return spin->text();
  if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isChecked() ? "on" : "off";
  if (const auto* control = qobject_cast<const ui::SettingControl*>(w)) return QString::number(control->value());
  return QStringLiteral("?");
}

// Everything the window shows of the settings and the map, by name: the
// model's texts (as the file comparison reads them), the widgets, and the map.
using Picture = std::map<QString, QString>;

Picture Take(testing::SimWindow& demo) {
  Picture p;
  auto& m = demo.tool.model();
  const SettingValueTexts texts = ValueTextsOf(demo.vp.locale, demo.tool.texts());
  for (const SettingControl& c : SettingControls()) {
    const QString name = QString::fromStdString(c.name);
    p[name + " (model)"] = QString::fromStdString(c.value(m, texts));
    const QStringList widgets = name == "LPG_CNG_RadioButton" ? QStringList{"LPG_RadioButton", "CNG_RadioButton"}
                                                               : QStringList{name};
    for (const QString& w : widgets)
      if (const auto* widget = demo.window.findChild<QWidget*>(w)) p[w + " (widget)"] = Shown(widget);
  }
  const Bytes map = map::EncodeMapBytes(demo.tool.mapState().CorrectionMap);
  for (std::size_t i = 0; i < map.size(); ++i) p[QStringLiteral("map cell %1").arg(i + 1, 3)] = QString::number(map[i]);
  // The map's curve as the region editor's chart draws it, all its coloured parts.
  auto* chart = demo.window.findChild<ui::MapChartView*>(QStringLiteral("Chart1"));
  std::vector<QPointF> drawn;
  for (QXYSeries* part : chart->partsOf(0))
    for (const QPointF& point : part->points()) drawn.push_back(point);
  std::sort(drawn.begin(), drawn.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  QStringList curve;
  for (const QPointF& point : drawn) curve << QString::number(point.y(), 'f', 2);
  p[QStringLiteral("Chart1 curve")] = curve.join(' ');
  return p;
}

// A seeded fitter at the window: each step is one gesture with real events,
// or time passing, or a fault of the line.
class Fitter {
 public:
  Fitter(testing::SimWindow& demo, unsigned seed) : demo_(demo), random_(seed) {}

  std::vector<QString> log;

  void Step() {
    QApplication::setActiveWindow(&demo_.window);
    demo_.vp.dialogs.answers.clear();
    demo_.vp.dialogs.files.clear();  // no file dialog is ever answered
    const std::size_t pick = Below(20);
    if (pick < 2) ChangeTab();
    else if (pick < 3) ChangeMapPage();
    else if (pick < 8) UseSettingControl();
    else if (pick < 12) UseMap();
    else if (pick < 14) Click();
    else if (pick < 15) Menu();
    else if (pick < 16) StrikeFault();
    else Wait();
    demo_.vp.dialogs.answers.clear();
    QCoreApplication::processEvents();  // the pages' show and hide handlers run after their event
    demo_.window.refresh();
  }

  // Every gesture ended, the line sound again, and the link up.
  void Finish() {
    Note("finish: every wheel turn ends, the line is sound");
    EndTurns();
    demo_.controller.options().fault = sim::Fault::None;
    // Replies a late line held back still arrive, into whatever the link awaits
    // then, and may end it in a time-out as on a fitter's line: let them all
    // come, and such a time-out run out, before the link is looked at.
    demo_.vp.scheduler.advance(sim::kDelayFaultMs + kReplyTimeoutMs + 500);
    // A greeting under way ends, in a link or in a drop, within its attempts.
    demo_.vp.scheduler.advanceUntil([&] { return demo_.tool.link().IsConnected() || demo_.tool.link().LinkState().empty(); },
                                    20000);
    if (!demo_.tool.link().IsConnected()) {
      Note("finish: connect");
      demo_.Connect();
    }
  }

 private:
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  template <typename T>
  T Pick(const std::vector<T>& from) { return from[Below(from.size())]; }
  void Note(const QString& what) { log.push_back(QStringLiteral("%1 ms: %2").arg(demo_.vp.scheduler.nowMs()).arg(what)); }

  QTabWidget* Tabs() const { return demo_.window.findChild<QTabWidget*>(QStringLiteral("tab_control")); }

  // The widgets of one kind the fitter can reach now.
  template <typename W>
  std::vector<W*> Reachable(QWidget* under = nullptr) const {
    std::vector<W*> found;
    for (W* w : (under ? under : &demo_.window)->template findChildren<W*>())
      if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty()) found.push_back(w);
    return found;
  }

  static QPoint Inside(const QRect& r, double fx, double fy) {
    return {r.left() + static_cast<int>(fx * (r.width() - 1)), r.top() + static_cast<int>(fy * (r.height() - 1))};
  }
  double Fraction() { return static_cast<double>(Below(1000)) / 1000.0; }

  static void MoveHolding(QWidget* widget, Qt::MouseButtons buttons, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&move);
    qApp->notify(widget, &move);
  }
  void Drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(widget, button, {}, from);
    MoveHolding(widget, button, (from + to) / 2);
    MoveHolding(widget, button, to);
    QTest::mouseRelease(widget, button, {}, to);
  }

  void ChangeTab() {
    QTabWidget* tabs = Tabs();
    QTabBar* bar = tabs->tabBar();
    if (Chance(70)) {
      std::vector<int> shown;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) shown.push_back(i);
      const int i = Pick(shown);
      Note(QStringLiteral("click on the tab %1").arg(tabs->widget(i)->objectName()));
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    } else {
      Note("Ctrl+Tab");
      QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    }
  }

  void ChangeMapPage() {
    auto* pages = demo_.window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (!pages->isVisible()) return Wait();
    const int i = static_cast<int>(Below(static_cast<std::size_t>(pages->count())));
    if (!pages->isTabVisible(i)) return;
    Note(QStringLiteral("click on the map page %1").arg(pages->widget(i)->objectName()));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
  }

  // A notch or a few of the wheel, over a control with the focus or without.
  void Turn(QWidget* control) {
    const bool focused = Chance(60);
    if (focused) control->setFocus(Qt::MouseFocusReason);
    const int notches = 1 + static_cast<int>(Below(4));
    const int delta = Chance(50) ? 120 : -120;
    Note(QStringLiteral("%1 notches of %2 over %3 %4").arg(notches).arg(delta).arg(control->objectName(),
                                                                                   focused ? "with the focus" : "without it"));
    for (int n = 0; n < notches; ++n) testing::Notch(control, delta);
    if (Chance(50)) {
      Note("the wheel rests");
      EndTurns();
    }
  }

  void Hold(QWidget* control, Qt::Key key) {
    control->setFocus(Qt::TabFocusReason);
    const int repeats = static_cast<int>(Below(8));
    Note(QStringLiteral("%1 held over %2, %3 repeats").arg(QKeySequence(key).toString(), control->objectName()).arg(repeats));
    testing::HoldKey(control, key, repeats);
  }

  void UseSettingControl() {
    std::vector<QWidget*> controls;
    for (QWidget* w : Reachable<QWidget>())
      if ((FindSettingControl(w->objectName().toStdString()) && !qobject_cast<QLineEdit*>(w)) ||
          QStringList{"Ch_U_LPG_changer", "LPG_RadioButton", "CNG_RadioButton"}.contains(w->objectName()))
        controls.push_back(w);
    if (controls.empty()) return ChangeTab();
    QWidget* control = Pick(controls);
    const Qt::Key key = Chance(50) ? Qt::Key_Up : Qt::Key_Down;
    if (auto* list = qobject_cast<QComboBox*>(control)) {
      if (Chance(50)) return Turn(list);
      list->setFocus(Qt::TabFocusReason);
      Note(QStringLiteral("%1 on %2").arg(QKeySequence(key).toString(), list->objectName()));
      return QTest::keyClick(list, key);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      Note(QStringLiteral("click on %1").arg(button->objectName()));
      return QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    if (qobject_cast<ui::NumericSpin*>(control)) {
      if (Chance(50)) return Turn(control);
      return Hold(control, key);
    }
    if (qobject_cast<ui::SettingControl*>(control)) {
      switch (Below(3)) {
        case 0: return Turn(control);
        case 1: return Hold(control, key);
        default: {
          const QPoint from = Inside(control->rect(), Fraction(), Fraction());
          const QPoint to = Inside(control->rect(), Fraction(), Fraction());
          Note(QStringLiteral("drag over %1 from (%2,%3) to (%4,%5)")
                   .arg(control->objectName())
                   .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
          return Drag(control, from, to);
        }
      }
    }
  }

  void UseMap() {
    auto* pages = demo_.window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (!pages->isVisible() || !pages->isEnabled()) return ChangeTab();
    const QString page = pages->currentWidget()->objectName();
    if (page == "Typ_E") {
      auto* box = demo_.window.findChild<QWidget*>(QStringLiteral("PaintBox1"));
      auto* spin = demo_.window.findChild<ui::SpinButton*>(QStringLiteral("AbSpinButton1"));
      if (Chance(40) && box->isEnabled()) {
        const QPoint from = Inside(box->rect(), Fraction(), 0.5), to = Inside(box->rect(), Fraction(), 0.5);
        Note(QStringLiteral("drag over PaintBox1 from x %1 to %2").arg(from.x()).arg(to.x()));
        return Drag(box, from, to);
      }
      if (!spin->isEnabled()) return;
      const bool up = Chance(50);
      Note(QStringLiteral("click on AbSpinButton1 %1").arg(up ? "up" : "down"));
      return QTest::mouseClick(spin, Qt::LeftButton, {}, Inside(spin->rect(), 0.5, up ? 0.2 : 0.8));
    }
    if (page == "TypB") {
      auto* grid = demo_.window.findChild<ui::MapGridView*>(QStringLiteral("MAPGrid"));
      const auto at = [&](int column, int row) {
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        return grid->visualRect(index).center();
      };
      const int column = static_cast<int>(Below(246)), row = 130 + static_cast<int>(Below(40));
      switch (Below(3)) {
        case 0: {
          const int toColumn = std::min(245, column + static_cast<int>(Below(30))), toRow = row + static_cast<int>(Below(20));
          Note(QStringLiteral("drag over MAPGrid from cell %1 row %2 to cell %3 row %4").arg(column).arg(row).arg(toColumn).arg(toRow));
          const QPoint from = at(column, row);
          QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
          MoveHolding(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(toRow, toColumn)).center());
          return QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                                     grid->visualRect(grid->model()->index(toRow, toColumn)).center());
        }
        case 1:
          Note(QStringLiteral("click on MAPGrid cell %1 row %2").arg(column).arg(row));
          return QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(column, row));
        default:
          return Hold(grid, Pick(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}));
      }
    }
    // The node editor: a right click adds a node where the curve lies, a left
    // click selects it, and the keys move what is selected.
    auto* chart = demo_.window.findChild<ui::MapChartView*>(QStringLiteral("Chart2"));
    auto* keys = demo_.window.findChild<QWidget*>(QStringLiteral("Ed_chart2"));
    const auto& curve = demo_.tool.model().Chart2.series[0].points;
    if (Chance(50) && !curve.empty() && !chart->partsOf(0).empty()) {
      const auto& point = curve[Below(curve.size())];
      const QPoint at = chart->chart()
                            ->mapToScene(chart->chart()->mapToPosition(QPointF(point.x, point.y), chart->partsOf(0).front()))
                            .toPoint();
      const Qt::MouseButton button = Chance(50) ? Qt::RightButton : Qt::LeftButton;
      Note(QStringLiteral("%1 click on Chart2 at %2 ms").arg(button == Qt::RightButton ? "right" : "left").arg(point.x));
      return QTest::mouseClick(chart->viewport(), button, {}, at);
    }
    if (keys && keys->isEnabled()) {
      const Qt::Key key = Chance(50) ? Qt::Key_Up : Qt::Key_Down;
      Note(QStringLiteral("%1 on Ed_chart2").arg(QKeySequence(key).toString()));
      QTest::keyClick(keys, key);
    }
  }

  // Buttons and keys beside the settings: the map's undo and redo, the switches.
  void Click() {
    switch (Below(4)) {
      case 0:
      case 1: {
        std::vector<QWidget*> buttons;
        for (const char* name : {"Cofnij_mape_button", "Ponow_mape_button", "Polacz_switch", "paliwo_Switch"})
          if (auto* w = demo_.window.findChild<QWidget*>(QString::fromLatin1(name)); w->isVisible() && w->isEnabled())
            buttons.push_back(w);
        if (buttons.empty()) return Wait();
        QWidget* button = Pick(buttons);
        Note(QStringLiteral("click on %1").arg(button->objectName()));
        return QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      }
      default: {
        const bool redo = Chance(40);
        Note(redo ? "Ctrl+Y" : "Ctrl+Z");
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &demo_.window;
        QTest::keyClick(target, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
      }
    }
  }

  // A menu item that opens no file dialog, if the menu bar and its menu let it.
  void Menu() {
    if (!demo_.window.menuBar()->isEnabled()) return Wait();
    // The port menu is built as it opens.
    if (auto* ports = demo_.window.findChild<QMenu*>(QStringLiteral("PortCOM"))) emit ports->aboutToShow();
    std::vector<QAction*> items;
    for (QMenu* menu : demo_.window.menuBar()->findChildren<QMenu*>()) {
      if (!menu->isEnabled()) continue;
      for (QAction* a : menu->actions()) {
        static const QStringList kItems{"Reset1",      "Podglad1",    "polacz",   "rozlacz1", "Lacz_ponownie1",
                                        "demo",        "NiemieckiDE", "AngielskiGB", "PolskiPL"};
        if (a->isVisible() && a->isEnabled() && kItems.contains(a->objectName())) items.push_back(a);
      }
    }
    if (items.empty()) return Wait();
    QAction* item = Pick(items);
    const bool yes = Chance(50);
    demo_.vp.dialogs.answers.push_back(yes);
    Note(QStringLiteral("menu item %1%2").arg(item->objectName(), item->objectName() == "Reset1" ? (yes ? ", yes" : ", no") : ""));
    item->trigger();
  }

  void StrikeFault() {
    static const std::vector<std::pair<sim::Fault, const char*>> kFaults{
        {sim::Fault::Noise, "noise"},           {sim::Fault::DropMidReply, "a drop mid-reply"},
        {sim::Fault::Silence, "silence"},       {sim::Fault::Delay, "a late reply"},
        {sim::Fault::TruncatedReply, "truncated replies"}, {sim::Fault::WrongEcho, "a wrong echo"},
        {sim::Fault::GarbageFirstByte, "a garbage first byte"}};
    auto& fault = demo_.controller.options().fault;
    if (fault != sim::Fault::None) {
      Note("the line is sound again");
      fault = sim::Fault::None;
      return;
    }
    const auto& [kind, name] = Pick(kFaults);
    Note(QStringLiteral("the line has %1").arg(name));
    fault = kind;
  }

  void Wait() {
    const std::int64_t ms = Chance(30) ? static_cast<std::int64_t>(Below(60)) : static_cast<std::int64_t>(Below(2500));
    Note(QStringLiteral("%1 ms pass").arg(ms));
    demo_.vp.scheduler.advance(ms);
  }

  // Ends every turn of the wheel that is still waiting to rest.
  void EndTurns() {
    for (auto* guard : demo_.window.findChildren<ui::WheelGuard*>())
      for (auto* timer : guard->findChildren<QTimer*>()) testing::Fire(timer);
  }

  testing::SimWindow& demo_;
  std::mt19937 random_;
};

}  // namespace

// Steps of one run: enough for faults to meet edits under way.
constexpr int kSteps = 200;

class RandomWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { ui::InstallInstrumentAccessibility(); }
  void theWindowShowsWhatTheControllerHolds_data();
  void theWindowShowsWhatTheControllerHolds();
};

void RandomWindowTest::theWindowShowsWhatTheControllerHolds_data() {
  QTest::addColumn<unsigned>("seed");
  for (unsigned seed : Seeds()) QTest::addRow("seed %u", seed) << seed;
}

void RandomWindowTest::theWindowShowsWhatTheControllerHolds() {
  QFETCH(unsigned, seed);
  qInfo("seed %u", seed);
  testing::SimWindow demo;
  QVERIFY(demo.Show());
  QVERIFY(demo.Connect());
  Fitter fitter(demo, seed);
  QStringList faults;
  const auto fail = [&](const QString& what) { faults << what; };

  for (int step = 0; step < kSteps; ++step) fitter.Step();
  fitter.Finish();
  auto& m = demo.tool.model();
  const bool settled =
      demo.vp.scheduler.advanceUntil([&] { return demo.tool.link().IsSettled() && m.inputEnabled; }, 60000);
  demo.window.refresh();
  if (!m.Polacz_switch.on) fail("the link did not come up");
  if (!settled)
    fail(QStringLiteral("the link did not settle (state \"%1\", %2 waiting, window %3)")
             .arg(QString::fromStdString(demo.tool.link().LinkState()))
             .arg(demo.tool.link().WaitingCount())
             .arg(m.inputEnabled ? "released" : "grey"));
  if (!m.inputEnabled) fail("the window stayed greyed");

  if (faults.isEmpty()) {
    // The controller's block as the window would show it, against the window.
    const ImageComparison shown = CompareWithWindow(demo.controller.answer({0x66, 0x00}), "ver_2", m,
                                                    demo.tool.mapState().CorrectionMap, demo.vp.locale, demo.tool.texts());
    for (const auto& d : shown.settings)
      fail(QStringLiteral("%1: the window shows %2, the controller holds %3")
               .arg(QString::fromStdString(d.name), QString::fromStdString(d.inController), QString::fromStdString(d.inFile)));
    for (const auto& c : shown.cells)
      fail(QStringLiteral("map cell %1: the window holds %2, the controller %3").arg(c.cell).arg(c.inController).arg(c.inFile));

    // A fresh read changes nothing the window shows.
    const Picture before = Take(demo);
    demo.tool.link().CommandAttempts = 5;
    if (!demo.tool.link().QueueCommand({0x66, 0x00})) fail("the final read was not queued");
    const std::size_t reads = std::count_if(demo.controller.framesSeen().begin(), demo.controller.framesSeen().end(),
                                            [](const Bytes& f) { return f.size() > 2 && f[1] == 0x66; });
    if (!demo.vp.scheduler.advanceUntil([&] { return demo.tool.link().IsSettled() && m.inputEnabled; }, 20000))
      fail("the final read did not settle");
    demo.window.refresh();
    const std::size_t readsAfter = std::count_if(demo.controller.framesSeen().begin(), demo.controller.framesSeen().end(),
                                                 [](const Bytes& f) { return f.size() > 2 && f[1] == 0x66; });
    if (readsAfter != reads + 1) fail(QStringLiteral("%1 reads went out, not one").arg(readsAfter - reads));
    const Picture after = Take(demo);
    for (const auto& [name, value] : before)
      if (after.at(name) != value) fail(QStringLiteral("%1 showed \"%2\", after the read \"%3\"").arg(name, value, after.at(name)));
  }

  if (!faults.isEmpty() || qEnvironmentVariableIsSet("TAVU_RANDOM_STEPS")) {
    qInfo().noquote() << QStringLiteral("seed %1, the fitter's steps:").arg(seed);
    for (const QString& line : fitter.log) qInfo().noquote() << "  " << line;
  }
  QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(faults.join("; "))));
}

QTEST_MAIN(RandomWindowTest)
#include "random_window_test.moc"
