// Writes a recording of live data as the tool makes it: the tool connected to
// the simulated controller (which reports current errors) in virtual time, in
// a Polish locale (decimal commas on the dashboard), recording in Polish, then
// Greek, then with an error text that holds a comma and quotes. The file goes
// to the path given; read_recording.py reads it with Python's csv module.
#include <cstdio>
#include <fstream>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"

int main(int argc, char** argv) {
  using namespace tavu;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.csv\n", argv[0]);
    return 2;
  }
  testing::RecordingPort unused;
  testing::VirtualPlatform vp{unused};
  sim::Options options;
  options.engineFault = sim::EngineFault::CurrentErrors;
  sim::Controller controller{options};
  sim::SimulatedPort port{vp.scheduler, controller};
  Tool tool{vp.with(port)};
  tool.session().FormCreate();
  tool.session().zmien_port_COM(sim::kDemoPortName);
  if (!vp.scheduler.advanceUntil([&] { return tool.model().Polacz_switch.on; }, 10000)) {
    std::fprintf(stderr, "no connection to the simulated controller\n");
    return 1;
  }
  vp.scheduler.advance(3000);
  vp.clock.runWith(vp.scheduler);

  vp.dialogs.files.push_back("/rec/sample");
  tool.recorder().Nagrywanie1Click();
  vp.scheduler.advance(4000);
  tool.languages().Check_jazyk("Greek");
  vp.scheduler.advance(4000);
  tool.texts().SetCell(lang_row::kPressureLow, 0, " - gas pressure \"low\", see P1");
  vp.scheduler.advance(4000);
  tool.recorder().Nagrywanie1Click();

  if (!vp.dialogs.messages.empty() || !vp.files.files.contains("/rec/sample.csv")) {
    std::fprintf(stderr, "the recording was not written\n");
    return 1;
  }
  const Bytes& file = vp.files.files["/rec/sample.csv"];
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
