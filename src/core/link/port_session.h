#pragma once
// The life of the tool around the link: start-up, port choice, connect and
// disconnect from the menu and the switch, and closing the window.
#include <string>

#include "core/lang/language_switch.h"
#include "core/lang/language_table.h"
#include "core/link/auto_reconnect.h"
#include "core/link/link_engine.h"
#include "core/platform/platform.h"
#include "core/platform/settings_keys.h"
#include "core/window/window_model.h"

namespace tavu {

class PortSession {
 public:
  PortSession(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
              LanguageSwitch& languages, const LanguageTable& texts);

  // Builds the port menu from the ports present (plus `extraPort`, a port named on
  // the command line, when the system does not list it), restores the stored port
  // and language. A stored port the system does not list is neither offered nor
  // checked; connecting then tries it by name and fails at the port.
  void FormCreate(const std::string& extraPort = {});
  // Lists the ports present now, in the system's order (the menu is about to
  // open): an adapter plugged in after start appears, one pulled out goes.
  void RefreshPortMenu();
  // A port item was clicked: that port is chosen and connected at once.
  void zmien_port_COM(const std::string& portName);
  void polaczClick();
  // The fitter's disconnect (the menu item, the switch, Escape while the
  // controller is greeted, closing the window): the window's disconnect, and no
  // reconnect.
  void rozlacz1Click();
  // The whole disconnect of the window; the link calls it when it drops.
  void Disconnect();
  // Reconnecting after the link dropped on its own.
  AutoReconnect& reconnect() { return reconnect_; }
  // The user turned the connect switch on or off. While a greeting is under
  // way either way cancels it, as "Rozłącz" does.
  void Polacz_switchStatusChanged(bool on);
  void FormClose();

 private:
  void ListPorts();
  void OfferPort(const std::string& name);
  void CheckPortItem(const std::string& name);
  void StorePortSettings();

  platform::Platform platform_;  // a bundle of references, copied
  window::WindowModel& model_;
  LinkEngine& link_;
  LanguageSwitch& languages_;
  const LanguageTable& texts_;
  std::string extraPort_;
  AutoReconnect reconnect_;
};

}  // namespace tavu
