// The data-file loader ("Odczyt") on arbitrary files, for either generation: the
// tool is connected to the simulated controller of that generation, so a file
// that passes the checks is uploaded and read back as on a real link; the file
// is read from memory, decoded, checked and its upload queued.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/files/data_file.h"
#include "core/tool.h"
#include "fuzz_input.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

namespace {

// One tool connected to one simulated controller, for the life of the process.
struct Session {
  explicit Session(const std::string& firmware) {
    tavu::sim::Options options;
    options.firmware = firmware;
    controller = std::make_unique<tavu::sim::Controller>(options);
    port = std::make_unique<tavu::sim::SimulatedPort>(vp.scheduler, *controller);
    tool = std::make_unique<tavu::Tool>(vp.with(*port));
    tool->session().FormCreate();
    Connect();
  }
  void Connect() {
    tool->session().zmien_port_COM(tavu::sim::kDemoPortName);
    if (!vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on && Idle(); }, 20000)) std::abort();
  }
  bool Idle() const {
    const auto& link = tool->link();
    const auto& q = link.Queue();
    return q.current.empty() && q.next.empty() && q.afterNext.empty() && link.WaitingCount() == 0 && link.LastCommandByte == -1 &&
           tool->model().inputEnabled;
  }

  tavu::testing::RecordingPort unused;
  tavu::testing::VirtualPlatform vp{unused};
  std::unique_ptr<tavu::sim::Controller> controller;
  std::unique_ptr<tavu::sim::SimulatedPort> port;
  std::unique_ptr<tavu::Tool> tool;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  static Session older("3.7.7"), newer("5.9.11");
  const std::uint8_t pick = in.byte();
  Session& s = pick & 1 ? older : newer;
  const tavu::Bytes file = in.rest();
  s.vp.files.files["/fuzz.tvu"] = file;
  s.vp.dialogs.files.push_back(pick & 0x10 ? std::optional<std::string>("/missing.tvu") : "/fuzz.tvu");
  s.tool->dataFile().Odczyt1Click();
  s.vp.dialogs.files.clear();
  // An upload ends with the read of the block it wrote; the window is released.
  if (!s.vp.scheduler.advanceUntil([&] { return s.Idle(); }, 20000)) std::abort();
  s.vp.dialogs.messages.clear();
  if (!s.tool->model().Polacz_switch.on) s.Connect();
  return 0;
}
