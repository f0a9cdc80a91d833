// DecodeLiveFrame: each field onto the dashboard, the edge cases of its
// scaling, the all-zero frame of the disconnect, and replies too short to show.
#include "core/controller/live_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/tool.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using window::WindowModel;

// A live reply as the controller sends it: ignition on, no errors.
Bytes BaseFrame() {
  // Every byte but these is left as testing::Reply makes it, and each case then edits single
  // bytes, so a check sees only the field it changes on top of this base.
  Bytes frame = testing::Reply(0x55, 60);
  // Bit 0 of byte 4 is the ignition; the ignition-off cases write 0xFE so that only this bit is
  // clear, which shows the other bits are ignored.
  frame[4] = 0x01;
  // Bytes 34, 35 and 48 hold error bits that report an error when clear: 0xFF lists nothing, a
  // single cleared bit in 0xDF lists one error, and the all-zero frame lists nine lines.
  frame[34] = frame[35] = frame[48] = 0xFF;
  return frame;
}

// What the dashboard shows, as text, to compare whole presentations.
std::string Dashboard(const WindowModel& m) {
  // Every gauge is printed as value/maximum, then the needle, ignition, fuel switch and LED
  // states, the tank text, the error LED, the memo and the corrections, so two calls compare equal
  // only when nothing on the dashboard changed.
  std::ostringstream s;
  for (const auto* g : {&m.lambda_1, &m.lambda_2, &m.RPM_zegar, &m.RPM_Edit, &m.BATERY_vpp, &m.TempWoda, &m.TempGaz,
                        &m.Slala_P_MAP, &m.P_MAP_edit, &m.Skala_P1_MAP, &m.P1_MAP_edit, &m.Skala_LPG_time,
                        &m.Skala_PB_time})
    s << g->value << '/' << g->maximum << ';';
  // Only the green channel of the switch's on colour is printed, cast to int so it reads as a
  // number and not as a character.
  s << m.RPM_zegar.sectorOffset << m.RPM_zegar.needleShape << m.Zaplon_panel.enabled << m.paliwo_Switch.on
    << int(m.paliwo_Switch.onColor.g) << ';' << m.rezerwa_led_gora.on << m.Rezerwa_led_panel.on;
  for (std::size_t k = 0; k < 4; ++k) s << m.Gaz_led_g[k].on << m.Gaz_led_p[k].on;
  s << ';' << m.U_zbiornika.text << ';' << m.Error_Led.visible;
  for (const auto& line : m.Actual_errors_Memo.lines) s << line << '|';
  for (const auto& kor : m.Kor) s << kor.value << ',';
  return s.str();
}

// Members are built in declaration order, and each later one takes references to earlier ones, so
// the decoder writes into the same model, errors, locale and learned curves that the checks read;
// reordering them would hand over references to objects not yet constructed.
class LiveFrameTest : public ::testing::Test {
 protected:
  // Defaults to the ver_2 variant, which leaves the corrections as they are; only the variant case
  // passes ver_1.
  void Decode(const Bytes& frame, const std::string& variant = "ver_2") { decoder.DecodeLiveFrame(frame, variant); }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  // A point locale, so the tank text reads 1.80 here, while the Tool in the disconnect test, built
  // on the platform's Polish locale, writes 0,00.
  platform::FixedLocale point = platform::FixedLocale::Point();
  WindowModel model;
  LanguageTable texts;
  LinkEngine link{vp.view, model, texts, {}};
  Errors errors{model, link, texts};
  LearnedTables learnedTables;
  LearnedCurves curves{model, learnedTables};
  LiveFrameDecoder decoder{model, errors, point, curves};
};

