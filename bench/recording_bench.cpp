// The cost recording adds to a live frame: the frame decoded onto the dashboard
// alone, and decoded, made into its CSV row and written to a file in memory;
// the same for a whole poll exchange through the tool (the request out, a
// 60-byte reply in eight chunks, the tick that decodes and records it); and the
// row alone. Recording must add under 50 microseconds a frame.
#include <benchmark/benchmark.h>

#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace {

using namespace tavu;

// A file in memory that keeps its last megabyte, so a long run holds no more.
class RingFiles final : public platform::Files {
 public:
  std::optional<Bytes> readAll(const std::string&, std::string& error) override {
    error = "not kept";
    return std::nullopt;
  }
  std::unique_ptr<platform::OutputFile> create(const std::string&, std::string&) override {
    return std::make_unique<Output>(*this);
  }
  std::unique_ptr<platform::SaveFile> save(const std::string&, std::string& error) override {
    error = "not kept";
    return nullptr;
  }
  void remove(const std::string&) override {}
  std::size_t written = 0;

 private:
  class Output final : public platform::OutputFile {
   public:
    explicit Output(RingFiles& owner) : owner_(owner) { data_.reserve(kKept + 4096); }
    bool write(const Bytes& bytes, std::string&) override {
      if (data_.size() + bytes.size() > kKept) data_.clear();
      data_.insert(data_.end(), bytes.begin(), bytes.end());
      owner_.written += bytes.size();
      return true;
    }
    bool flush(std::string&) override { return true; }
    bool close(std::string&) override { return true; }

   private:
    static constexpr std::size_t kKept = 1 << 20;
    RingFiles& owner_;
    Bytes data_;
  };
};

// A live frame of an idling car on gas with two current errors.
Bytes IdleFrame() {
  Bytes frame = testing::Reply(0x55, 60);
  const std::pair<std::size_t, std::uint8_t> bytes[] = {
      {4, 1},     {5, 1},     {6, 26},    {18, 0x00}, {19, 0x0B}, {20, 0x2C}, {21, 8},    {22, 30},
      {24, 120},  {26, 35},   {29, 206},  {30, 92},   {31, 3},    {32, 80},   {33, 30},   {34, 0xFB},
      {35, 0xFA}, {48, 0xFF}, {55, 40}};
  for (const auto& [at, value] : bytes) frame[at] = value;
  return frame;
}

struct Bench {
  Bench() {
    tool.session().FormCreate();
    tool.liveDecoder().DecodeLiveFrame(IdleFrame(), "ver_2");
  }
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  RingFiles files;
  Tool tool{platform::Platform{port, vp.scheduler, vp.dialogs, vp.settings, vp.clock, vp.locale, vp.links, vp.screen,
                               files}};
};

void LiveFrame(benchmark::State& state, bool recorded) {
  Bench b;
  const Bytes frame = IdleFrame();
  if (recorded && !b.tool.recorder().Start("/bench/recording.csv")) state.SkipWithError("no recording");
  for (auto _ : state) {
    // What Tool does with each frame the link hands over.
    b.tool.liveDecoder().DecodeLiveFrame(frame, "ver_2");
    b.tool.recorder().Record(frame, b.tool.liveDecoder().values());
    benchmark::DoNotOptimize(b.tool.model().Skala_LPG_time.value);
  }
  if (recorded && b.tool.recorder().rows() != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("not every frame was recorded");
  state.counters["bytes/frame"] = recorded ? static_cast<double>(b.files.written) / static_cast<double>(state.iterations()) : 0;
}
void BM_LiveFrameNotRecorded(benchmark::State& state) { LiveFrame(state, false); }
void BM_LiveFrameRecorded(benchmark::State& state) { LiveFrame(state, true); }
BENCHMARK(BM_LiveFrameNotRecorded);
BENCHMARK(BM_LiveFrameRecorded);

void PollExchange(benchmark::State& state, bool recorded) {
  Bench b;
  b.tool.session().zmien_port_COM("bench");
  b.port.receive(testing::ControllerWire(testing::SettingsReply(5, 9, 11)));
  b.tool.link().Timer_CountTimer();   // completes the connect
  b.tool.link().MutableQueue() = {};  // no connect stamp: only polls
  const Bytes wire = testing::ControllerWire(IdleFrame());
  std::vector<Bytes> chunks;
  for (std::size_t at = 0; at < wire.size(); at += 8)
    chunks.emplace_back(wire.begin() + static_cast<std::ptrdiff_t>(at),
                        wire.begin() + static_cast<std::ptrdiff_t>(std::min(wire.size(), at + 8)));
  if (recorded && !b.tool.recorder().Start("/bench/recording.csv")) state.SkipWithError("no recording");
  for (auto _ : state) {
    b.port.writes.clear();
    b.tool.link().Timer_CountTimer();  // decodes (and records) the last reply, sends the poll
    for (const auto& c : chunks) b.port.receive(c);
    if (b.tool.link().LinkState() != "count") state.SkipWithError("reply not accepted");
  }
  if (recorded && b.tool.recorder().rows() + 1 < static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("not every frame was recorded");
}
void BM_PollExchangeNotRecorded(benchmark::State& state) { PollExchange(state, false); }
void BM_PollExchangeRecorded(benchmark::State& state) { PollExchange(state, true); }
BENCHMARK(BM_PollExchangeNotRecorded);
BENCHMARK(BM_PollExchangeRecorded);

// The row alone, from the values the frame decoded to.
void BM_RecordingRow(benchmark::State& state) {
  Bench b;
  const Bytes frame = IdleFrame();
  std::string row;
  for (auto _ : state) {
    row.clear();
    AppendRecordingRow(row, b.tool.liveDecoder().values(), b.vp.clock.now(), frame);
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["bytes"] = static_cast<double>(row.size());
}
BENCHMARK(BM_RecordingRow);

}  // namespace
BENCHMARK_MAIN();
