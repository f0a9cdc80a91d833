// Qt's own words (the standard buttons, the file dialogs, the print preview)
// follow the window's language, and a question's answers are the tool's own in
// every language, Thai and Greek too, which Qt has no words for.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/qt_dialogs.h"
#include "sim_window.h"

namespace tavu {

class QtLanguageTest : public QObject {
  Q_OBJECT
 private slots:
  void qtWordsFollowTheLanguageMenu();
  void aQuestionAnswersInTheWindowsLanguage_data();
  void aQuestionAnswersInTheWindowsLanguage();
};

namespace {

// The language chosen as a fitter does: the menu's item.
void Choose(testing::SimWindow& demo, const char* item) {
  auto* action = demo.window.findChild<QAction*>(QString::fromLatin1(item));
  QVERIFY(action);
  action->trigger();
}

QString QtOpen() { return QCoreApplication::translate("QFileDialog", "&Open"); }

}  // namespace

void QtLanguageTest::qtWordsFollowTheLanguageMenu() {
  testing::SimWindow demo;
  demo.window.refresh();  // the window starts in Polish
  QCOMPARE(QtOpen(), QStringLiteral("&Otwórz"));
  Choose(demo, "AngielskiGB");
  QCOMPARE(QtOpen(), QStringLiteral("&Open"));
  Choose(demo, "NiemieckiDE");
  QVERIFY2(QtOpen().remove(QLatin1Char('&')) == QStringLiteral("Öffnen"), qPrintable(QtOpen()));
  Choose(demo, "Thai");  // no Thai file: Qt's English, not the German of before
  QCOMPARE(QtOpen(), QStringLiteral("&Open"));
}

void QtLanguageTest::aQuestionAnswersInTheWindowsLanguage_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("yes");
  QTest::addColumn<QString>("no");
  QTest::newRow("Polish") << "PolskiPL" << QStringLiteral("Tak") << QStringLiteral("Nie");
  QTest::newRow("Thai") << "Thai" << QStringLiteral("ใช่") << QStringLiteral("ไม่ใช่");
  QTest::newRow("Greek") << "Greek" << QStringLiteral("Ναι") << QStringLiteral("Όχι");
}

void QtLanguageTest::aQuestionAnswersInTheWindowsLanguage() {
  QFETCH(QString, item);
  QFETCH(QString, yes);
  QFETCH(QString, no);
  testing::SimWindow demo;
  Choose(demo, qPrintable(item));
  app::QtDialogs dialogs;
  dialogs.setWindow(&demo.window);
  dialogs.setTexts(&demo.tool.texts());
  demo.window.show();

  QStringList answers;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (auto* button : box->buttons()) answers << button->text();
    // The default answer is no: Enter says it.
    QTest::keyClick(box, Qt::Key_Return);
  });
  QVERIFY(!dialogs.ask("?"));
  answers.sort();
  QStringList expected{yes, no};
  expected.sort();
  QCOMPARE(answers, expected);
}

}  // namespace tavu

QTEST_MAIN(tavu::QtLanguageTest)
#include "qt_language_test.moc"
