// The window of a file compared with the controller, over the simulated
// controller in virtual time: opened from the file menu, modal to the main
// window, its table read through assistive technology and the widget, both
// maps on its chart, pictures in three languages, and its two buttons.
#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <algorithm>

#include "core/files/data_file.h"
#include "core/files/file_compare.h"
#include "sim/settings_block.h"
#include "ui/compare_window.h"
#include "sim_window.h"

using namespace tavu;

namespace {

constexpr const char* kPath = "/data/auto.tvu";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The test is a member of the window's fixture and names its parts directly.
struct Compare : testing::SimWindow {
  void run();
};

// "Odczyt" from the file menu: the comparison first, the upload only from it.
struct Load : testing::SimWindow {
  void run();
  std::size_t uploads() const {
    std::size_t n = 0;
    for (const auto& frame : controller.framesSeen()) n += frame.size() > 1 && frame[1] == 0x1A;
    return n;
  }
};

}  // namespace

class CompareWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void resultWindowShowsTheDifferencesAndLoads();
  void odczytWritesOnlyFromTheComparison();
};

void CompareWindowTest::resultWindowShowsTheDifferencesAndLoads() { Compare().run(); }
void CompareWindowTest::odczytWritesOnlyFromTheComparison() { Load().run(); }

void Load::run() {
  QVERIFY(Show());
  QVERIFY(Connect());
  vp.scheduler.advance(3000);
  window.refresh();
  Bytes image = controller.settings();
  image[sim::block::kWorkPressure] = 150;
  image[sim::block::kMap + 60] = 160;
  vp.files.files[kPath] = EncodeDataFile(image, "5.09.11", 5);
  const Bytes before = controller.settings();

  auto* odczyt = window.findChild<QAction*>(QStringLiteral("Odczyt1"));
  QVERIFY(odczyt && odczyt->isVisible() && odczyt->isEnabled());
  vp.dialogs.files.push_back(std::string(kPath));
  odczyt->trigger();
  auto* compare = window.findChild<ui::CompareWindow*>(QStringLiteral("Porownaj_form"));
  QVERIFY(compare && compare->isVisible());
  auto* summary = compare->findChild<QLabel*>(QStringLiteral("Porownaj_wynik"));
  QVERIFY(summary->text().endsWith(Q("\n" + tool.texts().Text(lang_row::kLoadConfirmHint))));
  auto* close = compare->findChild<QPushButton*>(QStringLiteral("Porownaj_zamknij"));
  auto* load = compare->findChild<QPushButton*>(QStringLiteral("Porownaj_zaladuj"));

  // Nothing goes out while the comparison is on view, nor when it is closed.
  vp.scheduler.advance(5000);
  QCOMPARE(uploads(), std::size_t{0});
  QTest::mouseClick(close, Qt::LeftButton);
  QVERIFY(!compare->isVisible());
  vp.scheduler.advance(5000);
  QCOMPARE(uploads(), std::size_t{0});
  QCOMPARE(controller.settings()[sim::block::kWorkPressure], before[sim::block::kWorkPressure]);
  QCOMPARE(controller.settings()[sim::block::kMap + 60], before[sim::block::kMap + 60]);

  // Loaded from the comparison: the whole upload, once.
  vp.dialogs.files.push_back(std::string(kPath));
  odczyt->trigger();
  QVERIFY(compare->isVisible());
  QTest::mouseClick(load, Qt::LeftButton);
  QVERIFY(!compare->isVisible());
  QVERIFY(vp.scheduler.advanceUntil([&] { return tool.model().inputEnabled && tool.link().IsSettled(); }, 20000));
  QCOMPARE(uploads(), std::size_t{1});
  const auto upload = controller.settings();
  QVERIFY(std::equal(upload.begin() + 21, upload.begin() + 575, image.begin() + 21));
  QCOMPARE(vp.dialogs.messages, std::vector<std::string>{});

  // A file that would change nothing says so, and nothing is written.
  vp.files.files[kPath] = EncodeDataFile(controller.settings(), "5.09.11", 5);
  vp.dialogs.files.push_back(std::string(kPath));
  odczyt->trigger();
  QVERIFY(!compare->isVisible());
  QCOMPARE(vp.dialogs.messages, std::vector<std::string>{tool.texts().Text(lang_row::kLoadSameAsController)});
  vp.scheduler.advance(5000);
  QCOMPARE(uploads(), std::size_t{1});

  // The factory reset stands apart from the file items, its question kept.
  auto* menu = window.findChild<QMenu*>(QStringLiteral("Pliki1"));
  const auto items = menu->actions();
  const auto reset = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->objectName() == QLatin1String("Reset1"); });
  QVERIFY(reset != items.begin() && reset + 1 != items.end());
  QVERIFY((*(reset - 1))->isSeparator() && (*(reset + 1))->isSeparator());
  vp.dialogs.answers.push_back(false);
  (*reset)->trigger();
  QCOMPARE(vp.dialogs.questions.size(), std::size_t{1});
  vp.scheduler.advance(3000);
  for (const auto& frame : controller.framesSeen()) QVERIFY(frame.size() > 1 && frame[1] != 0x26);
}