TEST_F(LiveFrameTest, ShowsEachFieldAndItsEdgeCases) {
  using Edits = std::vector<std::pair<std::size_t, std::uint8_t>>;
  // The edits are (byte index, value) pairs applied over BaseFrame; before runs on the freshly
  // reset model, so a case can preset state that the decode must clear or keep.
  struct Case {
    const char* name;
    Edits edits;
    std::function<void(WindowModel&)> before;
    std::function<void(const WindowModel&)> check;
    std::string variant = "ver_2";
  };
  const auto none = [](WindowModel&) {};
  // Ticks exactly one of the eight cylinder boxes, and the petrol bar then follows that cylinder's
  // injection time; index 3, for example, reads bytes 12-13, 4.2 ms for 0x002A = 42 tenths.
  const auto onlyCylinder = [](std::size_t shown) {
    return [shown](WindowModel& m) {
      for (std::size_t k = 0; k < 8; ++k) m.Cyl_show[k].checked = k == shown;
    };
  };
  const Case cases[] = {
      {"lambda 62 counts widens the bar", {{22, 62}, {55, 61}}, none,
       [](const WindowModel& m) {
         // 62 counts at 0.0196 V each is 1.2152 V, which widens this bar to 5; lambda 2 at 61
         // counts, 1.1956 V, leaves its own bar at 1.
         EXPECT_NEAR(m.lambda_1.value, 1.2152, 1e-9);
         EXPECT_EQ(m.lambda_1.maximum, 5.0);
         EXPECT_NEAR(m.lambda_2.value, 1.1956, 1e-9);
         EXPECT_EQ(m.lambda_2.maximum, 1.0);
       }},
      {"lambda 2 widens alone", {{22, 10}, {55, 255}}, none,
       [](const WindowModel& m) {
         // Each bar widens on its own value: 255 counts on lambda 2 give 4.998 V and widen only
         // that bar, while lambda 1 at 10 counts stays at 1.
         EXPECT_EQ(m.lambda_1.maximum, 1.0);
         EXPECT_EQ(m.lambda_2.maximum, 5.0);
         EXPECT_NEAR(m.lambda_2.value, 4.998, 1e-9);
       }},
      {"engine speed", {{21, 8}}, none,
       [](const WindowModel& m) {
         // One count is 100 rpm, so 8 counts put 800 on the edit and 0.8 on the gauge, which reads
         // in thousands.
         EXPECT_DOUBLE_EQ(m.RPM_zegar.value, 0.8);
         EXPECT_EQ(m.RPM_Edit.value, 800);
       }},
      {"battery 190 is 12.35 V", {{29, 190}}, none, [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.BATERY_vpp.value, 12.35); }},
      {"battery 0 is 0.70 V", {{29, 0}}, none, [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.BATERY_vpp.value, 0.70); }},
      {"battery 255 is 16.34 V", {{29, 255}}, none, [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.BATERY_vpp.value, 16.34); }},
      {"temperatures 0xF6 and 0x80", {{32, 0xF6}, {33, 0x80}}, none,
       [](const WindowModel& m) {
         // Both temperatures are signed bytes: 0xF6 is -10 and 0x80 the lowest, -128, while the
         // next case puts 0x7F at the top, 127.
         EXPECT_EQ(m.TempWoda.value, -10);
         EXPECT_EQ(m.TempGaz.value, -128);
       }},
      {"temperatures 0x7F and 0", {{32, 0x7F}, {33, 0x00}}, none,
       [](const WindowModel& m) {
         EXPECT_EQ(m.TempWoda.value, 127);
         EXPECT_EQ(m.TempGaz.value, 0);
       }},
      {"pressures are big-endian", {{23, 0x01}, {24, 0x2C}, {25, 0x01}, {26, 0x02}}, none,
       [](const WindowModel& m) {
         // P1 is bytes 23-24 big-endian in hundredths of a bar, so 0x012C = 300 gives 3.00; MAP is
         // bytes 25-26 in kPa, 0x0102 = 258.
         EXPECT_DOUBLE_EQ(m.Skala_P1_MAP.value, 3.00);
         EXPECT_DOUBLE_EQ(m.P1_MAP_edit.value, 3.00);
         EXPECT_EQ(m.Slala_P_MAP.value, 258);
         EXPECT_EQ(m.P_MAP_edit.value, 258);
       }},
      {"gas time 24-bit big-endian, petrol time little-endian", {{18, 0x00}, {19, 0x27}, {20, 0x10}, {6, 0x10}, {7, 0x27}},
       onlyCylinder(0),
       [](const WindowModel& m) {
         // Gas time is bytes 18-20 big-endian in microseconds, 0x002710 = 10000 giving 10.0 ms;
         // cylinder 0's petrol time is bytes 6-7 little-endian in tenths of a ms, 0x2710 = 10000
         // giving 1000.0 ms.
         EXPECT_DOUBLE_EQ(m.Skala_LPG_time.value, 10.0);
         EXPECT_DOUBLE_EQ(m.Skala_PB_time.value, 1000.0);
       }},
      {"gas time high byte", {{18, 0x01}, {19, 0x00}, {20, 0x00}}, none,
       [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.Skala_LPG_time.value, 65.536); }},
      {"Cyl_3_show follows bytes 12-13", {{6, 20}, {12, 0x2A}, {13, 0x00}}, onlyCylinder(3),
       [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.Skala_PB_time.value, 4.2); }},
      {"Cyl_6_show follows bytes 51-52", {{51, 0x2C}, {52, 0x01}}, onlyCylinder(6),
       [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.Skala_PB_time.value, 30.0); }},
      {"Cyl_7_show follows bytes 53-54", {{53, 0x07}}, onlyCylinder(7),
       [](const WindowModel& m) { EXPECT_DOUBLE_EQ(m.Skala_PB_time.value, 0.7); }},
      {"ignition on", {{4, 0x01}}, none,
       [](const WindowModel& m) {
         // Ignition on enables the panel, colours the fuel switch red and lime, and draws the rev
         // needle with offset 0 and shape 6.
         EXPECT_TRUE(m.Zaplon_panel.enabled);
         EXPECT_EQ(m.paliwo_Switch.offColor, colors::kRed);
         EXPECT_EQ(m.paliwo_Switch.onColor, colors::kLime);
         EXPECT_EQ(m.RPM_zegar.sectorOffset, 0);
         EXPECT_EQ(m.RPM_zegar.needleShape, 6);
       }},
      {"ignition off: lambdas 0, the injection bars from the frame", {{4, 0xFE}, {22, 40}, {55, 40}, {20, 0xE8}, {19, 0x03}, {6, 25}},
       onlyCylinder(0),
       [](const WindowModel& m) {
         // With bit 0 of byte 4 clear the lambdas read 0 although bytes 22 and 55 hold 40, but the
         // injection bars still follow the frame: 0x0003E8 = 1000 µs is 1.0 ms of gas, and 25
         // tenths is 2.5 ms of petrol.
         EXPECT_FALSE(m.Zaplon_panel.enabled);
         EXPECT_EQ(m.paliwo_Switch.offColor, colors::kButtonFace);
         EXPECT_EQ(m.paliwo_Switch.onColor, colors::kButtonFace);
         EXPECT_EQ(m.RPM_zegar.sectorOffset, 300);
         EXPECT_EQ(m.RPM_zegar.needleShape, 2);
         EXPECT_EQ(m.lambda_1.value, 0);
         EXPECT_EQ(m.lambda_2.value, 0);
         EXPECT_DOUBLE_EQ(m.Skala_LPG_time.value, 1.0);
         EXPECT_DOUBLE_EQ(m.Skala_PB_time.value, 2.5);
       }},
      {"on gas", {{5, 0x01}}, none, [](const WindowModel& m) { EXPECT_TRUE(m.paliwo_Switch.on); }},
      {"on petrol", {{5, 0xFE}}, [](WindowModel& m) { m.paliwo_Switch.on = true; },
       [](const WindowModel& m) { EXPECT_FALSE(m.paliwo_Switch.on); }},
      {"gas level 4: all lit, no reserve", {{31, 4}}, none,
       [](const WindowModel& m) {
         // Level 4 is full: all four LEDs lit on both strips and the reserve off.
         EXPECT_FALSE(m.rezerwa_led_gora.on || m.Rezerwa_led_panel.on);
         for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(m.Gaz_led_g[k].on && m.Gaz_led_p[k].on) << k;
       }},
      {"gas level 5 lights 1-3 only", {{31, 5}}, none,
       [](const WindowModel& m) {
         // Above 4 the level does not light four LEDs; 5 leaves the fourth one dark and the
         // reserve off.
         for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(m.Gaz_led_g[k].on && m.Gaz_led_p[k].on) << k;
         EXPECT_FALSE(m.Gaz_led_g[3].on || m.Gaz_led_p[3].on);
         EXPECT_FALSE(m.rezerwa_led_gora.on);
       }},
      {"gas level 2", {{31, 2}}, none,
       [](const WindowModel& m) {
         // Level 2 lights the first two LEDs of the strip.
         const bool lit[] = {true, true, false, false};
         for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(m.Gaz_led_g[k].on, lit[k]) << k;
       }},
      {"gas level 0 is the reserve", {{31, 0}}, none,
       [](const WindowModel& m) {
         // Level 0 lights both reserve LEDs and no level LED.
         EXPECT_TRUE(m.rezerwa_led_gora.on && m.Rezerwa_led_panel.on);
         for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(m.Gaz_led_g[k].on || m.Gaz_led_p[k].on) << k;
       }},
      {"tank sensor 51 is 1.00", {{30, 51}}, none, [](const WindowModel& m) { EXPECT_EQ(m.U_zbiornika.text, "1.00"); }},
      {"tank sensor 255 is 5.00", {{30, 255}}, none, [](const WindowModel& m) { EXPECT_EQ(m.U_zbiornika.text, "5.00"); }},
      {"tank sensor 92 is 1.80", {{30, 92}}, none, [](const WindowModel& m) { EXPECT_EQ(m.U_zbiornika.text, "1.80"); }},
      {"ver_1 zeroes the corrections", {}, [](WindowModel& m) { for (auto& k : m.Kor) k.value = 7; },
       [](const WindowModel& m) { for (const auto& k : m.Kor) EXPECT_EQ(k.value, 0); }, "ver_1"},
      {"ver_2 keeps the corrections", {}, [](WindowModel& m) { for (auto& k : m.Kor) k.value = 7; },
       [](const WindowModel& m) { for (const auto& k : m.Kor) EXPECT_EQ(k.value, 7); }},
      {"current errors listed", {{34, 0xDF}}, none,
       [](const WindowModel& m) {
         // 0xDF clears only bit 5 of byte 34, which lists this one error and shows the error LED.
         EXPECT_EQ(m.Actual_errors_Memo.lines, std::vector<std::string>{"1 - Napięcie stacyjki za niskie"});
         EXPECT_TRUE(m.Error_Led.visible);
       }},
  };
  // Each case runs on a fresh model and a fresh BaseFrame, named by SCOPED_TRACE in any failure;
  // the fixture's decoder and link are shared by all cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model = WindowModel{};
    c.before(model);
    Bytes frame = BaseFrame();
    for (const auto& [at, value] : c.edits) frame[at] = value;
    Decode(frame, c.variant);
    c.check(model);
    // Decoding only writes to the model: after every case the port has recorded no write and the
    // link queue is empty.
    EXPECT_TRUE(port.writes.empty() && link.Queue().current.empty()) << "decoding sends nothing";
  }
}

