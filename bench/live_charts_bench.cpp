// What the live charts add to polling: ten minutes of polling the simulated
// controller (virtual time, the main window shown and drawn as it would be),
// first with the live charts closed, then with them shown and following. The
// process's CPU time of each run, and the difference as a share of one core
// over those ten minutes. It must stay under 1 %.
//
//   bench_live_charts_bench [SECONDS]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "ui/viewer/live_charts_window.h"
#include "virtual_platform.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  using namespace tavu;
  testing::RecordingPort unused;
  testing::VirtualPlatform vp(unused);
  sim::Controller controller{sim::Options{}};
  sim::SimulatedPort port(vp.scheduler, controller);
  Tool tool(vp.with(port));
  tool.session().FormCreate();
  ui::MainWindow window(tool);
  window.show();
  vp.clock.runWith(vp.scheduler);
  tool.session().zmien_port_COM(sim::kDemoPortName);
  if (!vp.scheduler.advanceUntil([&] { return tool.model().Polacz_switch.on; }, 10000)) return 1;
  // Polling as the event loop delivers it: a tick, then whatever it asked to draw.
  const auto run = [&](int s) {
    const double start = CpuSeconds();
    for (int ms = 0; ms < s * 1000; ms += 240) {
      vp.scheduler.advance(240);
      app.processEvents();
    }
    return CpuSeconds() - start;
  };
  run(30);
  const double closed = run(seconds);
  window.openLiveCharts();
  app.processEvents();
  run(30);
  const double shown = run(seconds);
  std::printf("%d s of polling: %.3f s CPU with the live charts closed, %.3f s with them shown; "
              "they add %.3f %% of one core\n",
              seconds, closed, shown, (shown - closed) / seconds * 100.0);
  return 0;
}
