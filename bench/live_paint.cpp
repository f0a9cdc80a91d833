// What the window costs per live frame with each page in front: the real main
// window, offscreen, connected to the simulated controller in virtual time.
// Each iteration is one tick of the link (one poll and its reply, decoded and
// drawn), after which the event loop paints what changed. Reported per frame:
// the process's CPU time (the benchmark's CPU column), the paint events and the
// painted area in thousands of pixels.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_live_paint
// With the link polling about four times a second, 1 ms of CPU per frame is
// about 0.4 % of one core.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QPaintEvent>
#include <QTabWidget>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/link/link_engine.h"
#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

namespace {

using namespace tavu;

constexpr int kFrames = 120;  // 29 s of polling

// Counts every paint event of the application, the area it asks to paint and
// the kinds of widget painted.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      ++events;
      ++byClass[QString::fromLatin1(watched->metaObject()->className())];
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        pixels += static_cast<double>(r.width()) * r.height();
    }
    return false;
  }
  // The kinds painted, most often first, with their paints per frame.
  std::string Kinds(double frames) const {
    std::vector<std::pair<long, QString>> kinds;
    for (auto it = byClass.begin(); it != byClass.end(); ++it) kinds.push_back({it.value(), it.key()});
    std::sort(kinds.rbegin(), kinds.rend());
    QStringList parts;
    for (const auto& [count, name] : kinds)
      parts << QStringLiteral("%1 %2").arg(name.section(QStringLiteral("::"), -1)).arg(count / frames, 0, 'f', 2);
    return parts.join(QStringLiteral(", ")).toStdString();
  }
  long events = 0;
  double pixels = 0;
  QHash<QString, long> byClass;
};

// The window over the demo controller, in virtual time, connected.
struct Rig {
  Rig() {
    tool.session().FormCreate();
    window.resize(1024, 720);
    window.show();
    QApplication::processEvents();
    tool.session().zmien_port_COM(sim::kDemoPortName);
    vp.scheduler.advanceUntil([&] { return tool.model().Polacz_switch.on; }, 10000);
    vp.scheduler.advance(5000);  // past the reads that follow a connect
    QApplication::processEvents();
  }
  bool ShowPage(const QString& name) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tab_control"));
    auto* page = window.findChild<QWidget*>(name);
    if (tabs == nullptr || page == nullptr || tabs->indexOf(page) < 0) return false;
    tabs->setCurrentIndex(tabs->indexOf(page));
    QApplication::processEvents();
    return tabs->currentWidget() == page;
  }

  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  sim::Controller controller{sim::Options{}};
  sim::SimulatedPort port{vp.scheduler, controller};
  Tool tool{vp.with(port)};
  ui::MainWindow window{tool};
};

std::unique_ptr<Rig> rig;  // made once the application exists, gone before it goes

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The page named by the benchmark's label, `frames` ticks with it in front.
void LivePage(benchmark::State& state, const char* page, void (*prepare)(Rig&)) {
  Rig& r = *rig;
  if (!r.tool.model().Polacz_switch.on) {
    state.SkipWithError("the demo controller did not connect");
    return;
  }
  if (!r.ShowPage(QString::fromLatin1(page))) {
    state.SkipWithError("no such page");
    return;
  }
  if (prepare) prepare(r);
  // A second of frames first, so what the page's arrival drew is not counted.
  for (int k = 0; k < 4; ++k) {
    r.vp.scheduler.advance(kTickMs);
    QApplication::processEvents();
  }
  PaintCounter counter;
  qApp->installEventFilter(&counter);
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    r.vp.scheduler.advance(kTickMs);
    QApplication::processEvents();
  }
  const double cpu = ProcessCpuSeconds() - cpu0;
  qApp->removeEventFilter(&counter);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms_per_frame"] = cpu * 1000 / frames;
  state.counters["paints_per_frame"] = static_cast<double>(counter.events) / frames;
  state.counters["painted_kpx_per_frame"] = counter.pixels / 1000 / frames;
  state.counters["core_percent_at_4_frames_per_s"] = cpu / frames * (1000.0 / kTickMs) * 100;
  state.SetLabel(counter.Kinds(frames));
}

void ScopePair(Rig& r) {
  r.tool.oscilloscope().RPM_LAMBDA1Click();
  r.window.refresh();
}

void BM_Info(benchmark::State& s) { LivePage(s, "TabSheet12", nullptr); }
void BM_Petrol(benchmark::State& s) { LivePage(s, "TabSheet1", nullptr); }
void BM_Gas(benchmark::State& s) { LivePage(s, "TabSheet2", nullptr); }
void BM_Adaptation(benchmark::State& s) { LivePage(s, "TabSheet3", nullptr); }
void BM_Map(benchmark::State& s) { LivePage(s, "TabSheet4", nullptr); }
void BM_Scope(benchmark::State& s) { LivePage(s, "TabSheet7", ScopePair); }
void BM_Errors(benchmark::State& s) { LivePage(s, "TabSheet5", nullptr); }
void BM_Diagnostics(benchmark::State& s) { LivePage(s, "TabSheet8", nullptr); }
void BM_Switch(benchmark::State& s) { LivePage(s, "TabSheet9", nullptr); }
void BM_Service(benchmark::State& s) { LivePage(s, "TabSheet10", nullptr); }
void BM_Help(benchmark::State& s) { LivePage(s, "TabSheet11", nullptr); }

BENCHMARK(BM_Info)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Petrol)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gas)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diagnostics)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Map)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scope)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Errors)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Switch)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Service)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adaptation)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Help)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  rig = std::make_unique<Rig>();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rig.reset();
  return 0;
}
