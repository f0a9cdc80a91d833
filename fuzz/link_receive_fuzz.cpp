// The receive path in every link state: the whole tool on a virtual platform is
// brought to a state, then fed arbitrary chunks (wire bytes, descrambled by the
// link) mixed with the passing of time, so the tick and the reply timer hand
// whatever was assembled to the decoders.
#include <cstdint>

#include "core/tool.h"
#include "fuzz_input.h"
#include "sim/controller.h"
#include "virtual_platform.h"

namespace {

using tavu::Bytes;

// Brings the link to one of its states, playing the controller by hand.
void Reach(std::uint8_t which, tavu::Tool& tool, tavu::testing::RecordingPort& port,
           tavu::testing::VirtualPlatform& vp) {
  tool.session().zmien_port_COM("ttyUSB0");  // greeting sent: "w_s_0"
  const int state = which % 5;
  if (state == 0) return;
  tavu::sim::Options options;
  options.firmware = which & 0x80 ? "3.7.7" : "5.9.11";
  tavu::sim::Controller controller(options);
  const auto answer = [&](const Bytes& wire) {
    for (const Bytes& reply : controller.receive(wire)) port.receive(reply);
  };
  answer(port.writes.back());  // the greeting reply: "T_C_start"
  if (state == 1) return;
  vp.scheduler.advance(1264);  // the connect completes: "count"
  if (state == 2) return;
  vp.scheduler.advance(240);  // a poll goes out: "read_count"
  if (state == 3) return;
  tool.link().CommandAttempts = 5;  // a command waits in `current`
  tool.link().QueueCommand({0x13, 0x01});
  vp.scheduler.advance(240);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavu::fuzz::FuzzInput in(data, size);
  // One tool for all runs (building its window model costs more than a run); each
  // run starts from a disconnect, which resets the link, the queue and the timers.
  static tavu::testing::RecordingPort port;
  static tavu::testing::VirtualPlatform vp{port};
  static tavu::Tool& tool = [] () -> tavu::Tool& {
    port.ports = std::vector<std::string>{"ttyUSB0"};
    static tavu::Tool t(vp.view);
    t.session().FormCreate();
    return t;
  }();
  tool.session().rozlacz1Click();
  port.writes.clear();
  port.inbox.clear();
  vp.dialogs.messages.clear();
  Reach(in.byte(), tool, port, vp);

  while (!in.empty()) {
    const std::uint8_t step = in.byte();
    if (step < 0xC0) {
      port.receive(in.piece(255));
    } else if (step < 0xF0) {
      vp.scheduler.advance(step & 0x3F ? 240 : 3000);
    } else {
      // The fitter reconnects, or a setting goes out, mid-conversation.
      if (step & 1) tool.session().polaczClick();
      else {
        tool.link().CommandAttempts = 5;
        tool.link().QueueCommand({0x13, static_cast<std::uint8_t>(step)});
      }
    }
  }
  // One reply time-out and a tick more hand over whatever is still pending;
  // longer silences come from the input's own 3000 ms steps.
  vp.scheduler.advance(3240);
  return 0;
}
