// The log viewer's map view over a recording of the simulated road car (a lap
// on petrol, then a lap on gas), reached by clicking through the viewer: the
// table by map cell and the scatter, "Zastosuj" disabled without a link and
// writing the proposal through the owner's hook with one, a second recording
// from another controller generation refused in the window's language, and
// pictures in Polish and Thai.
#include <QAction>
#include <QChartView>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QtTest>

#include "core/map/correction_map.h"
#include "core/viewer/viewer_rows.h"
#include "sim_window.h"
#include "ui/viewer/drive_map_window.h"
#include "ui/viewer/log_viewer_window.h"

using namespace tavu;

namespace {

sim::Options RoadCar() {
  sim::Options o;
  o.car = sim::Car{};
  o.car->multiplier = {{2.5, 1.05}, {14.0, 1.30}};
  o.drive = true;
  o.timeScale = 4;
  return o;
}

map::TCorrectionMap MapOf(const sim::Controller& c) {
  map::TCorrectionMap m;
  const Bytes& s = c.settings();
  map::LoadMapBytes(m, Bytes(s.begin() + map::kImageOffset, s.begin() + map::kImageOffset + map::kCells));
  return m;
}

}  // namespace

class DriveMapViewTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void theTableShowsTheDriveAndApplyWritesThroughTheHookOnlyWithALink();
  void aSecondRecordingFromAnotherGenerationIsRefusedInTheWindowsLanguage();
  void picturesInPolishAndThai();

 private:
  // The viewer opened from the file menu on the recorded drive, and its map
  // view opened by its button; null when either did not show.
  ui::DriveMapWindow* openMapView(testing::SimWindow& demo);
  std::string recording_;
};

void DriveMapViewTest::initTestCase() {
  testing::SimWindow demo(RoadCar());
  demo.vp.clock.runWith(demo.vp.scheduler);
  QVERIFY(demo.Connect());
  demo.vp.dialogs.files.push_back("/rec/road.csv");
  demo.tool.recorder().Nagrywanie1Click();
  QVERIFY(demo.tool.recorder().recording());
  // The warm-up, the lap on petrol and the lap on gas, four times faster than the clock.
  demo.vp.scheduler.advance((sim::kWarmUpMs + 2 * sim::kLapMs) / 4);
  demo.tool.recorder().Nagrywanie1Click();
  demo.tool.session().rozlacz1Click();
  const Bytes& bytes = demo.vp.files.files.at("/rec/road.csv");
  recording_.assign(bytes.begin(), bytes.end());
  // Kept beside the pictures, to open in the tool by hand.
  QFile kept(QStringLiteral(TAVU_UI_SHOT_DIR "/drive_map_road.csv"));
  QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(recording_.data(), static_cast<qint64>(recording_.size())) ==
                                                 static_cast<qint64>(recording_.size()));
}

ui::DriveMapWindow* DriveMapViewTest::openMapView(testing::SimWindow& demo) {
  demo.vp.clock.runWith(demo.vp.scheduler);
  demo.vp.files.files["/rec/road.csv"] = Bytes(recording_.begin(), recording_.end());
  if (!demo.Show()) return nullptr;
  demo.vp.dialogs.files.push_back("/rec/road.csv");
  auto* item = demo.window.findChild<QAction*>(QStringLiteral("Przegladaj1"));
  if (item == nullptr) return nullptr;
  item->trigger();
  auto* viewer = demo.window.findChild<ui::LogViewerWindow*>();
  if (viewer == nullptr || !QTest::qWaitForWindowExposed(viewer)) return nullptr;
  auto* button = viewer->findChild<QPushButton*>(QStringLiteral("Przegladaj_mapa"));
  if (button == nullptr || button->text() != QStringLiteral("Mapa z jazdy") || !button->isEnabled()) return nullptr;
  QTest::mouseClick(button, Qt::LeftButton);
  auto* map = viewer->mapWindow();
  if (map == nullptr || !QTest::qWaitForWindowExposed(map)) return nullptr;
  return map;
}

