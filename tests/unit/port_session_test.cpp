/*
 * Tests the serial-port side of the window: the port menu built from the ports the fake port
 * reports, the stored port and language restored from the settings store at FormCreate and written
 * back on disconnect, connecting by menu or switch, the window reset on disconnect, the variant
 * profile chosen from the controller's settings reply, full screen on small displays, and closing
 * the window. The fixture wires a RecordingPort into a VirtualPlatform, whose view drives a Tool;
 * session and model are references into that tool. Each test begins with FormCreate, because the
 * menu and the restored settings only exist after it.
 */
#include "core/link/port_session.h"

#include <gtest/gtest.h>

#include "core/link/variant_profile.h"
#include "core/tool.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using testing::ControllerWire;
using testing::SettingsReply;

class PortSessionTest : public ::testing::Test {
 protected:
  // Captions come back in menu order, port entries first and the fixed items after, so tests
  // compare the whole list at once.
  std::vector<std::string> PortMenu() const {
    std::vector<std::string> captions;
    for (const auto& item : tool.model().PortCOM.items) captions.push_back(item.caption);
    return captions;
  }
  // Collects item names, not captions, so a port shows up here by its own name.
  std::vector<std::string> Checked() const {
    std::vector<std::string> names;
    for (const auto& item : tool.model().PortCOM.items)
      if (item.checked) names.push_back(item.name);
    return names;
  }
  // Tab captions in the model's tab order; tests compare the whole sequence of visible tabs.
  std::vector<std::string> VisibleTabs() const {
    std::vector<std::string> names;
    for (const auto& tab : tool.model().tab_control.tabs)
      if (tab.visible) names.push_back(tab.caption);
    return names;
  }
  // Choosing the port opens it at once, then the controller's settings reply is fed in and the
  // virtual clock runs on so timed steps can happen. ASSERT inside a void helper returns only from
  // the helper, so a failed connect does not stop the calling test.
  void ConnectTo(const std::string& port, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    session.zmien_port_COM(port);
    this->port.receive(ControllerWire(SettingsReply(a, b, c)));
    vp.scheduler.advance(1264);
    ASSERT_EQ(tool.link().LinkState(), "count");
  }
  // Returns "<missing>" for an absent key so that it differs from a key stored as the empty
  // string, as the first-run test needs.
  std::string Stored(const std::string& key) const {
    auto it = vp.settings.values.find(key);
    return it == vp.settings.values.end() ? "<missing>" : it->second;
  }

  // Members are built in declaration order: vp needs port, tool needs vp.view, and session and
  // model refer into tool, so this order must be kept.
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  PortSession& session = tool.session();
  window::WindowModel& model = tool.model();
};

TEST_F(PortSessionTest, PortMenuListsThePortsPresentThenConnectAndDisconnect) {
  // The second name has surrounding spaces; the menu shows it trimmed.
  port.ports = std::vector<std::string>{"ttyS0", " ttyUSB0 "};
  session.FormCreate();
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"ttyS0", "ttyUSB0", "Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
  EXPECT_TRUE(Checked().empty());

  // With no readable port list the menu keeps only the three fixed items, and FormCreate raises no
  // error.
  port.ports = std::nullopt;  // a list that cannot be read
  session.FormCreate();
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
}

TEST_F(PortSessionTest, FirstRunStoresNothingAndTheSwitchWaitsForAPort) {
  port.ports = std::vector<std::string>{"ttyUSB0"};
  session.FormCreate();
  EXPECT_TRUE(Checked().empty());
  EXPECT_EQ(tool.link().portName(), "");
  EXPECT_TRUE(model.Jazyk.find("PolskiPL")->checked);

  // With no port named, switching on leaves the switch off and writes nothing to the port.
  session.Polacz_switchStatusChanged(true);
  EXPECT_FALSE(model.Polacz_switch.on);
  EXPECT_TRUE(port.writes.empty());

  // Disconnecting stores the language and an empty port value, not a missing key.
  session.rozlacz1Click();
  EXPECT_EQ(Stored("Lang/CurLang"), "PolskiPL");
  EXPECT_EQ(Stored("ComPort1/Port"), "");
}

