#pragma once
// Brings a link up over a recording port the way a controller would: the
// greeting answered with a settings block of firmware 5.9.11, the connect
// completed on the next tick. A link that is not up sends nothing, so a test of
// what a handler queues starts here.
#include "core/link/link_engine.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu::testing {

inline void BringUp(LinkEngine& link, RecordingPort& port, VirtualScheduler& scheduler) {
  if (link.portName().empty()) link.setPortName("ttyUSB0");
  link.polaczClick(true);
  port.receive(ControllerWire(SettingsReply(5, 9, 11)));
  scheduler.advance(1264);
  link.MutableQueue() = {};  // no connect stamp: the test's own commands come first
  port.writes.clear();
}

}  // namespace tavu::testing