void DriveMapViewTest::theTableShowsTheDriveAndApplyWritesThroughTheHookOnlyWithALink() {
  testing::SimWindow demo(RoadCar());
  auto* window = openMapView(demo);
  QVERIFY(window);
  auto* table = window->findChild<QTableWidget*>(QStringLiteral("Przegladaj_mapa_tabela"));
  auto* apply = window->findChild<QPushButton*>(QStringLiteral("Przegladaj_mapa_zastosuj"));
  auto* status = window->findChild<QLabel*>(QStringLiteral("Przegladaj_mapa_status"));
  auto* chart = window->findChild<QChartView*>(QStringLiteral("Przegladaj_mapa_wykres"));
  QVERIFY(table && apply && status && chart);
  const auto& view = demo.tool.logViewer().driveMap();
  const auto text = [&](int r, int c) { return table->item(r, c)->text(); };

  // What the table shows is the drive by cell, each value with its unit.
  QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Komórka mapy"));
  QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("Mnożnik proponowany"));
  QVERIFY2(table->rowCount() > 20, qPrintable(QString::number(table->rowCount())));
  QCOMPARE(table->rowCount(), static_cast<int>(view.rows().size()));
  int withGas = 0;
  for (int r = 0; r < table->rowCount(); ++r) {
    QVERIFY(text(r, 0).endsWith(QStringLiteral(" ms")));
    QVERIFY(text(r, 2).endsWith(QStringLiteral(" ms")));
    if (text(r, 3) != QStringLiteral("—")) {
      ++withGas;
      QVERIFY(text(r, 3).endsWith(QStringLiteral(" ms")));
      QVERIFY(text(r, 4).endsWith(QStringLiteral(" V")));
    }
    // No controller: no map to compare with.
    QCOMPARE(text(r, 5), QStringLiteral("—"));
    QCOMPARE(text(r, 6), QStringLiteral("—"));
  }
  QVERIFY(withGas > 10);
  // The scatter: petrol and gas, named for assistive technology with units.
  auto series = chart->chart()->series();
  QCOMPARE(series.size(), 2);
  QVERIFY(static_cast<QScatterSeries*>(series[0])->count() > 10);
  QVERIFY(static_cast<QScatterSeries*>(series[1])->count() > 10);
  QCOMPARE(chart->accessibleName(), QString::fromStdString(demo.tool.texts().Text(viewer::row::kScatter)));
  QVERIFY(chart->accessibleDescription().startsWith(QStringLiteral("Na benzynie: ")));
  QVERIFY(chart->accessibleDescription().contains(QStringLiteral("kPa")));

  // Without a link "Zastosuj" is disabled and says why.
  const QString needsLink = QString::fromStdString(demo.tool.texts().Text(viewer::row::kApplyNeedsLink));
  QVERIFY(!apply->isEnabled());
  QCOMPARE(apply->toolTip(), needsLink);
  QVERIFY(status->text().contains(needsLink));

  // Connected, with the owner's hook: the proposal goes through it and, here,
  // on the wire as one map write. The view follows the link by itself.
  std::vector<map::Proposal> applied;
  demo.tool.logViewer().driveMap().SetApplyHook([&](const map::Proposal& p) {
    applied.push_back(p);
    demo.tool.mapState().CorrectionMap = p.proposed;
    map::SendMap(demo.tool.link(), p.proposed);
    return true;
  });
  QVERIFY(demo.Connect());
  QVERIFY(view.proposal() && view.proposal()->ok());
  QVERIFY(view.proposal()->changed > 0);
  QVERIFY(apply->isEnabled());
  QCOMPARE(status->text(), QStringLiteral("Komórki zmienione przez propozycję: %1").arg(view.proposal()->changed));
  const map::TCorrectionMap before = MapOf(demo.controller);
  int changedRows = 0;
  for (int r = 0; r < table->rowCount(); ++r) {
    const int cell = view.rows()[static_cast<std::size_t>(r)].cell;
    QCOMPARE(text(r, 5), QLocale(QLocale::Polish).toString(before.value(cell) / 100.0));
    if (table->item(r, 6)->font().bold()) ++changedRows;
  }
  QVERIFY(changedRows > 0);

  QTest::mouseClick(apply, Qt::LeftButton);
  QCOMPARE(applied.size(), std::size_t{1});
  const map::Proposal sent = applied.front();
  QVERIFY(demo.vp.scheduler.advanceUntil(
      [&] { return demo.tool.link().IsSettled() && MapOf(demo.controller).cells == sent.proposed.cells; }, 10000));
  QVERIFY(MapOf(demo.controller).cells != before.cells);
  // The map written, the same drive moves no cell again.
  QCOMPARE(status->text(), QStringLiteral("Komórki zmienione przez propozycję: 0"));
  QVERIFY(!apply->isEnabled());

  // Gone the link, gone the button.
  demo.tool.session().rozlacz1Click();
  demo.window.refresh();
  QVERIFY(!apply->isEnabled());
  QTest::mouseClick(apply, Qt::LeftButton);
  QCOMPARE(applied.size(), std::size_t{1});
}

