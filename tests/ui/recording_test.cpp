// Recording and replay in the window, over the simulated controller in virtual
// time: the file menu's items, the status bar while recording, the replay
// window's play button, position (by mouse keys and by assistive technology
// alike) and time, closing it, and pictures of it in three languages.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QtTest>

#include "ui/replay_window.h"
#include "sim_window.h"

using namespace tavu;

namespace {

// The test is a member of the window's fixture and names its parts directly.
struct RecordAndReplay : testing::SimWindow {
  void run();
};

}  // namespace

class RecordingTest : public QObject {
  Q_OBJECT
 private slots:
  void recordsFromTheMenuAndReplaysInItsWindow();
};

void RecordingTest::recordsFromTheMenuAndReplaysInItsWindow() { RecordAndReplay().run(); }

void RecordAndReplay::run() {
  QVERIFY(Show());
  vp.clock.runWith(vp.scheduler);

  auto* record = window.findChild<QAction*>(QStringLiteral("Nagrywanie1"));
  auto* replay = window.findChild<QAction*>(QStringLiteral("Odtwarzanie1"));
  auto* status = window.findChild<QLabel*>(QStringLiteral("Nagrywanie_status"));
  QVERIFY(record && replay && status);
  QVERIFY(status->isHidden());

  // Recording needs a controller.
  record->trigger();
  QCOMPARE(vp.dialogs.messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(vp.dialogs.messages[0]), QString::fromStdString(tool.texts().Text(lang_row::kRecordNeedsLink)));

  QVERIFY(Connect());
  vp.scheduler.advance(3000);
  vp.dialogs.files.push_back("/rec/golf");
  record->trigger();
  QVERIFY(!status->isHidden());
  QCOMPARE(status->text(), QStringLiteral("Nagrywanie 00:00"));
  QCOMPARE(record->text(), QStringLiteral("Zatrzymaj nagrywanie"));
  vp.scheduler.advance(83'500);
  QCOMPARE(status->text(), QStringLiteral("Nagrywanie 01:23"));  // redrawn by the link's events
  QCoreApplication::processEvents();
  QVERIFY(status->width() >= status->sizeHint().width());  // the whole text shows
  QVERIFY(window.grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/recording_status_pl.png")));

  // Replay is refused while connected.
  replay->trigger();
  QCOMPARE(vp.dialogs.messages.size(), std::size_t{2});
  QVERIFY(!window.findChild<ui::ReplayWindow*>());

  record->trigger();
  QVERIFY(status->isHidden());
  QCOMPARE(record->text(), QStringLiteral("Nagraj dane na żywo…"));
  QVERIFY(vp.files.files.contains("/rec/golf.csv"));

  tool.session().rozlacz1Click();
  window.refresh();
  const std::size_t writes = controller.framesSeen().size();
  vp.dialogs.files.push_back("/rec/golf.csv");
  replay->trigger();
  auto* replayWindow = window.findChild<ui::ReplayWindow*>(QStringLiteral("Odtwarzanie_form"));
  QVERIFY(replayWindow && replayWindow->isVisible());
  auto* play = replayWindow->findChild<QPushButton*>(QStringLiteral("Odtwarzanie_graj"));
  auto* slider = replayWindow->findChild<QSlider*>(QStringLiteral("Odtwarzanie_pozycja"));
  auto* time = replayWindow->findChild<QLabel*>(QStringLiteral("Odtwarzanie_czas"));
  auto* row = replayWindow->findChild<QLabel*>(QStringLiteral("Odtwarzanie_wiersz"));
  QVERIFY(play && slider && time && row);
  const auto& rows = tool.replay().recording().rows;
  QVERIFY(rows.size() > 200);
  QCOMPARE(play->text(), QStringLiteral("Pauza"));
  QCOMPARE(slider->maximum(), static_cast<int>(rows.size() - 1));
  QCOMPARE(time->text(), QString::fromStdString(std::string(tool.replay().recording().Time(0))));
  QCOMPARE(replayWindow->findChild<QLabel*>(QStringLiteral("Odtwarzanie_plik"))->text(), QStringLiteral("golf.csv"));

  // Playing, the window follows the rows the timer shows.
  vp.scheduler.advance(3000);
  QVERIFY(tool.replay().position() > 5);
  QCOMPARE(slider->value(), static_cast<int>(tool.replay().position()));
  QCOMPARE(time->text(), QString::fromStdString(std::string(tool.replay().recording().Time(tool.replay().position()))));
  QCOMPARE(row->text(), QStringLiteral("%1 / %2").arg(tool.replay().position() + 1).arg(rows.size()));

  QTest::mouseClick(play, Qt::LeftButton);
  QVERIFY(!tool.replay().playing());
  QCOMPARE(play->text(), QStringLiteral("Odtwórz"));
  // The button's press action through assistive technology does what the click does.
  QAccessibleInterface* playAccess = QAccessible::queryAccessibleInterface(play);
  QVERIFY(playAccess && playAccess->actionInterface());
  QCOMPARE(playAccess->text(QAccessible::Name), QStringLiteral("Odtwórz"));
  // (the press is an animated click: it lands a moment later)
  playAccess->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(tool.replay().playing());
  QCOMPARE(play->text(), QStringLiteral("Pauza"));
  playAccess->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(!tool.replay().playing());

  // Assistive technology moves the position as the mouse does: the value is the row.
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(slider);
  QVERIFY(access && access->valueInterface());
  QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Pozycja"));
  access->valueInterface()->setCurrentValue(100);
  QCOMPARE(tool.replay().position(), std::size_t{100});
  QCOMPARE(access->valueInterface()->currentValue().toInt(), 100);
  QCOMPARE(time->text(), QString::fromStdString(std::string(tool.replay().recording().Time(100))));
  QCOMPARE(tool.model().RPM_Edit.value, 100.0 * rows[100].frame[21]);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QCOMPARE(tool.replay().position(), std::size_t{101});
  QTest::keyClick(slider, Qt::Key_End);
  QCOMPARE(tool.replay().position(), rows.size() - 1);
  QCOMPARE(controller.framesSeen().size(), writes);  // nothing was sent

  // The status bar says a recording plays, and which.
  window.refresh();
  auto* replayStatus = window.findChild<QLabel*>(QStringLiteral("Odtwarzanie_status"));
  QVERIFY(replayStatus && !replayStatus->isHidden());
  QCOMPARE(replayStatus->text(), QStringLiteral("Odtwarzanie golf.csv"));

  // The pace, chosen with the keys; then a moment typed (Enter) and another clicked.
  auto* speed = replayWindow->findChild<QComboBox*>(QStringLiteral("Odtwarzanie_predkosc"));
  QVERIFY(speed);
  // Assistive technology reads each field with its label (on Linux through the label relation).
  const auto labelOf = [](QWidget* field) {
    const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  };
  QCOMPARE(speed->accessibleName(), QStringLiteral("Prędkość"));
  QCOMPARE(labelOf(speed), QStringLiteral("Prędkość"));
  speed->setFocus();
  QTest::keyClick(speed, Qt::Key_End);
  QCOMPARE(tool.replay().speed(), 8);
  auto* jumpTime = replayWindow->findChild<QTimeEdit*>(QStringLiteral("Odtwarzanie_skok"));
  auto* jump = replayWindow->findChild<QPushButton*>(QStringLiteral("Odtwarzanie_skocz"));
  QVERIFY(jumpTime && jump);
  QCOMPARE(jumpTime->accessibleName(), QStringLiteral("Przejdź do czasu"));
  QCOMPARE(labelOf(jumpTime), QStringLiteral("Przejdź do czasu"));
  const auto timeOf = [&](std::size_t r) {
    return QTime::fromString(QString::fromStdString(std::string(tool.replay().recording().Time(r).substr(11))),
                             QStringLiteral("HH:mm:ss.zzz"));
  };
  jumpTime->setFocus();
  jumpTime->setTime(timeOf(150));
  QTest::keyClick(jumpTime, Qt::Key_Return);
  QCOMPARE(tool.replay().position(), std::size_t{150});
  jumpTime->setTime(timeOf(50));
  QTest::mouseClick(jump, Qt::LeftButton);
  QCOMPARE(tool.replay().position(), std::size_t{50});
  QCOMPARE(slider->value(), 50);

  struct Language {
    const char* item;
    const char* name;
    const char* title;
    const char* play;
  };
  for (const auto& [item, name, title, playText] :
       {Language{"NiemieckiDE", "de", "Wiedergabe der Aufzeichnung", "Abspielen"},
        Language{"AngielskiGB", "en", "Replay of a recording", "Play"},
        Language{"Thai", "th", "การเล่นข้อมูลที่บันทึกไว้", "เล่น"},
        Language{"PolskiPL", "pl", "Odtwarzanie nagrania", "Odtwórz"}}) {
    tool.languages().Check_jazyk(item);
    window.refresh();
    QCoreApplication::processEvents();
    QCOMPARE(replayWindow->windowTitle(), QString::fromUtf8(title));
    QCOMPARE(play->text(), QString::fromUtf8(playText));
    QCOMPARE(replay->text(), QString::fromStdString(tool.texts().Text(lang_row::kReplayMenu)));
    QVERIFY(replayWindow->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/replay_%1.png").arg(QString::fromLatin1(name))));
  }

  // The close button, pressed through assistive technology, ends the replay
  // as the title bar's close does.
  QAccessibleInterface* closeAccess =
      QAccessible::queryAccessibleInterface(replayWindow->findChild<QPushButton*>(QStringLiteral("Odtwarzanie_zamknij")));
  QVERIFY(closeAccess && closeAccess->actionInterface());
  QCOMPARE(closeAccess->text(QAccessible::Name), QStringLiteral("Zamknij"));
  closeAccess->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(!tool.replay().active());
  QVERIFY(!replayWindow->isVisible());
  QCOMPARE(tool.model().RPM_Edit.value, 0.0);  // as the disconnect left it
  window.refresh();
  QVERIFY(replayStatus->isHidden());
  vp.scheduler.advance(2000);
  QVERIFY(!replayWindow->isVisible());
  // Opened again, its title bar's close ends it too.
  vp.dialogs.files.push_back("/rec/golf.csv");
  replay->trigger();
  QVERIFY(replayWindow->isVisible() && tool.replay().active());
  replayWindow->close();
  QVERIFY(!tool.replay().active());
  window.refresh();
  QVERIFY(!replayWindow->isVisible());
}

QTEST_MAIN(RecordingTest)
#include "recording_test.moc"
