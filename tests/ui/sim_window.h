#pragma once
// The main window over the tool and the simulated controller, on the virtual
// platform: what a fitter sees running `tavu --demo`, in virtual time. A test
// whose body is a member of a struct derived from it names the parts directly.
#include <QtTest>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

namespace tavu::testing {

struct SimWindow {
  explicit SimWindow(sim::Options options = {})
      : vp(unused), controller(std::move(options)), port(vp.scheduler, controller), tool(vp.with(port)), window(Created(tool)) {}

  // Shows the window; false when it never came on screen.
  bool Show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
  // Chooses the demo port; false when the link is not up within 10 s of virtual time.
  bool Connect() {
    tool.session().zmien_port_COM(sim::kDemoPortName);
    return vp.scheduler.advanceUntil([&] { return tool.model().Polacz_switch.on; }, 10000);
  }

  RecordingPort unused;
  VirtualPlatform vp;
  sim::Controller controller;
  sim::SimulatedPort port;
  Tool tool;
  ui::MainWindow window;

 private:
  // The window is built after the tool's start-up, as the program does.
  static Tool& Created(Tool& tool) {
    tool.session().FormCreate();
    return tool;
  }
};

}  // namespace tavu::testing