// The values of a frame, each in its unit, at both ends of its field's range.
TEST(LiveValuesTest, EachFieldInItsUnitAtTheEndsOfItsRange) {
  using Edits = std::vector<std::pair<std::size_t, std::uint8_t>>;
  // value picks one field of the decoded LiveValues, compared with expected within 1e-9.
  struct Case {
    const char* name;
    Edits edits;
    std::function<double(const LiveValues&)> value;
    double expected;
  };
  const auto rpm = [](const LiveValues& v) { return v.rpm; };
  const auto petrol = [](std::size_t k) { return [k](const LiveValues& v) { return v.petrolMs[k]; }; };
  const auto gas = [](const LiveValues& v) { return v.gasMs; };
  const auto lambda1 = [](const LiveValues& v) { return v.Lambda1(); };
  const auto lambda2 = [](const LiveValues& v) { return v.Lambda2(); };
  const auto p1 = [](const LiveValues& v) { return v.p1Bar; };
  const auto map = [](const LiveValues& v) { return v.mapKpa; };
  const auto battery = [](const LiveValues& v) { return v.batteryV; };
  const auto reducer = [](const LiveValues& v) { return double(v.reducerTempC); };
  const auto gasTemp = [](const LiveValues& v) { return double(v.gasTempC); };
  const auto tank = [](const LiveValues& v) { return v.tankV; };
  const auto level = [](const LiveValues& v) { return double(v.gasLevel); };
  const auto ignition = [](const LiveValues& v) { return double(v.ignition); };
  const auto onGas = [](const LiveValues& v) { return double(v.onGas); };
  const Case cases[] = {
      {"rpm, 100 a count", {{21, 8}}, rpm, 800},
      {"rpm at its top", {{21, 255}}, rpm, 25500},
      {"petrol 1, little-endian tenths", {{6, 0x2D}, {7, 0x01}}, petrol(0), 30.1},
      {"petrol 7 sits at byte 51", {{51, 0xFF}, {52, 0xFF}}, petrol(6), 6553.5},
      {"petrol 8 sits at byte 53", {{53, 0x01}}, petrol(7), 0.1},
      {"gas time, 24-bit microseconds", {{18, 0x00}, {19, 0x14}, {20, 0x5A}}, gas, 5.210},
      {"gas time at its top", {{18, 0xFF}, {19, 0xFF}, {20, 0xFF}}, gas, 16777.215},
      {"lambda 1, 0.0196 V a count", {{22, 51}}, lambda1, 0.9996},
      {"lambda 2 at its top", {{55, 255}}, lambda2, 4.998},
      {"lambda reads 0 with the ignition off", {{4, 0xFE}, {22, 200}}, lambda1, 0},
      {"P1, big-endian hundredths", {{23, 0x00}, {24, 0x78}}, p1, 1.20},
      {"P1 at its top", {{23, 0xFF}, {24, 0xFF}}, p1, 655.35},
      {"MAP, big-endian kPa", {{25, 0x01}, {26, 0x02}}, map, 258},
      {"battery at 0 counts", {{29, 0}}, battery, 0.7},
      {"battery rounded to the hundredth", {{29, 190}}, battery, 12.35},
      {"battery at its top", {{29, 255}}, battery, 16.34},
      {"reducer below zero", {{32, 0xF6}}, reducer, -10},
      {"reducer at its bottom", {{32, 0x80}}, reducer, -128},
      {"gas temperature at its top", {{33, 0x7F}}, gasTemp, 127},
      {"tank, 3 significant digits", {{30, 92}}, tank, 1.80},
      {"tank at its top", {{30, 255}}, tank, 5.00},
      {"tank at one count", {{30, 1}}, tank, 0.02},
      {"gas level reserve", {{31, 0}}, level, 0},
      {"gas level full", {{31, 4}}, level, 4},
      {"above full three LEDs stay lit", {{31, 5}}, level, 3},
      {"ignition is bit 0 alone", {{4, 0xFE}}, ignition, 0},
      {"gas is bit 0 of byte 5", {{5, 0x01}}, onGas, 1},
      {"petrol with the other bits set", {{5, 0xFE}}, onGas, 0},
  };
  for (const auto& c : cases) {
    Bytes frame = BaseFrame();
    for (const auto& [at, byte] : c.edits) frame[at] = byte;
    // DecodeLiveValues needs no model or window; it returns nothing for a frame too short, which
    // the ASSERT catches before the dereference.
    const auto values = DecodeLiveValues(frame);
    ASSERT_TRUE(values) << c.name;
    EXPECT_NEAR(c.value(*values), c.expected, 1e-9) << c.name;
  }
  // The shortest frame decoded reaches byte 55; one byte less is none.
  EXPECT_TRUE(DecodeLiveValues(Bytes(live_frame::kMinimumLength, 0)));
  // A frame of zeros kMinimumLength bytes long is accepted and one byte shorter is refused, so the
  // line between them is drawn by length.
  EXPECT_FALSE(DecodeLiveValues(Bytes(live_frame::kMinimumLength - 1, 0)));
}

