// The diagnostics bars and the oscilloscope as the live decoder feeds them,
// and the cylinder lamps and radio buttons of the header.
#include "core/controller/diagnostics.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/link/wire_codec.h"
#include "core/tool.h"
#include "link_up.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using window::WindowModel;

// A live frame, ignition on, no errors, with the petrol times of cylinders
// 1..8 in tenths of ms and the gas time in microseconds.
Bytes Frame(std::array<unsigned, 8> petrolTenths, unsigned gasMicroseconds) {
  Bytes frame = testing::Reply(0x55, 60);
  frame[4] = 0x01;
  frame[34] = frame[35] = frame[48] = 0xFF;
  const std::size_t at[] = {6, 8, 10, 12, 14, 16, 51, 53};
  // Each petrol time is stored low byte first across two bytes; cylinders 7 and 8 sit at 51 and
  // 53, apart from the other six.
  for (std::size_t k = 0; k < 8; ++k) {
    frame[at[k]] = static_cast<std::uint8_t>(petrolTenths[k] & 0xFF);
    frame[at[k] + 1] = static_cast<std::uint8_t>(petrolTenths[k] >> 8);
  }
  // The gas time is a 24-bit value, high byte first, in bytes 18 to 20: 5000 µs gives 0x00, 0x13,
  // 0x88.
  frame[18] = static_cast<std::uint8_t>(gasMicroseconds >> 16);
  frame[19] = static_cast<std::uint8_t>(gasMicroseconds >> 8);
  frame[20] = static_cast<std::uint8_t>(gasMicroseconds);
  return frame;
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  // The point locale makes the share captions print with a dot; ShareUsesTheLocalesSeparator
  // switches to Polish.
  DiagnosticsTest() { vp.locale = platform::FixedLocale::Point(); }

  void Decode(const Bytes& frame, const std::string& variant = "ver_2") {
    tool.liveDecoder().DecodeLiveFrame(frame, variant);
  }
  std::vector<double> GasBars() const {
    std::vector<double> values;
    for (const auto& bar : model.gaz_slupek) values.push_back(bar.value);
    return values;
  }
  std::vector<std::string> Shares() const {
    std::vector<std::string> captions;
    for (const auto& bar : model.gaz_slupek) captions.push_back(bar.secondCaption);
    return captions;
  }
  // The corrections are read from the model's Kor controls when a frame is decoded, so they must
  // be set before Decode.
  void SetCorrections(std::array<double, 8> k) {
    for (std::size_t n = 0; n < 8; ++n) model.Kor[n].value = k[n];
  }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  WindowModel& model = tool.model();
};