void DriveMapViewTest::aSecondRecordingFromAnotherGenerationIsRefusedInTheWindowsLanguage() {
  testing::SimWindow demo(RoadCar());
  auto* window = openMapView(demo);
  QVERIFY(window);
  std::string other = recording_;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"5.9.11", "3.7.7"}, {"ver_2", "ver_1"}})
    for (auto at = other.find(from); at != std::string::npos && at < other.find("time"); at = other.find(from))
      other.replace(at, from.size(), to);
  demo.vp.files.files["/rec/other.csv"] = Bytes(other.begin(), other.end());
  QVERIFY(demo.Connect());
  demo.window.refresh();
  auto* apply = window->findChild<QPushButton*>(QStringLiteral("Przegladaj_mapa_zastosuj"));
  auto* add = window->findChild<QPushButton*>(QStringLiteral("Przegladaj_mapa_dodaj"));
  auto* status = window->findChild<QLabel*>(QStringLiteral("Przegladaj_mapa_status"));
  QVERIFY(apply && add && status);
  demo.tool.logViewer().driveMap().SetApplyHook([](const map::Proposal&) { return true; });
  window->refresh();
  QVERIFY(apply->isEnabled());

  demo.vp.dialogs.files.push_back("/rec/other.csv");
  QTest::mouseClick(add, Qt::LeftButton);
  QVERIFY2(status->text().startsWith(QStringLiteral("Nagranie pochodzi ze sterownika innej generacji")),
           qPrintable(status->text()));
  QVERIFY(status->text().contains(QStringLiteral("3.7.7")));
  QVERIFY(!apply->isEnabled());
  QCOMPARE(apply->toolTip(), status->text());
  QVERIFY(window->windowTitle().endsWith(QStringLiteral("road.csv + other.csv")));

  // The same in Thai.
  demo.tool.languages().Check_jazyk("Thai");
  demo.window.refresh();
  window->refresh();
  QCOMPARE(status->text().toStdString().substr(0, 20),
           demo.tool.texts().Cell(viewer::row::kOtherGeneration, lang_column::kThai).substr(0, 20));
}

void DriveMapViewTest::picturesInPolishAndThai() {
  testing::SimWindow demo(RoadCar());
  auto* window = openMapView(demo);
  QVERIFY(window);
  // Connected, and applied through the hook the owner of the viewer sets.
  demo.tool.logViewer().driveMap().SetApplyHook([](const map::Proposal&) { return true; });
  QVERIFY(demo.Connect());
  window->resize(1200, 820);
  for (const auto& [item, suffix] : {std::pair{"PolskiPL", "pl"}, std::pair{"Thai", "th"}}) {
    demo.tool.languages().Check_jazyk(item);
    demo.window.refresh();
    window->refresh();
    QCoreApplication::processEvents();
    QCOMPARE(window->windowTitle().section(QStringLiteral(" — "), 0, 0),
             QString::fromStdString(demo.tool.texts().Text(viewer::row::kDriveMap)));
    QVERIFY(window->grab().save(QStringLiteral(TAVU_UI_SHOT_DIR "/drive_map_%1.png").arg(QLatin1String(suffix))));
  }
}

QTEST_MAIN(DriveMapViewTest)
#include "drive_map_view_test.moc"
