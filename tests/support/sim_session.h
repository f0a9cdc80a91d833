#pragma once
// The tool connected to the simulated controller in virtual time, for the
// end-to-end tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tool.h"
#include "sim/controller.h"
#include "sim/simulated_port.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu::testing {

class SimSession : public ::testing::Test {
 protected:
  // With `settle` false it returns as soon as the connect completes, with the
  // connect stamp still waiting in the queue.
  void Connect(const std::string& firmware = "5.9.11", sim::EngineFault engine = sim::EngineFault::None,
               bool settle = true) {
    tool.reset();  // a second connect in one test: the old tool goes before the port it uses
    port.reset();
    sim::Options options;
    options.firmware = firmware;
    options.engineFault = engine;
    controller = std::make_unique<sim::Controller>(options);
    port = std::make_unique<sim::SimulatedPort>(vp.scheduler, *controller);
    tool = std::make_unique<Tool>(vp.with(*port));
    tool->session().FormCreate();
    tool->session().zmien_port_COM(sim::kDemoPortName);
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return tool->model().Polacz_switch.on; }, 10000));
    if (settle) Settle();
  }
  // Nothing queued, no reply waiting for its decoder, the window released.
  bool Settled() const {
    return tool->link().IsSettled() && tool->model().inputEnabled;
  }
  void Settle(std::int64_t limitMs = 20000) { ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return Settled(); }, limitMs)); }
  // The plain frames the controller received with this command code.
  std::vector<Bytes> FramesWith(std::uint8_t code) const {
    std::vector<Bytes> found;
    for (const auto& f : controller->framesSeen())
      if (f.size() > 1 && f[1] == code) found.push_back(f);
    return found;
  }

  RecordingPort unused;
  VirtualPlatform vp{unused};
  std::unique_ptr<sim::Controller> controller;
  std::unique_ptr<sim::SimulatedPort> port;
  std::unique_ptr<Tool> tool;
};

}  // namespace tavu::testing