TEST_F(PortSessionTest, StoredPortAndLanguageComeBackAndAreWrittenBack) {
  port.ports = std::vector<std::string>{"ttyS0", "ttyUSB0"};
  vp.settings.values["ComPort1/Port"] = "ttyUSB0";
  vp.settings.values["Lang/CurLang"] = "Greek";
  session.FormCreate();
  EXPECT_EQ(Checked(), std::vector<std::string>{"ttyUSB0"});
  EXPECT_TRUE(model.Jazyk.find("Greek")->checked);
  EXPECT_FALSE(model.Jazyk.find("PolskiPL")->checked);

  tool.languages().Check_jazyk("Thai");
  session.rozlacz1Click();
  EXPECT_EQ(Stored("Lang/CurLang"), "Thai");
  EXPECT_EQ(Stored("ComPort1/Port"), "ttyUSB0");
  // 7200 is also the baud rate the opened port gets in ChoosingAPortConnectsAtOnce.
  EXPECT_EQ(Stored("ComPort1/CustomBaudRate"), "7200");
}

TEST_F(PortSessionTest, UnknownLanguageNameKeepsTheBuiltInTexts) {
  vp.settings.values["Lang/CurLang"] = "Klingon";
  session.FormCreate();
  EXPECT_TRUE(model.Jazyk.find("PolskiPL")->checked);
}

TEST_F(PortSessionTest, MissingStoredPortIsNotOfferedAndFailsAtThePort) {
  // The stored port is neither listed nor present, and the fake port refuses to open it.
  port.ports = std::vector<std::string>{"ttyS0"};
  port.refused = {"ttyUSB3"};
  vp.settings.values["ComPort1/Port"] = "ttyUSB3";
  session.FormCreate();
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"ttyS0", "Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
  EXPECT_TRUE(Checked().empty());
  // The link still takes the stored name, so connecting tries that port.
  EXPECT_EQ(tool.link().portName(), "ttyUSB3");

  // The refusal shows one message with the port name filled in, leaves the link idle and keeps
  // input enabled.
  session.polaczClick();
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{FillPlaceholders(tool.texts().Text(lang_row::kPortMissing), {"ttyUSB3"})});
  EXPECT_EQ(tool.link().LinkState(), "");
  EXPECT_TRUE(model.inputEnabled);
  EXPECT_TRUE(port.writes.empty());
}

TEST_F(PortSessionTest, PortNamedOnTheCommandLineIsOfferedAndCheckedOnceChosen) {
  port.ports = std::vector<std::string>{"ttyS0"};
  vp.settings.values["ComPort1/Port"] = "ttyS0";
  session.FormCreate("/dev/pts/7");
  // The command-line port goes after the listed ports and before the fixed items; the stored port
  // stays checked until another is chosen.
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"ttyS0", "/dev/pts/7", "Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
  EXPECT_EQ(Checked(), std::vector<std::string>{"ttyS0"});
  session.zmien_port_COM("/dev/pts/7");
  EXPECT_EQ(Checked(), std::vector<std::string>{"/dev/pts/7"});
  session.RefreshPortMenu();
  EXPECT_EQ(Checked(), std::vector<std::string>{"/dev/pts/7"});
}

TEST_F(PortSessionTest, MenuListsThePortsPresentEachTimeItOpens) {
  port.ports = std::vector<std::string>{"ttyS0"};
  vp.settings.values["ComPort1/Port"] = "ttyUSB0";
  session.FormCreate();
  EXPECT_TRUE(Checked().empty());

  // Each refresh rebuilds the menu from the current list, and the stored port is checked whenever
  // it is present.
  port.ports = std::vector<std::string>{"ttyS0", "ttyUSB0"};  // the adapter is plugged in
  session.RefreshPortMenu();
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"ttyS0", "ttyUSB0", "Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
  EXPECT_EQ(Checked(), std::vector<std::string>{"ttyUSB0"});

  port.ports = std::vector<std::string>{"ttyS0"};  // and pulled out again
  session.RefreshPortMenu();
  EXPECT_EQ(PortMenu(), (std::vector<std::string>{"ttyS0", "Połącz", "Rozłącz", "Łącz ponownie automatycznie"}));
  EXPECT_TRUE(Checked().empty());
}

