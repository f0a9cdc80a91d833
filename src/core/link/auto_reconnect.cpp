#include "core/link/auto_reconnect.h"

#include <algorithm>

#include "core/link/failure_text.h"

namespace tavu {
namespace {

// A name the system's port list never holds: a path to the device.
bool IsPath(const std::string& name) { return name.find('/') != std::string::npos || name.find('\\') != std::string::npos; }

}  // namespace

AutoReconnect::AutoReconnect(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                             const LanguageTable& texts)
    : platform_(platform), model_(model), link_(link), texts_(texts) {
  timer_ = platform_.scheduler.createTimer(reconnect::kPollMs, [this] {
    Poll();
    if (afterEvent_) afterEvent_();
  });
}

bool AutoReconnect::Enabled() const {
  const auto* item = model_.PortCOM.find(reconnect::kMenuItem);
  return item != nullptr && item->checked;
}

void AutoReconnect::Restore() {
  auto* item = model_.PortCOM.find(reconnect::kMenuItem);
  if (item == nullptr) return;
  item->checked = platform_.settings.read(reconnect::kSettingsGroup, reconnect::kSettingsKey).value_or("") == "1";
}

void AutoReconnect::Lacz_ponownie1Click() {
  auto* item = model_.PortCOM.find(reconnect::kMenuItem);
  if (item == nullptr) return;
  item->checked = !item->checked;
  // A store that cannot be written ignores this; the choice applies all the same.
  platform_.settings.write(reconnect::kSettingsGroup, reconnect::kSettingsKey, item->checked ? "1" : "0");
  if (!item->checked) Stop();
}

void AutoReconnect::LinkDropped(const LinkDrop& drop) {
  if (watching_ && greeting_) {
    // A greeting of the watch found no controller: the status bar says the
    // tool still waits, and the next try comes after a pause.
    greeting_ = false;
    goneSinceTry_ = false;
    nextTryMs_ = platform_.scheduler.nowMs() + reconnect::kRetryMs;
    return;
  }
  std::string message = DropText(texts_, drop);
  const bool watch = Enabled() && drop.wasConnected && !link_.portName().empty();
  if (watch && drop.transferCut) message += "\n\n" + texts_.Text(lang_row::kReconnectTransferCut);
  if (watch) Watch(link_.portName());
  // The message does not hold up the watch: it is shown while the tool waits.
  if (!message.empty()) platform_.dialogs.showMessage(message, platform::Severity::Error);
}

void AutoReconnect::Watch(const std::string& port) {
  watching_ = true;
  greeting_ = false;
  goneSinceTry_ = false;
  nextTryMs_ = 0;
  port_ = port;
  model_.Lacz_ponownie_status.visible = true;
  model_.Lacz_ponownie_port = port_;
  timer_->start();
}

void AutoReconnect::Stop() {
  watching_ = false;
  greeting_ = false;
  timer_->stop();
  model_.Lacz_ponownie_status.visible = false;
}

void AutoReconnect::ConnectBegins() {
  if (!greeting_) Stop();
}

void AutoReconnect::FollowLink() {
  if (watching_ && greeting_ && link_.LinkState() == link_state::kIdle && model_.Polacz_switch.on) Stop();
}

bool AutoReconnect::PortPresent() {
  if (IsPath(port_)) return true;  // not listed: it is back when it opens
  const auto ports = platform_.port.availablePorts();
  const bool listed = ports && std::find(ports->begin(), ports->end(), port_) != ports->end();
  if (!listed) goneSinceTry_ = true;
  return listed;
}

void AutoReconnect::Poll() {
  if (!watching_ || greeting_) return;
  if (!link_.LinkState().empty()) {  // connected some other way
    Stop();
    return;
  }
  if (!PortPresent()) return;
  if (!goneSinceTry_ && platform_.scheduler.nowMs() < nextTryMs_) return;
  // Opened quietly first: a port that is not back yet (or not ready) is tried again.
  if (!platform_.port.open(port_)) return;
  greeting_ = true;
  link_.setPortName(port_);
  // One greeting a try; the watch tries again while the fitter lets it.
  link_.polaczClick(true, 1);
  if (link_.LinkState().empty()) {  // the line could not be set: wait on
    greeting_ = false;
    nextTryMs_ = platform_.scheduler.nowMs() + reconnect::kRetryMs;
  }
}

}  // namespace tavu