TEST_F(LiveFrameTest, AWidenedLambdaBarStaysWide) {
  Bytes frame = BaseFrame();
  // 62 counts widens the bar to 5; the next frame's 10 counts, 0.196 V, lowers the value but not
  // the maximum.
  frame[22] = 62;
  Decode(frame);
  frame[22] = 10;
  Decode(frame);
  EXPECT_EQ(model.lambda_1.maximum, 5.0);
  EXPECT_NEAR(model.lambda_1.value, 0.196, 1e-9);
}

TEST_F(LiveFrameTest, RepliesTooShortToHoldByte55ChangeNothing) {
  Bytes frame = BaseFrame();
  frame[21] = 9;
  frame[31] = 4;
  // The frame carries 900 rpm, a full gas level and a cleared error bit, so any short reply that
  // did decode would visibly change the dashboard.
  frame[34] = 0x00;
  Decode(frame);
  const std::string shown = Dashboard(model);
  // A reply of 5 bytes, a setting command's 6-byte echo, a live reply cut short.
  for (std::size_t length : {0u, 5u, 6u, 55u}) {
    SCOPED_TRACE(length);
    // Length 6 is a separate 6-byte reply rather than a slice; the other lengths cut the decoded
    // frame, 55 ending just before byte 55.
    Bytes shortReply = length == 6 ? testing::Reply(0x13, 6) : Bytes(frame.begin(), frame.begin() + length);
    Decode(shortReply);
    // The whole dashboard text must match what the full frame left.
    EXPECT_EQ(Dashboard(model), shown);
  }
  // 56 bytes reach byte 55 and decode: 3 counts give 300 rpm, and 100 counts of lambda 2 give 1.96
  // V.
  Bytes shortest(frame.begin(), frame.begin() + 56);  // byte 55 is there
  shortest[21] = 3;
  shortest[55] = 100;
  Decode(shortest);
  EXPECT_EQ(model.RPM_Edit.value, 300);
  EXPECT_NEAR(model.lambda_2.value, 1.96, 1e-9);
}

