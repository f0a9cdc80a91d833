/*
 * Keeps the port menu, restores the stored port and language at start, and routes connect and
 * disconnect requests from the menu, the port items and the switch to the link engine. Port items
 * sit in the PortCOM menu ahead of the fixed connect, disconnect and reconnect items. ListPorts
 * rebuilds them from the system's list each time, and CheckPortItem marks the one the link uses.
 * Disconnect resets the link, blanks the dashboard and lamps, hides the file items, stores the
 * port and language settings and releases the window. rozlacz1Click stops the reconnect first, so
 * a user's disconnect is not followed by a retry.
 */
#include "core/link/port_session.h"

#include <algorithm>

#include "core/lang/language_switch.h"
#include "core/link/failure_text.h"
#include "core/link/variant_profile.h"

namespace tavu {
namespace {

// Strips spaces only, not tabs, from both ends: " COM3 " gives first 1 and last 4, so substr(1, 4)
// is "COM3". An empty or all-space name yields empty, which OfferPort then skips.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every item except the three fixed commands counts as a port item, so ListPorts never erases the
// fixed items and CheckPortItem never checks them.
bool IsPortItem(const window::MenuItem& item) {
  return item.name != "polacz" && item.name != "rozlacz1" && item.name != reconnect::kMenuItem;
}

}  // namespace

PortSession::PortSession(const platform::Platform& platform, window::WindowModel& model, LinkEngine& link,
                         LanguageSwitch& languages, const LanguageTable& texts)
    : platform_(platform), model_(model), link_(link), languages_(languages), texts_(texts), reconnect_(platform, model, link, texts) {}

void PortSession::OfferPort(const std::string& name) {
  // A name already in the menu is not added twice, so an extra port that the system also lists
  // appears once.
  if (name.empty() || model_.PortCOM.find(name) != nullptr) return;
  auto& items = model_.PortCOM.items;
  // New ports go before the first fixed item, keeping them above the commands; with no fixed item
  // find_if gives end() and the port is appended.
  auto connectItem = std::find_if(items.begin(), items.end(), [](const auto& i) { return !IsPortItem(i); });
  window::MenuItem item;
  item.name = name;
  item.caption = name;
  items.insert(connectItem, item);
}

// Checks exactly the item named `name` and unchecks the rest; an empty name leaves none checked.
void PortSession::CheckPortItem(const std::string& name) {
  for (auto& item : model_.PortCOM.items)
    if (IsPortItem(item)) item.checked = item.name == name;
}

void PortSession::ListPorts() {
  auto& items = model_.PortCOM.items;
  items.erase(std::remove_if(items.begin(), items.end(), IsPortItem), items.end());
  // When the system's list is unavailable, no listed ports are offered and only the extra port can
  // appear.
  for (const auto& raw : platform_.port.availablePorts().value_or(std::vector<std::string>{})) OfferPort(Trim(raw));
  OfferPort(extraPort_);
}

void PortSession::RefreshPortMenu() {
  ListPorts();
  CheckPortItem(link_.portName());
}

void PortSession::FormCreate(const std::string& extraPort) {
  extraPort_ = extraPort;
  ListPorts();

  platform_.port.close();
  link_.ConnectAttempts = kConnectAttempts;
  const std::string stored = platform_.settings.read(settings_keys::kPortGroup, "Port").value_or("");
  // The stored port becomes the link's port even when the system does not list it, and an empty
  // stored value leaves none chosen.
  link_.setPortName(stored);
  CheckPortItem(stored);
  reconnect_.Restore();

  const std::string language = platform_.settings.read(settings_keys::kLangGroup, settings_keys::kCurLang).value_or("");
  // An empty stored language falls back to the default one.
  languages_.Check_jazyk(language.empty() ? kDefaultLanguage : language);

  model_.RPM_zegar.sectorOffset = 300;
  model_.RPM_zegar.needleShape = 2;
  model_.fullScreen = platform_.screen.width() <= 800;
}

void PortSession::zmien_port_COM(const std::string& portName) {
  platform_.port.close();
  link_.setPortName(portName);
  CheckPortItem(portName);
  // If the port will not open, it stays chosen and checked, the warning names the failure kind and
  // port, and no connect is tried.
  if (!platform_.port.open(portName)) {
    platform_.dialogs.showMessage(PortFailureText(texts_, platform_.port.failure(), portName), platform::Severity::Warning);
    return;
  }
  polaczClick();
}

void PortSession::polaczClick() {
  if (link_.portName().empty()) {  // nothing chosen yet (a first run): the fitter is asked to choose
    platform_.dialogs.showMessage(texts_.Text(lang_row::kChooseComPort), platform::Severity::Warning);
    return;
  }
  link_.polaczClick(true);
}

void PortSession::Polacz_switchStatusChanged(bool on) {
  // While the controller is greeted the switch cancels, whichever way it was
  // turned: the greeting ends at once and no other starts.
  if (link_.Greeting()) {
    rozlacz1Click();
    return;
  }
  if (on && link_.portName().empty()) {  // the switch stays off
    model_.Polacz_switch.on = false;
    platform_.dialogs.showMessage(texts_.Text(lang_row::kChooseComPort), platform::Severity::Warning);
    return;
  }
  if (on) {
    model_.Polacz_switch.on = true;
    model_.Polacz_switch.onText = "COM x";
    polaczClick();
  } else {
    rozlacz1Click();
  }
}

// Records the chosen port with the line parameters of a default-built LineSettings, writing the
// baud rate as a custom value.
void PortSession::StorePortSettings() {
  auto& s = platform_.settings;
  const std::string group = settings_keys::kPortGroup;
  const platform::LineSettings line{};
  s.write(group, "Port", link_.portName());
  s.write(group, "BaudRate", "Custom");
  s.write(group, "CustomBaudRate", std::to_string(line.baudRate));
  s.write(group, "StopBits", std::to_string(line.stopBits));
  s.write(group, "DataBits", std::to_string(line.dataBits));
  s.write(group, "Parity", "None");
  s.write(group, "FlowControl", "None");
}

void PortSession::rozlacz1Click() {
  reconnect_.Stop();
  Disconnect();
}

void PortSession::Disconnect() {
  ApplyVariantProfile(model_, "ver_2");
  model_.tab_control.find("TabSheet10")->visible = false;
  model_.StatusBar1[1].visible = false;

  model_.Error_Led.visible = false;
  // The error lines are copied before the link reset and the blank frame, then put back at the
  // end, so the last errors shown survive the disconnect.
  const window::Memo errors = model_.Actual_errors_Memo;

  link_.ResetLink();
  model_.Polacz_switch.on = false;
  link_.BlankDashboard();

  model_.Error_Led.visible = false;
  for (const char* name : {"Odczyt1", "Zapis1", "Porownaj1", "Raport1", "Reset1"}) {
    auto* item = model_.Pliki1.find(name);
    item->visible = false;
    item->enabled = false;
  }
  for (auto* lamp : {&model_.rezerwa_led_gora, &model_.Rezerwa_led_panel}) {
    lamp->flashing = false;
    lamp->on = false;
  }
  for (auto& lamp : model_.Cyl_led) {
    lamp.offColor = colors::kGray;
    lamp.on = false;
  }

  // Storing at every disconnect lets the next FormCreate restore this port and the current
  // language.
  StorePortSettings();
  platform_.settings.write(settings_keys::kLangGroup, settings_keys::kCurLang, CurrentLanguage(model_));

  link_.ReleaseWindow();
  model_.Actual_errors_Memo.lines = errors.lines;
}

void PortSession::FormClose() {
  // The link is reset here, and again inside Disconnect, after the reconnect is stopped.
  link_.ResetLink();
  rozlacz1Click();
}

}  // namespace tavu
