// The correction map's costs: a full redraw of its three views painted
// offscreen, one step of the region editor, and a rebuild of the learned curves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cmath>

#include "core/tool.h"
#include "ui/tabs/map_tab.h"
#include "virtual_platform.h"

namespace {

using namespace tavu;

Bytes Wave(double phase) {
  Bytes cells(map::kCells);
  for (std::size_t k = 0; k < cells.size(); ++k)
    cells[k] = static_cast<std::uint8_t>(100 + 20 * std::sin(static_cast<double>(k) / 30.0 + phase));
  return cells;
}

struct MapTabOnScreen {
  MapTabOnScreen() : platform(port) {
    tab.resize(784, 222);
    tab.refresh();
    tab.show();
    QApplication::processEvents();
  }
  // Paints the three sub-tabs (one shown, two behind it) into a picture.
  void PaintAll() {
    for (const char* name : {"Typ_E", "TypB", "TypS"}) {
      QWidget* page = tab.findChild<QWidget*>(QString::fromLatin1(name));
      page->render(&picture);
    }
  }
  testing::RecordingPort port;
  testing::VirtualPlatform platform;
  Tool tool{platform.view};
  ui::MapTab tab{tool};
  QPixmap picture{784, 222};
};

// A new map in all three views: the model redrawn, the widgets refreshed and
// the three sub-tabs painted.
void BM_RenderMapFullPainted(benchmark::State& state) {
  MapTabOnScreen s;
  const Bytes maps[] = {Wave(0), Wave(1)};
  int i = 0;
  for (auto _ : state) {
    map::LoadMapBytes(s.tool.mapState().CorrectionMap, maps[++i % 2]);
    s.tool.mapRenderer().RenderMap("");
    s.tab.refresh();
    s.PaintAll();
  }
}
BENCHMARK(BM_RenderMapFullPainted)->Unit(benchmark::kMillisecond);

// The model's part of a full redraw alone.
void BM_RenderMapFullModel(benchmark::State& state) {
  testing::RecordingPort port;
  testing::VirtualPlatform platform(port);
  Tool tool(platform.view);
  map::LoadMapBytes(tool.mapState().CorrectionMap, Wave(0));
  for (auto _ : state) tool.mapRenderer().RenderMap("");
}
BENCHMARK(BM_RenderMapFullModel)->Unit(benchmark::kMicrosecond);

// One press of the spin button with a bump marked: the map reshaped, the Typ 1
// curve redrawn (RenderMap "E") and the write queued.
void BM_RegionStep(benchmark::State& state) {
  testing::RecordingPort port;
  testing::VirtualPlatform platform(port);
  Tool tool(platform.view);
  tool.mapRenderer().LoadMapFromImage(Wave(0));
  tool.mapState().markers = {101, 400};
  int i = 0;
  for (auto _ : state) {
    tool.link().MutableQueue() = {};  // the last write answered
    ++i % 2 ? tool.mapEditors().AbSpinButton1UpClick() : tool.mapEditors().AbSpinButton1DownClick();
  }
}
BENCHMARK(BM_RegionStep)->Unit(benchmark::kMicrosecond);

// The same step, with Chart1 refreshed and painted.
void BM_RegionStepPainted(benchmark::State& state) {
  MapTabOnScreen s;
  s.tool.mapRenderer().LoadMapFromImage(Wave(0));
  s.tool.mapState().markers = {101, 400};
  QWidget* page = s.tab.findChild<QWidget*>(QStringLiteral("Typ_E"));
  int i = 0;
  for (auto _ : state) {
    s.tool.link().MutableQueue() = {};
    ++i % 2 ? s.tool.mapEditors().AbSpinButton1UpClick() : s.tool.mapEditors().AbSpinButton1DownClick();
    s.tab.refresh();
    page->render(&s.picture);
  }
}
BENCHMARK(BM_RegionStepPainted)->Unit(benchmark::kMillisecond);

// A rebuild of both learned curves from full tables; arg: CurveSelect.
void BM_LearnedCurveRebuild(benchmark::State& state) {
  window::WindowModel model;
  LearnedTables tables;
  for (int kpa = 20; kpa <= 250; ++kpa) {
    tables.LearnedPetrolTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.75 * kpa));
    tables.LearnedGasTable[static_cast<std::size_t>(kpa)] = static_cast<std::uint8_t>(std::lround(0.9 * kpa));
  }
  tables.LastSweepIndex = 130;
  LearnedCurves curves(model, tables);
  const int select = static_cast<int>(state.range(0));
  for (auto _ : state) {
    curves.UpdateLearnedCurves(select);
    benchmark::DoNotOptimize(model.Chart2.series[5].points.data());
  }
}
BENCHMARK(BM_LearnedCurveRebuild)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