TEST_F(LiveFrameTest, TheAllZeroFrameBlanksTheDashboard) {
  Bytes frame = BaseFrame();
  // Non-zero values come first, so the blanking must clear each field rather than find it already
  // at 0.
  for (std::size_t at : {21, 22, 23, 25, 29, 30, 32, 33, 55}) frame[at] = 100;
  frame[5] = frame[31] = 0x03;
  Decode(frame);
  // 500 zero bytes decode as a frame whose every field is 0.
  Decode(Bytes(500, 0x00));
  for (const auto* g : {&model.lambda_1, &model.lambda_2, &model.RPM_zegar, &model.RPM_Edit, &model.TempWoda,
                        &model.TempGaz, &model.Slala_P_MAP, &model.P_MAP_edit, &model.Skala_P1_MAP,
                        &model.P1_MAP_edit, &model.Skala_LPG_time, &model.Skala_PB_time})
    EXPECT_EQ(g->value, 0);
  // 0 counts still read 0.70 V on the battery, and with the ignition off the needle takes offset
  // 300.
  EXPECT_DOUBLE_EQ(model.BATERY_vpp.value, 0.70);
  EXPECT_FALSE(model.Zaplon_panel.enabled);
  EXPECT_EQ(model.RPM_zegar.sectorOffset, 300);
  EXPECT_FALSE(model.paliwo_Switch.on);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(model.Gaz_led_g[k].on || model.Gaz_led_p[k].on);
  EXPECT_TRUE(model.rezerwa_led_gora.on && model.Rezerwa_led_panel.on);
  EXPECT_EQ(model.U_zbiornika.text, "0.00");
  // With every error bit clear, the memo lists nine lines.
  EXPECT_EQ(model.Actual_errors_Memo.lines.size(), 9u) << "every error bit reads 0";
}

