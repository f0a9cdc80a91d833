// The cost the protocol trace adds to the link: one poll exchange (the request
// out, a 60-byte reply in eight chunks, accepted) with the trace switched off
// (no observer attached) and on (every frame copied into the ring), and the
// cost of naming a frame, which is paid only for the rows drawn.
#include <benchmark/benchmark.h>

#include "core/controller/setting_controls.h"
#include "core/link/link_engine.h"
#include "core/link/protocol_trace.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace {

using namespace tavu;

void Exchange(benchmark::State& state, bool traceOpen) {
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  window::WindowModel model;
  LanguageTable texts;
  LinkEngine link(vp.view, model, texts, {});
  ProtocolTrace trace(vp.clock, ControlOfCommand);
  if (traceOpen) link.setFrameObserver(&trace);
  link.setPortName("bench");
  link.polaczClick(true);
  port.receive(testing::ControllerWire(testing::SettingsReply(5, 9, 11)));
  link.Timer_CountTimer();  // completes the connect
  const Bytes wire = testing::ControllerWire(testing::Reply(0x55, 60));
  std::vector<Bytes> chunks;
  for (std::size_t at = 0; at < wire.size(); at += 8)
    chunks.emplace_back(wire.begin() + at, wire.begin() + std::min(wire.size(), at + 8));
  for (auto _ : state) {
    port.writes.clear();
    link.Timer_CountTimer();
    for (const auto& c : chunks) port.receive(c);
    if (link.LinkState() != "count") state.SkipWithError("reply not accepted");
  }
  // Two frames per exchange.
  state.counters["frames"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
  if (traceOpen && trace.size() == 0) state.SkipWithError("the open trace recorded nothing");
  if (!traceOpen && trace.size() != 0) state.SkipWithError("the closed trace recorded");
}

void BM_PollExchangeTraceClosed(benchmark::State& state) { Exchange(state, false); }
void BM_PollExchangeTraceOpen(benchmark::State& state) { Exchange(state, true); }
BENCHMARK(BM_PollExchangeTraceClosed);
BENCHMARK(BM_PollExchangeTraceOpen);

// One row of the window: the name and the hexadecimal text of a 60-byte reply.
void BM_NameAndHexOfOneFrame(benchmark::State& state) {
  testing::FixedClock clock;
  LanguageTable texts;
  ProtocolTrace trace(clock, ControlOfCommand);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x55, 0x01, 0x00});
  trace.OnFrame(FrameDirection::In, testing::Reply(0x55, 60));
  for (auto _ : state) benchmark::DoNotOptimize(TraceLine(trace, 1, texts));
}
BENCHMARK(BM_NameAndHexOfOneFrame);

}  // namespace
BENCHMARK_MAIN();
