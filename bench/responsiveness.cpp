// How long the event loop is kept from its other work while the window is
// shown (offscreen) and the tool talks to the demo controller in real time:
// connecting, polling, showing the map tab and redrawing the whole map after an
// edit, adaptation steps, and saving the settings to a file on disk. A timer
// asks to run every millisecond; the longest gap between its runs, less its
// period, is the longest time the loop was blocked. Each figure should stay
// under 100 ms.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_responsiveness
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "adapters/qt_files.h"
#include "adapters/qt_scheduler.h"
#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

namespace {

using namespace tavu;

constexpr const char* kSavePath = "/tmp/tavu-responsiveness.tvu";

// The tool with the Qt scheduler and files, the demo controller on its port,
// the scripted dialogs (a benchmark cannot answer a real one) and the window.
struct Rig {
  Rig() {
    // An engine already warm and idling, so an adaptation may start at once.
    controller.advance(10 * 60 * 1000);
    tool.session().FormCreate();
    window.show();
    QApplication::processEvents();
  }
  bool Settled() {
    const auto& q = tool.link().Queue();
    return q.current.empty() && q.next.empty() && q.afterNext.empty() && tool.link().WaitingCount() == 0 && tool.link().LinkState() == "count" &&
           tool.link().LastCommandByte == -1;
  }
  void ShowTab(const char* name) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
    auto* page = window.findChild<QWidget*>(QString::fromLatin1(name));
    tabs->setCurrentIndex(tabs->indexOf(page));
  }

  adapters::QtScheduler scheduler;
  sim::Controller controller;
  sim::SimulatedPort port{scheduler, controller};
  testing::RecordingPort unused;
  testing::VirtualPlatform parts{unused};
  adapters::QtFiles files;
  Tool tool{platform::Platform{port, scheduler, parts.dialogs, parts.settings, parts.clock, parts.locale, parts.links,
                               parts.screen, files}};
  ui::MainWindow window{tool};
};

std::unique_ptr<Rig> rig;  // made once the application exists, gone before it goes
Rig& TheRig() { return *rig; }

struct Blocked {
  double longestMs = 0;
  double elapsedMs = 0;
  bool done = false;
};

// Runs the event loop, starting `action` from it, until `done` holds or
// `limitMs` have passed.
Blocked Watch(const std::function<void()>& action, const std::function<bool()>& done, int limitMs) {
  Blocked result;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    result.longestMs = std::max(result.longestMs, static_cast<double>(now - last) / 1e6 - 1.0);
    last = now;
    if (done && done()) result.done = true;
    if (result.done || clock.elapsed() >= limitMs) loop.quit();
  });
  QTimer::singleShot(5, [&] {
    if (action) action();
  });
  tick.start();
  loop.exec();
  result.elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  return result;
}

void Report(benchmark::State& state, const Blocked& b, bool mustFinish = true) {
  state.SetIterationTime(b.longestMs / 1000.0);
  state.counters["longest_block_ms"] = b.longestMs;
  state.counters["elapsed_ms"] = b.elapsedMs;
  if (mustFinish && !b.done) state.SkipWithError("the action did not finish in time");
}

void BM_Connect(benchmark::State& state) {
  Rig& r = TheRig();
  for (auto _ : state) {
    Report(state, Watch([&] { r.tool.session().zmien_port_COM(sim::kDemoPortName); },
                        [&] { return r.tool.model().Polacz_switch.on && r.Settled(); }, 15000));
  }
}

void BM_Polling(benchmark::State& state) {
  Rig& r = TheRig();
  for (auto _ : state) Report(state, Watch({}, {}, 5000), false);
  if (!r.tool.model().Polacz_switch.on) state.SkipWithError("not connected");
}

void BM_ShowMapTab(benchmark::State& state) {
  Rig& r = TheRig();
  for (auto _ : state) Report(state, Watch([&] { r.ShowTab("TabSheet4"); }, {}, 1000), false);
}

void BM_RedrawWholeMap(benchmark::State& state) {
  Rig& r = TheRig();
  for (auto _ : state) {
    Report(state, Watch(
                      [&] {
                        // The fitter raises the whole map one step: every cell,
                        // point and curve of the three views is drawn again.
                        r.tool.mapEditors().PaintBox1MouseUp();
                        r.tool.mapEditors().AbSpinButton1UpClick();
                        r.window.refresh();
                      },
                      [&] { return r.Settled(); }, 5000));
  }
}

void BM_AdaptationSteps(benchmark::State& state) {
  Rig& r = TheRig();
  for (auto _ : state) {
    r.ShowTab("TabSheet3");
    Report(state, Watch(
                      [&] {
                        r.tool.adaptation().Button_startClick();
                        r.window.refresh();
                      },
                      {}, 10000),
           false);
    r.tool.adaptation().Button_stopClick();
    r.window.refresh();
  }
}

void BM_SaveToFile(benchmark::State& state) {
  Rig& r = TheRig();
  QFile::remove(QString::fromLatin1(kSavePath));
  for (auto _ : state) {
    Report(state, Watch(
                      [&] {
                        r.parts.dialogs.files.push_back(std::string(kSavePath));
                        r.tool.dataFile().Zapis1Click();
                        r.window.refresh();
                      },
                      [&] { return QFile::exists(QString::fromLatin1(kSavePath)) && r.Settled(); }, 10000));
  }
  QFile::remove(QString::fromLatin1(kSavePath));
}

// In this order, on one window: each step starts where the one before left off.
BENCHMARK(BM_Connect)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polling)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMapTab)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawWholeMap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdaptationSteps)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  rig = std::make_unique<Rig>();
  benchmark::RunSpecifiedBenchmarks();
  rig.reset();
  benchmark::Shutdown();
  return 0;
}