TEST_F(DiagnosticsTest, BarsAndCorrectionSharesForEachCase) {
  using Captions = std::vector<std::string>;
  const Captions none(8);
  struct Case {
    const char* name;
    std::array<double, 8> corrections;
    std::array<unsigned, 8> petrol;
    unsigned gas;
    std::vector<double> bars;
    Captions shares;
    std::string variant = "ver_2";
  };
  // In every case bar 1 is the measured 5000 µs, or 5.0 ms, and other bars scale it by their
  // petrol time over cylinder 1's: 4.4 / 4.0 × 5.0 = 5.5. A correction k multiplies by 1 + k /
  // 128: 8 gives 5.3125 with share 0.3125, shown as "0.31", and -20 gives 4.21875 with share
  // -0.78.
  const Case cases[] = {
      {"no petrol time on cylinder 1: only the measured gas bar", {}, {0, 40, 40, 40, 40, 40, 40, 40}, 5000,
       {5.0, 0, 0, 0, 0, 0, 0, 0}, none},
      {"no corrections: the flat ratio of cylinder 1", {}, {40, 44, 40, 0, 0, 0, 0, 0}, 5000,
       {5.0, 5.5, 5.0, 0, 0, 0, 0, 0}, none},
      {"correction 8 on cylinder 2", {0, 8, 0, 0, 0, 0, 0, 0}, {40, 40, 0, 0, 0, 0, 0, 0}, 5000,
       {5.0, 5.3125, 0, 0, 0, 0, 0, 0}, {"", "0.31", "", "", "", "", "", ""}},
      {"a correction on cylinder 1 rescales the ratio, not its own bar", {10, 0, 0, 0, 0, 0, 0, 0},
       {40, 44, 0, 0, 0, 0, 0, 0}, 5000, {5.0, 5.1369178658640235, 0, 0, 0, 0, 0, 0},
       {"0.36", "", "", "", "", "", "", ""}},
      {"a negative share; a corrected bar at 0 shows none", {0, 8, -20, 0, 0, 0, 0, 0}, {40, 0, 40, 0, 0, 0, 0, 0},
       5000, {5.0, 0, 4.21875, 0, 0, 0, 0, 0}, {"", "", "-0.78", "", "", "", "", ""}},
      {"ver_1 computes without the corrections", {5, 8, 8, 8, 8, 8, 8, 8}, {40, 44, 40, 20, 0, 0, 0, 0}, 5000,
       {5.0, 5.5, 5.0, 2.5, 0, 0, 0, 0}, none, "ver_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCorrections(c.corrections);
    Decode(Frame(c.petrol, c.gas), c.variant);
    for (std::size_t n = 0; n < 8; ++n) {
      // The petrol bars show tenths divided by 10, in ms, under both variants.
      EXPECT_DOUBLE_EQ(model.Skala_PB_time_n[n].value, c.petrol[n] / 10.0) << n;
      // The tolerance covers the cylinder-1 correction case, whose bar is not an exact decimal.
      EXPECT_NEAR(model.gaz_slupek[n].value, c.bars[n], 1e-12) << n;
    }
    EXPECT_EQ(Shares(), c.shares);
  }
}

TEST_F(DiagnosticsTest, ShareUsesTheLocalesSeparator) {
  vp.locale = platform::FixedLocale::Polish();
  SetCorrections({0, 8, 0, 0, 0, 0, 0, 0});
  Decode(Frame({40, 40, 0, 0, 0, 0, 0, 0}, 5000));
  EXPECT_EQ(model.gaz_slupek[1].secondCaption, "0,31");
}

// No samples are taken until a channel pair is chosen; after that, each decoded frame adds exactly
// one sample.
TEST_F(DiagnosticsTest, ScopeRecordsOneSampleEveryFrame) {
  Decode(Frame({32, 0, 0, 0, 0, 0, 0, 0}, 4100));
  EXPECT_TRUE(model.Oscyloskop.samples.empty());  // no pair chosen yet

  tool.oscilloscope().OSC_PETROL_LPGClick();
  Decode(Frame({32, 0, 0, 0, 0, 0, 0, 0}, 4100));
  Decode(Frame({34, 0, 0, 0, 0, 0, 0, 0}, 4200));
  ASSERT_EQ(model.Oscyloskop.samples.size(), 2u);
  // Channel "Petrol" records the petrol time, channel "Gaz" the gas time.
  EXPECT_EQ(model.Oscyloskop.channels[0].name, "Petrol");
  EXPECT_DOUBLE_EQ(model.Oscyloskop.samples[0][0], 3.2);
  EXPECT_DOUBLE_EQ(model.Oscyloskop.samples[0][1], 4.1);
  EXPECT_DOUBLE_EQ(model.Oscyloskop.samples[1][0], 3.4);

  tool.oscilloscope().TEMP_LPG_REDClick();
  Bytes frame = Frame({}, 0);
  // Read as a signed byte, 0xF6 is -10.
  frame[32] = 0xF6;  // reducer -10 degrees
  frame[33] = 45;    // gas 45 degrees
  Decode(frame);
  ASSERT_EQ(model.Oscyloskop.samples.size(), 3u);
  // With TEMP_LPG_RED the gas temperature goes to channel 0 and the reducer to channel 1.
  EXPECT_EQ(model.Oscyloskop.samples[2], (std::array<double, 2>{45, -10}));
}

// When gas moves from channel 1 to channel 0 it keeps its colour, and the reducer takes the colour
// petrol had.
TEST_F(DiagnosticsTest, ScopeDrawsGasInOneColourAndTheReducerWarm) {
  tool.oscilloscope().OSC_PETROL_LPGClick();
  const Rgb gas = model.Oscyloskop.channels[1].color;
  const Rgb petrol = model.Oscyloskop.channels[0].color;
  EXPECT_NE(gas, petrol);
  tool.oscilloscope().TEMP_LPG_REDClick();
  EXPECT_EQ(model.Oscyloskop.channels[0].name, "Gaz");
  EXPECT_EQ(model.Oscyloskop.channels[0].color, gas);
  EXPECT_EQ(model.Oscyloskop.channels[1].color, petrol);  // "Red" is not drawn green
}

// The lambda channel's full scale is fixed when its button is clicked. A wider frame changes only
// the samples until the next click widens the scale to 5.0, and lambda_2 keeps its own scale.
TEST_F(DiagnosticsTest, LambdaScaleIsTakenAtTheClick) {
  tool.oscilloscope().RPM_LAMBDA1Click();
  EXPECT_EQ(model.Oscyloskop.channels[1].fullScale, 1.0);
  Bytes frame = Frame({}, 0);
  frame[22] = 102;  // 2.0 V widens lambda_1
  frame[21] = 25;   // 2500 rpm
  Decode(frame);
  EXPECT_EQ(model.Oscyloskop.channels[1].fullScale, 1.0);  // not until the next click
  // 102 × 0.0196 = 1.9992, which is above the 1.0 full scale still in force.
  EXPECT_NEAR(model.Oscyloskop.samples.back()[1], 1.9992, 1e-9);
  EXPECT_DOUBLE_EQ(model.Oscyloskop.samples.back()[0], 2.5);
  tool.oscilloscope().RPM_LAMBDA1Click();
  EXPECT_EQ(model.Oscyloskop.channels[1].fullScale, 5.0);
  tool.oscilloscope().RPM_LAMBDA2Click();
  EXPECT_EQ(model.Oscyloskop.channels[1].fullScale, 1.0);  // lambda_2 was never widened
}

// With the port open a click toggles the lamp. Only on gas does it also queue command 0x03 0x03,
// carrying the lit cylinders as a bit mask.
TEST_F(DiagnosticsTest, LampClickSwitchesTheCylinderOnGasOnly) {
  testing::BringUp(tool.link(), port, vp.scheduler);
  struct Case {
    const char* name;
    bool portOpen;
    bool onGas;
    bool lit;
    Bytes queued;
  };
  // Lamps 0 and 1 start lit, so lighting lamp 2 gives the mask 0b111.
  const Case cases[] = {
      {"on gas: lit and the new mask sent", true, true, true, {0x03, 0x03, 0b0000'0111}},
      {"on petrol: lit, nothing sent", true, false, true, {}},
      {"port closed: nothing", false, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tool.link().MutableQueue() = {};
    port.close();
    if (c.portOpen) port.open("ttyUSB0");
    for (std::size_t k = 0; k < 8; ++k) model.Cyl_led[k].on = k < 2;
    model.paliwo_Switch.on = c.onGas;
    tool.diagnostics().Cyl_x_ledClick(2);
    EXPECT_EQ(model.Cyl_led[2].on, c.lit);
    EXPECT_TRUE(model.Cyl_led[0].on && model.Cyl_led[1].on && !model.Cyl_led[3].on);
    EXPECT_EQ(tool.link().Queue().current, c.queued.empty() ? Bytes{} : FrameCommand(c.queued, tool.link().Retained));
  }
  // A click on a lit lamp on gas darkens it and sends the mask without it.
  port.open("ttyUSB0");
  tool.diagnostics().Cyl_x_ledClick(1);
  EXPECT_FALSE(model.Cyl_led[1].on);
  EXPECT_EQ(tool.link().Queue().current, FrameCommand(Bytes{0x03, 0x03, 0b0000'0001}, tool.link().Retained));
}

// While lamp 6 is dark the caption falls back to "CYL 1", yet the bar still shows cylinder 6: 60
// tenths is 6.0 ms.
TEST_F(DiagnosticsTest, RadioButtonCaptionFollowsOnlyALitCylinder) {
  model.Cyl_led[5].on = false;
  for (std::size_t k = 0; k < 8; ++k) model.Cyl_show[k].checked = k == 5;
  tool.diagnostics().RadioButtonxClick(5);
  EXPECT_EQ(model.Skala_PB_time.secondCaption, "CYL 1");
  Decode(Frame({10, 20, 30, 40, 50, 60, 70, 80}, 1000));
  EXPECT_DOUBLE_EQ(model.Skala_PB_time.value, 6.0);  // cylinder 6 all the same

  // Once the lamp is lit, the same click names cylinder 6.
  model.Cyl_led[5].on = true;
  tool.diagnostics().RadioButtonxClick(5);
  EXPECT_EQ(model.Skala_PB_time.secondCaption, "CYL 6");
}

}  // namespace
}  // namespace tavu
