/*
 * Routes every SerialPort call to whichever of the real or demo port was opened last. Receive
 * notifications are forwarded only from that port, so bytes arriving on the idle one never reach
 * the listener.
 */
#include "adapters/port_router.h"

namespace tavu::adapters {

PortRouter::PortRouter(platform::SerialPort& real, platform::SerialPort* demo, std::string demoName)
    : real_(real), demo_(demo), demoName_(std::move(demoName)), active_(&real) {
  // Both handlers stay installed for the router's lifetime and filter on active_, so switching
  // ports needs no re-registration.
  real_.setReceiveHandler([this](std::size_t n) {
    if (active_ == &real_) notifyReceived(n);
  });
  if (demo_)
    demo_->setReceiveHandler([this](std::size_t n) {
      if (active_ == demo_) notifyReceived(n);
    });
}

// The handlers capture this, so they are cleared before the router goes.
PortRouter::~PortRouter() {
  real_.setReceiveHandler(nullptr);
  if (demo_) demo_->setReceiveHandler(nullptr);
}

std::optional<std::vector<std::string>> PortRouter::availablePorts() {
  auto ports = real_.availablePorts();
  if (!demo_) return ports;
  // A failed real listing (nullopt) still yields a list holding just the demo name.
  std::vector<std::string> names = ports.value_or(std::vector<std::string>{});
  names.push_back(demoName_);
  return names;
}

bool PortRouter::open(const std::string& name) {
  platform::SerialPort* wanted = demo_ && name == demoName_ ? demo_ : &real_;
  // close() closes both ports.
  if (wanted != active_) active_->close();  // one port at a time
  active_ = wanted;
  return active_->open(name);
}

void PortRouter::close() {
  real_.close();
  if (demo_) demo_->close();
}

}  // namespace tavu::adapters