// The disconnect blanks the dashboard through the decoder but keeps the list
// of current errors, and hides the error strip.
TEST(LiveFrameDisconnectTest, BlanksTheDashboardAndKeepsTheErrors) {
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  // A whole Tool, so the disconnect runs through the session as the menu item does.
  Tool tool(vp.view);
  auto& m = tool.model();
  m.RPM_Edit.value = 800;
  m.Actual_errors_Memo.lines = {"1 - Błąd napięcia"};
  m.Error_Led.visible = true;
  // The disconnect blanks the gauges as the zero frame does, yet unlike that frame it leaves the
  // memo's lines as they were.
  tool.session().rozlacz1Click();
  EXPECT_EQ(m.RPM_Edit.value, 0);
  EXPECT_DOUBLE_EQ(m.BATERY_vpp.value, 0.70);
  // The Tool's locale writes a decimal comma, unlike the fixture's point locale above.
  EXPECT_EQ(m.U_zbiornika.text, "0,00");
  EXPECT_EQ(m.Actual_errors_Memo.lines, std::vector<std::string>{"1 - Błąd napięcia"});
  EXPECT_FALSE(m.Error_Led.visible);
  // Disconnecting sends nothing to the controller.
  EXPECT_TRUE(port.writes.empty());
}

}  // namespace
}  // namespace tavu
