// A whole adaptation against the simulated controller in virtual time: the
// tool connects, the engine warms up, START, every step to the settings read
// that brings the new map back. The target is well under 1 s of real time.
#include <benchmark/benchmark.h>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

namespace {

using namespace tavu;

void BM_WholeAdaptationRun(benchmark::State& state) {
  for (auto _ : state) {
    testing::RecordingPort unused;
    testing::VirtualPlatform vp{unused};
    sim::Controller controller;
    sim::SimulatedPort port(vp.scheduler, controller);
    Tool tool(vp.with(port));
    tool.session().FormCreate();
    tool.session().zmien_port_COM(sim::kDemoPortName);
    const auto& m = tool.model();
    vp.scheduler.advanceUntil([&] { return m.TempWoda.value >= 50 && m.RPM_Edit.value >= 1; }, 200000);
    tool.adaptation().Button_startClick();
    vp.scheduler.advanceUntil([&] { return tool.adaptationData().AdaptationState == -1; }, 400000);
    if (m.Adaptacja_info.caption != "Adaptacja zakończona pomyślnie") state.SkipWithError("the run did not finish");
    benchmark::DoNotOptimize(tool.link().SettingsImage.data());
  }
}
BENCHMARK(BM_WholeAdaptationRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