void Compare::run() {
  QVERIFY(Show());
  QVERIFY(Connect());
  vp.scheduler.advance(3000);
  window.refresh();

  // A file with the working pressure and three map cells changed.
  Bytes image = controller.settings();
  image[sim::block::kWorkPressure] = 150;
  image[sim::block::kMap + 60] = 160;
  image[sim::block::kMap + 61] = 165;
  image[sim::block::kMap + 62] = 170;
  vp.files.files[kPath] = EncodeDataFile(image, "5.09.11", 5);

  QAction* item = window.findChild<QAction*>(QStringLiteral("Porownaj1"));
  QVERIFY(item && item->isVisible() && item->isEnabled());
  vp.dialogs.files.push_back(std::string(kPath));
  item->trigger();
  QCOMPARE(vp.dialogs.messages, std::vector<std::string>{});
  auto* compare = window.findChild<ui::CompareWindow*>(QStringLiteral("Porownaj_form"));
  QVERIFY(compare && compare->isVisible());
  QCOMPARE(compare->windowModality(), Qt::WindowModal);
  QCOMPARE(compare->windowTitle(), Q(tool.model().Porownaj_form.caption));
  QVERIFY(QTest::qWaitForWindowExposed(compare));

  // The table, as assistive technology reads it.
  auto* table = compare->findChild<QTableView*>(QStringLiteral("Porownaj_lista"));
  QVERIFY(table);
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
  QVERIFY(access);
  QAccessibleTableInterface* cells = access->tableInterface();
  QVERIFY(cells);
  QCOMPARE(cells->rowCount(), 4);
  QCOMPARE(cells->columnCount(), 3);
  const auto cell = [&](int row, int column) { return cells->cellAt(row, column)->text(QAccessible::Name); };
  QCOMPARE(cell(0, 0), QStringLiteral("P. Pracy (P_pracy_changer)"));
  QCOMPARE(cell(0, 1), QStringLiteral("1,50 [bar]"));
  QCOMPARE(cell(0, 2), QStringLiteral("1,20 [bar]"));
  QCOMPARE(cell(1, 0), QStringLiteral("Mapa: komórka 61 (7 ms)"));
  QCOMPARE(cell(1, 1), QStringLiteral("1,6"));
  QCOMPARE(cell(3, 0), QStringLiteral("Mapa: komórka 63 (7,2 ms)"));
  QCOMPARE(cell(3, 1), QStringLiteral("1,7"));
  QCOMPARE(cells->columnDescription(2), QStringLiteral("W sterowniku"));
  // ... and as the widget holds it.
  QCOMPARE(table->model()->index(2, 0).data().toString(), QStringLiteral("Mapa: komórka 62 (7,1 ms)"));
  QCOMPARE(table->model()->index(2, 1).data().toString(), QStringLiteral("1,65"));
  QCOMPARE(table->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("P_pracy_changer"));
  QCOMPARE(compare->findChild<QLabel*>(QStringLiteral("Porownaj_wynik"))->text(),
           QStringLiteral("Różnice: 4 (ustawienia: 1, komórki mapy: 3)"));

  // Both maps, 246 points each over 1.0 .. 25.5 ms.
  auto* view = compare->findChild<QChartView*>(QStringLiteral("Porownaj_wykres"));
  QVERIFY(view);
  const auto series = view->chart()->series();
  QCOMPARE(series.size(), 2);
  for (auto* s : series) {
    auto* line = qobject_cast<QLineSeries*>(s);
    QVERIFY(line);
    QCOMPARE(line->count(), 246);
    QCOMPARE(line->at(0).x(), 1.0);
    QCOMPARE(line->at(245).x(), 25.5);
  }
  QCOMPARE(qobject_cast<QLineSeries*>(series[0])->at(60).y(), 1.6);
  QCOMPARE(series[1]->name(), QStringLiteral("W sterowniku"));

  // Pictures in three languages; the comparison is made in the language shown.
  auto* close = compare->findChild<QPushButton*>(QStringLiteral("Porownaj_zamknij"));
  auto* load = compare->findChild<QPushButton*>(QStringLiteral("Porownaj_zaladuj"));
  QVERIFY(close && load && load->isEnabled());
  struct Language {
    const char* item;
    const char* name;
    const char* loadCaption;
  };
  for (const auto& [language, name, loadCaption] :
       {Language{"AngielskiGB", "en", "Load the file into the controller"},
        Language{"Thai", "th", "โหลดไฟล์เข้ากล่องควบคุม"}, Language{"PolskiPL", "pl", "Załaduj plik do sterownika"}}) {
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!compare->isVisible());
    QVERIFY(!tool.model().Porownaj_form.visible);
    tool.languages().Check_jazyk(language);
    window.refresh();
    vp.dialogs.files.push_back(std::string(kPath));
    item->trigger();
    QVERIFY(compare->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(load->text(), QString::fromUtf8(loadCaption));
    QCOMPARE(item->text(), Q(tool.texts().Text(lang_row::kCompareMenu)));
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), Q(tool.texts().Text(lang_row::kCompareFileColumn)));
    QVERIFY(compare->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/compare_%1.png").arg(QString::fromLatin1(name))));
  }

  // Nothing went to the controller but the polls.
  for (const auto& frame : controller.framesSeen()) QVERIFY(frame.size() > 1 && frame[1] != 0x1A);

  // Load, pressed through assistive technology: the window closes, the main
  // window greys, the file goes up and is read back.
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(load);
  QVERIFY(button && button->actionInterface());
  QCOMPARE(button->text(QAccessible::Name), load->text());
  QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(!compare->isVisible());  // a button pressed so clicks a moment later
  QVERIFY(!tool.model().inputEnabled);
  QVERIFY(vp.scheduler.advanceUntil([&] { return tool.model().inputEnabled; }, 20000));
  QCOMPARE(controller.settings()[sim::block::kWorkPressure], std::uint8_t{150});
  QCOMPARE(tool.model().P_pracy_changer.value, 1.5);
  QCOMPARE(tool.mapState().CorrectionMap.value(62), 165);
  QCOMPARE(vp.dialogs.messages, std::vector<std::string>{});

  // Escape closes it too.
  vp.dialogs.files.push_back(std::string(kPath));
  item->trigger();
  QVERIFY(compare->isVisible());
  QCOMPARE(table->model()->rowCount(), 0);
  QCOMPARE(compare->findChild<QLabel*>(QStringLiteral("Porownaj_wynik"))->text(), Q(tool.texts().Text(lang_row::kCompareNone)));
  QVERIFY(compare->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/compare_none.png")));
  QTest::keyClick(compare, Qt::Key_Escape);
  QVERIFY(!compare->isVisible());
  QVERIFY(!tool.model().Porownaj_form.visible);
}

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
