// The log viewer on a 24-hour recording (300 000 rows, as the tool writes them):
// opening the file (read, parse, marks), a redraw of the plots after a zoom with
// the whole recording in view, and a redraw after a cursor move. Opening must
// take under 2 s and 200 MB resident; a redraw under 30 ms.
//
//   bench_viewer_bench                      the timings (makes the file in the temporary folder first)
//   bench_viewer_bench --open-only FILE     opens FILE once in a fresh process and prints the time
//                                           and the resident memory (now and at its peak)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "adapters/qt_files.h"
#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "ui/viewer/plot_stack.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace {

using namespace tavu;

constexpr std::size_t kRows = 300000;  // 24 hours at one row each 288 ms

std::string BenchFile() { return QDir::temp().filePath(QStringLiteral("tavu_viewer_bench_24h.csv")).toStdString(); }

// Resident memory now and at its peak, in MB, from /proc.
std::pair<double, double> ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  double now = 0, peak = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
  }
  return {now, peak};
}

// Writes the recording of a day's driving, each row decoded onto the dashboard
// and written as the recorder writes it.
void MakeRecording(const std::string& path) {
  if (std::ifstream(path).good()) return;
  testing::RecordingPort port;
  testing::VirtualPlatform vp(port);
  Tool tool(vp.with(port));
  std::ofstream out(path, std::ios::binary);
  out << RecordingStart({});
  std::string row;
  const std::int64_t start = MillisecondsOf({2026, 12, 11, 6, 0, 0, 0});
  for (std::size_t i = 0; i < kRows; ++i) {
    const double s = static_cast<double>(i) * 0.288;
    Bytes frame = testing::Reply(0x55, 60);
    const bool gas = (i / 20000) % 2 == 1;
    frame[4] = 1;
    frame[5] = gas ? 1 : 0;
    const auto rpm = static_cast<std::uint8_t>(8 + 20 * (0.5 + 0.5 * std::sin(s / 40)) + (i % 997 == 0 ? 30 : 0));
    frame[21] = rpm;
    frame[6] = static_cast<std::uint8_t>(20 + rpm);
    const unsigned gasUs = gas ? 2000u + rpm * 90u : 0u;
    frame[18] = 0;
    frame[19] = static_cast<std::uint8_t>(gasUs >> 8);
    frame[20] = static_cast<std::uint8_t>(gasUs & 0xFF);
    frame[22] = static_cast<std::uint8_t>(5 + 40 * (0.5 + 0.5 * std::sin(s * 2.1)));
    frame[55] = static_cast<std::uint8_t>(5 + 40 * (0.5 + 0.5 * std::cos(s * 1.7)));
    frame[23] = 0;
    frame[24] = static_cast<std::uint8_t>(110 + (i % 13));
    frame[26] = static_cast<std::uint8_t>(30 + rpm * 2);
    frame[29] = 206;
    frame[30] = 92;
    frame[31] = 3;
    frame[32] = static_cast<std::uint8_t>(std::min(85.0, 20 + s / 30));
    frame[33] = static_cast<std::uint8_t>(std::min(40.0, 15 + s / 60));
    frame[34] = (i / 5000) % 7 == 3 ? 0xEF : 0xFF;  // an error now and then
    frame[35] = 0xFF;
    frame[48] = 0xFF;
    tool.liveDecoder().DecodeLiveFrame(frame, "ver_2");
    const std::int64_t t = start + static_cast<std::int64_t>(i) * 288 + (i > kRows / 2 ? 60000 : 0);  // a gap
    row.clear();
    AppendRecordingRow(row, tool.liveDecoder().values(), DateTimeOfMilliseconds(t), frame);
    out << row;
  }
}

// The bench's own files: the real disk.
struct DiskViewer {
  DiskViewer() : tool(platform::Platform{port, vp.scheduler, vp.dialogs, vp.settings, vp.clock, vp.locale, vp.links,
                                         vp.screen, files}),
                 plots(tool.logViewer().view()) {
    plots.resize(1000, 620);
  }
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  adapters::QtFiles files;
  Tool tool;
  ui::PlotStack plots;
};

void BM_OpenDayRecording(benchmark::State& state) {
  const std::string path = BenchFile();
  MakeRecording(path);
  for (auto _ : state) {
    DiskViewer v;
    if (!v.tool.logViewer().Open(path)) state.SkipWithError("cannot open the recording");
    benchmark::DoNotOptimize(v.tool.logViewer().data().rows());
  }
}
BENCHMARK(BM_OpenDayRecording)->Unit(benchmark::kMillisecond)->Iterations(3);

// A redraw after a zoom: every plot's points again, the whole day in view.
void BM_RedrawAfterZoomWholeDay(benchmark::State& state) {
  DiskViewer v;
  v.tool.logViewer().Open(BenchFile());
  auto& view = v.tool.logViewer().view();
  QImage image(v.plots.size(), QImage::Format_ARGB32_Premultiplied);
  bool in = true;
  for (auto _ : state) {
    // Zoom in and back out by turns, so every redraw draws the curves anew.
    if (in) view.ZoomAround(static_cast<double>(view.from()), 0.999);
    else view.ShowAll();
    in = !in;
    v.plots.render(&image);
  }
}
BENCHMARK(BM_RedrawAfterZoomWholeDay)->Unit(benchmark::kMillisecond);

// A redraw after a cursor move: the curves kept, the cursor and the table's values anew.
void BM_RedrawAfterCursorMoveWholeDay(benchmark::State& state) {
  DiskViewer v;
  v.tool.logViewer().Open(BenchFile());
  auto& view = v.tool.logViewer().view();
  QImage image(v.plots.size(), QImage::Format_ARGB32_Premultiplied);
  v.plots.render(&image);
  const auto& times = v.tool.logViewer().data().times;
  std::size_t row = 0;
  for (auto _ : state) {
    row = (row + 7919) % times.size();
    view.SetCursorAt(times[row]);
    benchmark::DoNotOptimize(view.Table());
    v.plots.render(&image);
  }
}
BENCHMARK(BM_RedrawAfterCursorMoveWholeDay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--open-only") == 0) {
    const auto before = ResidentMb();
    const auto start = std::chrono::steady_clock::now();
    DiskViewer v;
    const bool opened = v.tool.logViewer().Open(argv[2]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto after = ResidentMb();
    std::printf("opened %s: %s, %zu rows in %.3f s; resident %.1f MB before, %.1f MB after, peak %.1f MB\n", argv[2],
                opened ? "yes" : "no", v.tool.logViewer().data().rows(), seconds, before.first, after.first,
                after.second);
    return opened ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  MakeRecording(BenchFile());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
