// The protocol trace window and the undo buttons of the "Mapa" tab over a
// simulated controller in virtual time, and pictures of both in three languages.
#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "ui/trace_window.h"
#include "sim_window.h"

using namespace tavu;

namespace {

// The test is a member of the window's fixture and names its parts directly.
struct TraceAndUndo : testing::SimWindow {
  void run();
};

}  // namespace

class TraceUndoTest : public QObject {
  Q_OBJECT
 private slots:
  void traceWindowListsFramesUntilSwitchedOffAndUndoButtonsStepTheMap();
};

void TraceUndoTest::traceWindowListsFramesUntilSwitchedOffAndUndoButtonsStepTheMap() { TraceAndUndo().run(); }

void TraceAndUndo::run() {
  QVERIFY(Show());

  // The menu item opens the trace and switches it on.
  QAction* open = window.findChild<QAction*>(QStringLiteral("Podglad1"));
  QVERIFY(open);
  QCOMPARE(tool.link().frameObserver(), nullptr);
  open->trigger();
  auto* trace = window.findChild<ui::TraceWindow*>(QStringLiteral("Podglad_form"));
  QVERIFY(trace && trace->isVisible());
  QCOMPARE(tool.link().frameObserver(), &tool.trace());

  QVERIFY(Connect());
  vp.scheduler.advance(3000);
  tool.model().Sel_cyl.index = 4;
  tool.commands().Sel_cylChange();
  vp.scheduler.advance(2000);
  window.refresh();

  auto* table = trace->findChild<QTableView*>(QStringLiteral("Podglad_lista"));
  QVERIFY(table);
  const auto* rows = table->model();
  QCOMPARE(static_cast<std::size_t>(rows->rowCount()), tool.trace().size());
  QCOMPARE(rows->index(0, 2).data().toString(), QString::fromStdString(tool.texts().Text(lang_row::kTraceOn)));
  QCOMPARE(rows->index(1, 2).data().toString(), QString::fromStdString(tool.texts().Text(lang_row::kTraceGreeting)));
  QCOMPARE(rows->index(1, 4).data().toString(), QStringLiteral("AA 66 01 11"));
  QCOMPARE(rows->index(1, 0).data().toString(), QStringLiteral("10:30:00.000"));  // the local clock

  // A row clicked stays selected while new rows are appended below it.
  table->scrollToTop();
  const QRect third = table->visualRect(rows->index(3, 2));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
  QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
  const QString selectedBytes = rows->index(3, 4).data().toString();
  const int before = rows->rowCount();
  vp.scheduler.advance(2000);
  window.refresh();
  QVERIFY(rows->rowCount() > before);
  QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
  QCOMPARE(table->selectionModel()->selectedRows()[0].row(), 3);
  QCOMPARE(rows->index(3, 4).data().toString(), selectedBytes);

  // The filter keeps the setting's request and its reply.
  auto* filter = trace->findChild<QLineEdit*>(QStringLiteral("Podglad_filtr"));
  filter->setText(QStringLiteral("sel_cyl"));
  QCOMPARE(rows->rowCount(), 2);
  QCOMPARE(rows->index(0, 4).data().toString(), QStringLiteral("AA 1B 05 CA"));
  filter->clear();

  // The map tab: two edits, then Ctrl+Z twice brings the first map back.
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
  QWidget* mapTab = window.findChild<QWidget*>(QStringLiteral("TabSheet4"));
  tabs->setCurrentWidget(mapTab);
  QCoreApplication::processEvents();
  auto* undo = mapTab->findChild<QPushButton*>(QStringLiteral("Cofnij_mape_button"));
  auto* redo = mapTab->findChild<QPushButton*>(QStringLiteral("Ponow_mape_button"));
  QVERIFY(undo && redo);
  QVERIFY(!undo->isEnabled() && !redo->isEnabled());
  const Bytes first = map::EncodeMapBytes(tool.mapState().CorrectionMap);
  tool.mapEditors().PaintBox1MouseUp();
  for (int i = 0; i < 2; ++i) {
    tool.mapEditors().AbSpinButton1UpClick();
    QVERIFY(vp.scheduler.advanceUntil([&] { return tool.link().Queue().current.empty(); }, 10000));
  }
  window.refresh();
  QVERIFY(undo->isEnabled() && !redo->isEnabled());
  QApplication::setActiveWindow(&window);  // the trace window took the focus when it opened
  QVERIFY(QTest::qWaitForWindowActive(&window));
  mapTab->setFocus();
  QTest::keyClick(mapTab, Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(redo->isEnabled());
  QVERIFY(vp.scheduler.advanceUntil([&] { return tool.link().Queue().current.empty(); }, 10000));
  undo->click();
  QCOMPARE(map::EncodeMapBytes(tool.mapState().CorrectionMap), first);
  QVERIFY(!undo->isEnabled() && redo->isEnabled());
  QTest::keyClick(mapTab, Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(undo->isEnabled());

  struct Language {
    const char* item;
    const char* name;
    const char* title;
  };
  for (const auto& [item, name, title] : {Language{"NiemieckiDE", "de", "Protokollmitschnitt"},
                                          Language{"Thai", "th", "บันทึกการสื่อสาร"},
                                          Language{"PolskiPL", "pl", "Podgląd transmisji"}}) {
    tool.languages().Check_jazyk(item);
    window.refresh();
    QCoreApplication::processEvents();
    QCOMPARE(undo->text(), QString::fromStdString(tool.model().Cofnij_mape_button.caption));
    QCOMPARE(trace->windowTitle(), QString::fromUtf8(title));
    QCOMPARE(open->text(), QString::fromUtf8(title));
    QVERIFY(window.grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/map_undo_%1.png").arg(QString::fromLatin1(name))));
    QVERIFY(trace->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/trace_%1.png").arg(QString::fromLatin1(name))));
  }

  // Minimised or closed, the trace records on; shown again, it lists all of it.
  trace->showMinimized();
  std::size_t held = tool.trace().size();
  vp.scheduler.advance(2000);
  window.refresh();
  QVERIFY(tool.trace().size() > held);
  trace->close();
  QCOMPARE(tool.link().frameObserver(), &tool.trace());
  held = tool.trace().size();
  vp.scheduler.advance(2000);
  QVERIFY(tool.trace().size() > held);
  open->trigger();
  window.refresh();
  QCOMPARE(static_cast<std::size_t>(rows->rowCount()), tool.trace().size());

  // Its switch, clicked, stops it and marks the gap; the space key starts it again.
  auto* record = trace->findChild<QCheckBox*>(QStringLiteral("Podglad_rejestruj"));
  QVERIFY(record && record->isChecked());
  QCOMPARE(record->text(), QString::fromStdString(tool.model().Podglad_rejestruj.caption));
  QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, QPoint(4, record->height() / 2));
  QCOMPARE(tool.link().frameObserver(), nullptr);
  QCOMPARE(tool.trace().at(tool.trace().size() - 1).kind, TraceKind::Off);
  held = tool.trace().size();
  vp.scheduler.advance(2000);
  QCOMPARE(tool.trace().size(), held);
  record->setFocus();
  QTest::keyClick(record, Qt::Key_Space);
  QCOMPARE(tool.link().frameObserver(), &tool.trace());
  QCOMPARE(tool.trace().at(tool.trace().size() - 1).kind, TraceKind::On);
}

QTEST_MAIN(TraceUndoTest)
#include "trace_undo_test.moc"