TEST_F(PortSessionTest, ChoosingAPortConnectsAtOnce) {
  port.ports = std::vector<std::string>{"ttyS0", "ttyUSB0"};
  session.FormCreate();
  session.zmien_port_COM("ttyUSB0");
  EXPECT_EQ(Checked(), std::vector<std::string>{"ttyUSB0"});
  EXPECT_EQ(port.openName, "ttyUSB0");
  // Right after opening, before any reply, the link is in state "w_s_0"; the port gets 7200 baud
  // with DTR, RTS and flow control all off.
  EXPECT_EQ(tool.link().LinkState(), "w_s_0");
  EXPECT_EQ(port.settings.baudRate, 7200);
  EXPECT_FALSE(port.settings.dtr || port.settings.rts || port.settings.flowControl);
}

TEST_F(PortSessionTest, SwitchConnectsAndDisconnectsANamedPort) {
  port.ports = std::vector<std::string>{"ttyUSB0"};
  vp.settings.values["ComPort1/Port"] = "ttyUSB0";
  session.FormCreate();
  session.Polacz_switchStatusChanged(true);
  EXPECT_TRUE(model.Polacz_switch.on);
  EXPECT_EQ(model.Polacz_switch.onText, "COM x");
  EXPECT_EQ(tool.link().LinkState(), "w_s_0");
  session.Polacz_switchStatusChanged(false);
  EXPECT_FALSE(model.Polacz_switch.on);
  EXPECT_EQ(tool.link().LinkState(), "");
}

TEST_F(PortSessionTest, DisconnectResetsTheWindowButKeepsTheErrorList) {
  port.ports = std::vector<std::string>{"ttyUSB0"};
  session.FormCreate();
  // The reply 5, 9, 11 selects the profile that shows TabSheet10 and ends the tab list with Info.
  ConnectTo("ttyUSB0", 5, 9, 11);
  EXPECT_EQ(VisibleTabs().back(), "Info");
  EXPECT_TRUE(model.tab_control.find("TabSheet10")->visible);
  model.Actual_errors_Memo.lines = {"Błąd czujnika"};
  model.Error_Led.visible = true;
  model.Cyl_led[2].on = true;

  // Disconnect closes the port and turns the switch off. The error LED is hidden but the error
  // list keeps its lines, cylinder LEDs go off in gray, reserve LEDs stop flashing, and the file
  // menu's three items are hidden and disabled.
  session.rozlacz1Click();
  EXPECT_EQ(tool.link().LinkState(), "");
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(model.Polacz_switch.on);
  EXPECT_FALSE(model.Error_Led.visible);
  EXPECT_EQ(model.Actual_errors_Memo.lines, std::vector<std::string>{"Błąd czujnika"});
  EXPECT_FALSE(model.Cyl_led[2].on);
  EXPECT_EQ(model.Cyl_led[2].offColor, colors::kGray);
  EXPECT_FALSE(model.rezerwa_led_gora.flashing || model.Rezerwa_led_panel.flashing);
  for (const char* item : {"Odczyt1", "Zapis1", "Reset1"}) {
    EXPECT_FALSE(model.Pliki1.find(item)->visible) << item;
    EXPECT_FALSE(model.Pliki1.find(item)->enabled) << item;
  }
  // The variant-only controls show again; "Serwis" and "Help" do not.
  EXPECT_TRUE(model.GroupBox15.visible && model.Min_Temp_Petrol_changer.visible && model.RPM_Min_To_Petrol.visible &&
              model.Panel_korekta.visible);
  EXPECT_FALSE(model.StatusBar1[1].visible);
  EXPECT_EQ(VisibleTabs(), (std::vector<std::string>{"Panel Petrol", "Panel Gaz", "Adaptacja", "Mapa", "Error",
                                                     "Oscyloskop", "Diagnostyka", "Przełącznik", "Info"}));
  // The switch-over time goes back to a maximum of 300, where the profile in the next test sets
  // 60.
  EXPECT_EQ(model.T_przel_to_LPG.maximum, 300);
  EXPECT_TRUE(model.inputEnabled);
}

