// The correction map proposed from a drive: from the two learned tables (under
// 1 ms), and from a recording of two hours, read from its text (under 300 ms),
// as the log viewer's map view shows it (table, scatter and proposal).
// The drive is the simulator's road car: a lap on petrol, then laps on gas.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/controller/live_recording.h"
#include "core/map/map_proposal.h"
#include "core/viewer/drive_map.h"
#include "sim/controller.h"

namespace {

using namespace tavu;

sim::Options RoadCar() {
  sim::Options o;
  o.car = sim::Car{};
  o.car->multiplier = {{2.5, 1.05}, {14.0, 1.30}};
  o.drive = true;
  o.keepFramesSeen = false;
  return o;
}

map::TCorrectionMap MapOf(const sim::Controller& c) {
  map::TCorrectionMap m;
  const Bytes& s = c.settings();
  map::LoadMapBytes(m, Bytes(s.begin() + map::kImageOffset, s.begin() + map::kImageOffset + map::kCells));
  return m;
}

void BM_ProposalFromCurves(benchmark::State& state) {
  sim::Controller car(RoadCar());
  while (car.engine().elapsedMs() < sim::kWarmUpMs + 2 * sim::kLapMs) {
    car.advance(240);
    car.answer({0x55, 0x01, 0x00});
  }
  std::array<std::uint8_t, 256> petrol{}, gas{};
  for (int kpa = 0; kpa < 256; ++kpa) {
    petrol[static_cast<std::size_t>(kpa)] = car.engine().learned().petrol(kpa);
    gas[static_cast<std::size_t>(kpa)] = car.engine().learned().gas(kpa);
  }
  const map::TCorrectionMap m = MapOf(car);
  for (auto _ : state) {
    const map::Proposal p = map::ProposeFromCurves(m, petrol, gas);
    if (!p.ok()) state.SkipWithError("nothing proposed");
    benchmark::DoNotOptimize(p.changed);
  }
}
BENCHMARK(BM_ProposalFromCurves)->Unit(benchmark::kMicrosecond);

constexpr int kRows = 2 * 3600 * 1000 / 240;

// Two hours of the road car as the tool records them, with what it was made with and the car's map.
struct TwoHours {
  RecordingInfo info;
  std::string text;
  map::TCorrectionMap map;
};
const TwoHours& TwoHourRecording() {
  static const TwoHours drive = [] {
    TwoHours d;
    sim::Controller car(RoadCar());
    d.info.firmware = "5.9.11";
    d.info.variant = "ver_2";
    d.info.cylinders = 4;
    d.text = RecordingStart(d.info);
    d.text.reserve(static_cast<std::size_t>(kRows) * 200);
    for (int row = 0; row < kRows; ++row) {
      car.advance(240);
      const Bytes frame = car.answer({0x55, 0x01, 0x00});
      const long long ms = 240LL * row;
      char time[40];
      std::snprintf(time, sizeof time, "2026-12-13 %02lld:%02lld:%02lld.%03lld", 8 + ms / 3600000, ms / 60000 % 60,
                    ms / 1000 % 60, ms % 1000);
      d.text += time;
      d.text.append(live_recording::kColumns - 2, ',');
      d.text += ',';
      static const char* kDigits = "0123456789ABCDEF";
      for (const std::uint8_t b : frame) {
        d.text += kDigits[b >> 4];
        d.text += kDigits[b & 15];
      }
      d.text += "\r\n";
    }
    d.map = MapOf(car);
    return d;
  }();
  return drive;
}

void BM_ProposalFromTwoHourRecording(benchmark::State& state) {
  const TwoHours& drive = TwoHourRecording();
  for (auto _ : state) {
    const auto recording = ParseRecording(drive.text);
    if (!recording || recording->rows.size() != static_cast<std::size_t>(kRows)) {
      state.SkipWithError("the recording did not read whole");
      break;
    }
    const map::Proposal p = map::ProposeFromRecordings(drive.map, {&*recording}, drive.info);
    if (!p.ok()) state.SkipWithError("nothing proposed");
    benchmark::DoNotOptimize(p.changed);
  }
  state.counters["rows"] = kRows;
  state.counters["MB"] = static_cast<double>(drive.text.size()) / 1e6;
}
BENCHMARK(BM_ProposalFromTwoHourRecording)->Unit(benchmark::kMillisecond);

// The log viewer's map view of the same recording: read from its text, the
// table by cell, the scatter and the proposal against the connected controller.
void BM_DriveMapViewOfTwoHourRecording(benchmark::State& state) {
  const TwoHours& drive = TwoHourRecording();
  LanguageTable texts;
  const platform::FixedLocale locale = platform::FixedLocale::Polish();
  for (auto _ : state) {
    viewer::DriveMap view(texts, locale);
    view.SetLinks({[] { return true; }, [&] { return drive.info; },
                   [&]() -> const map::TCorrectionMap& { return drive.map; }});
    view.SetRecording("two-hours.csv", ParseRecording(drive.text));
    view.Update();
    if (view.rows().empty() || !view.proposal() || !view.proposal()->ok()) state.SkipWithError("nothing shown");
    benchmark::DoNotOptimize(view.rows().data());
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_DriveMapViewOfTwoHourRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
