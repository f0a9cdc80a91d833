// The map proposed from a drive on the "Mapa" tab, clicked as a fitter clicks
// it, over a simulated road car in virtual time: what the controller receives
// on "Zastosuj", "Odrzuć" and "Cofnij", and what the buttons do without a link.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

#include "sim/road_car.h"
#include "sim/settings_block.h"
#include "sim_window.h"

using namespace tavu;

namespace {

// A car whose true multiplier is 1.20 everywhere: far from the controller's
// factory map, so the drive proposes many cells.
sim::Options RoadCar() {
  sim::Car car;
  car.multiplier = {{1.0, 1.20}};
  sim::Options options;
  options.car = car;
  options.drive = true;
  options.timeScale = 4;
  return options;
}

struct ProposalOnMap : testing::SimWindow {
  ProposalOnMap() : SimWindow(RoadCar()) {}
  void run();

  std::size_t MapWrites() const {
    const auto& seen = controller.framesSeen();
    return static_cast<std::size_t>(
        std::count_if(seen.begin(), seen.end(), [](const Bytes& f) { return f.size() > 1 && f[1] == 0x0B; }));
  }
  Bytes ControllerMap() const {
    const Bytes& block = controller.settings();
    return Bytes(block.begin() + sim::block::kMap, block.begin() + sim::block::kMap + sim::block::kMapCells);
  }
  bool Drain() {
    const bool done = vp.scheduler.advanceUntil(
        [&] {
          const auto& q = tool.link().Queue();
          return q.current.empty() && q.next.empty() && tool.link().WaitingCount() == 0 && tool.model().inputEnabled;
        },
        20000);
    window.refresh();
    return done;
  }
  template <typename W>
  W* Find(const char* name) const {
    return window.findChild<W*>(QString::fromLatin1(name));
  }
  void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
  std::string LastMessage() const { return vp.dialogs.messages.empty() ? std::string() : vp.dialogs.messages.back(); }
};

}  // namespace

class MapProposalTest : public QObject {
  Q_OBJECT
 private slots:
  void theProposalIsDrawnAppliedAsOneMapWriteUndoneAndDropped();
};

void MapProposalTest::theProposalIsDrawnAppliedAsOneMapWriteUndoneAndDropped() { ProposalOnMap().run(); }

void ProposalOnMap::run() {
  QVERIFY(Show());
  QVERIFY(Connect());
  QVERIFY(Drain());
  Find<QTabWidget>("tab_control")->setCurrentWidget(Find<QWidget>("TabSheet4"));
  QCoreApplication::processEvents();
  auto* propose = Find<QPushButton>("Propozycja_button");
  auto* apply = Find<QPushButton>("Zastosuj_button");
  auto* drop = Find<QPushButton>("Odrzuc_button");
  auto* count = Find<QLabel>("Propozycja_label");
  QVERIFY(propose && apply && drop && count);
  QVERIFY(propose->isVisible() && !apply->isVisible() && !drop->isVisible() && !count->isVisible());
  const auto& texts = tool.texts();

  // Before the drive has been on gas the curves do not meet: the window says
  // so in its own language, and nothing is proposed.
  Click("Propozycja_button");
  const std::string refusal = LastMessage();
  QVERIFY(refusal == texts.Text(lang_row::kProposalNoPetrol) || refusal == texts.Text(lang_row::kProposalNoGas) ||
          refusal == texts.Text(lang_row::kProposalNoOverlap));
  QVERIFY(!tool.mapState().proposal);

  // One lap on petrol, one on gas, and a sweep of the learned tables after it.
  QVERIFY(vp.scheduler.advanceUntil(
      [&] { return controller.engine().elapsedMs() >= sim::kWarmUpMs + 2 * sim::kLapMs + 80000; }, 400000));
  QVERIFY(Drain());
  const Bytes read = ControllerMap();
  const std::size_t writes = MapWrites();

  // The proposal is drawn over the map with its changed cells marked and counted.
  Click("Propozycja_button");
  window.refresh();
  QVERIFY(tool.mapState().proposal);
  const map::ShownProposal shown = *tool.mapState().proposal;
  QVERIFY(shown.changed > 20);
  const auto& chart = tool.model().Chart1;
  QCOMPARE(chart.series[8].points.size(), std::size_t{map::kCells});
  QCOMPARE(chart.series[9].points.size(), static_cast<std::size_t>(shown.changed));
  QVERIFY(apply->isVisible() && drop->isVisible() && count->isVisible());
  QVERIFY(count->text().contains(QString::number(shown.changed)));

  // "Odrzuć" drops it and sends nothing.
  Click("Odrzuc_button");
  QVERIFY(Drain());
  QVERIFY(!tool.mapState().proposal && chart.series[8].points.empty() && chart.series[9].points.empty());
  QVERIFY(!apply->isVisible());
  QCOMPARE(MapWrites(), writes);
  QVERIFY(ControllerMap() == read);

  // A proposal does not outlive the map it was made for: an edit drops it.
  Click("Propozycja_button");
  QVERIFY(tool.mapState().proposal);
  QTest::mouseClick(Find<QWidget>("AbSpinButton1"), Qt::LeftButton, {},
                    QPoint(Find<QWidget>("AbSpinButton1")->width() / 2, Find<QWidget>("AbSpinButton1")->height() / 4));
  QVERIFY(Drain());
  QVERIFY(!tool.mapState().proposal && !apply->isVisible());
  Click("Cofnij_mape_button");
  QVERIFY(Drain());
  QVERIFY(ControllerMap() == read);
  const std::size_t beforeApply = MapWrites();

  // "Zastosuj" writes the proposed map as one map write; "Cofnij" writes the old one back.
  Click("Propozycja_button");
  QVERIFY(tool.mapState().proposal);
  const map::TCorrectionMap proposed = tool.mapState().proposal->proposed;
  Click("Zastosuj_button");
  QVERIFY(Drain());
  QCOMPARE(MapWrites(), beforeApply + 1);
  QVERIFY(ControllerMap() == map::EncodeMapBytes(proposed));
  QVERIFY(ControllerMap() != read);
  QVERIFY(!tool.mapState().proposal && !apply->isVisible());
  Click("Cofnij_mape_button");
  QVERIFY(Drain());
  QCOMPARE(MapWrites(), beforeApply + 2);
  QVERIFY(ControllerMap() == read);

  // A proposal on view goes with the link; without one the button proposes
  // nothing and says why.
  Click("Propozycja_button");
  QVERIFY(tool.mapState().proposal);
  window.findChild<QAction*>(QStringLiteral("rozlacz1"))->trigger();
  window.refresh();
  QVERIFY(!tool.mapState().proposal && !apply->isVisible());
  Click("Propozycja_button");
  QCOMPARE(LastMessage(), texts.Text(lang_row::kProposalNeedsLink));
  QVERIFY(!tool.mapState().proposal);
  QCOMPARE(MapWrites(), beforeApply + 2);
}

QTEST_MAIN(MapProposalTest)
#include "map_proposal_test.moc"