TEST_F(PortSessionTest, OlderControllerShowsHelpAndPanelPetrol) {
  port.ports = std::vector<std::string>{"ttyUSB0"};
  session.FormCreate();
  model.tab_control.active = "TabSheet5";
  // The reply 3, 7, 7 selects another profile: TabSheet11 shows, TabSheet10, GroupBox15 and
  // Panel_korekta hide, and the active tab moves from TabSheet5 to TabSheet1.
  ConnectTo("ttyUSB0", 3, 7, 7);
  EXPECT_EQ(model.tab_control.active, "TabSheet1");
  EXPECT_TRUE(model.tab_control.find("TabSheet11")->visible);
  EXPECT_FALSE(model.tab_control.find("TabSheet10")->visible);
  EXPECT_FALSE(model.GroupBox15.visible);
  EXPECT_FALSE(model.Panel_korekta.visible);
  EXPECT_FALSE(model.StatusBar1[1].visible);
  EXPECT_EQ(model.T_przel_to_LPG.maximum, 60);
  EXPECT_EQ(model.T_przel_to_LPG.scaleMaximum, 60);
}

// Whatever was applied before and however often, applying a profile gives the same active tab, tab
// visibility and limits.
TEST(VariantProfile, ApplyingOnceOrTwiceIsTheSame) {
  window::WindowModel once, twice;
  ApplyVariantProfile(once, "ver_2");
  ApplyVariantProfile(twice, "ver_2");
  for (auto* m : {&once, &twice}) m->tab_control.active = "TabSheet4";
  ApplyVariantProfile(once, "ver_1");
  ApplyVariantProfile(twice, "ver_1");
  ApplyVariantProfile(twice, "ver_1");
  EXPECT_EQ(once.tab_control.active, twice.tab_control.active);
  for (std::size_t i = 0; i < once.tab_control.tabs.size(); ++i)
    EXPECT_EQ(once.tab_control.tabs[i].visible, twice.tab_control.tabs[i].visible);
  EXPECT_EQ(once.GroupBox15.visible, twice.GroupBox15.visible);
  EXPECT_EQ(once.T_przel_to_LPG.maximum, twice.T_przel_to_LPG.maximum);

  window::WindowModel untouched, other;
  // The name "ver_3" leaves these controls as a default-built model has them.
  ApplyVariantProfile(other, "ver_3");
  EXPECT_EQ(other.GroupBox15.visible, untouched.GroupBox15.visible);
  EXPECT_EQ(other.T_przel_to_LPG.maximum, untouched.T_przel_to_LPG.maximum);
}

TEST_F(PortSessionTest, SmallScreensShowTheWindowFullScreen) {
  // 800 pixels wide is still full screen and 801 is not; FormCreate runs twice on the same
  // session.
  for (auto [width, full] : {std::pair{800, true}, std::pair{801, false}}) {
    vp.screen.w = width;
    session.FormCreate();
    EXPECT_EQ(model.fullScreen, full) << width;
  }
}

TEST_F(PortSessionTest, ClosingTheWindowDisconnectsAndStores) {
  port.ports = std::vector<std::string>{"ttyUSB0"};
  session.FormCreate();
  ConnectTo("ttyUSB0", 5, 9, 11);
  session.FormClose();
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(tool.link().LinkState(), "");
  EXPECT_EQ(Stored("ComPort1/Port"), "ttyUSB0");
  const auto writes = port.writes.size();
  // Ten virtual seconds after closing, no write reaches the port, so no timer still writes after
  // close.
  vp.scheduler.advance(10000);
  EXPECT_EQ(port.writes.size(), writes);
}

}  // namespace
}  // namespace tavu
