// DecodeSettingsImage: every field onto its control, the edge cases of the
// codes and ranges, the hand-over of the register, map and service bytes, and
// that presenting an image never sends a command.
#include "core/controller/settings_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/link/variant_profile.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using window::WindowModel;

// The decoder needs at least 757 bytes, because the last byte it reads is 756. The refusal test
// shows 756 bytes refused and 757 accepted, so 760 leaves room past that byte.
constexpr std::size_t kImageLength = 760;

// A plain image: start byte, length, echo 0x66, then zeros except a few bytes
// that keep every control inside its range.
Bytes BaseImage() {
  // From the header on, every byte starts at zero. The edits below set only the bytes whose zero
  // would fall outside a control, so each case changes one thing against an image the window shows
  // fully.
  Bytes image = testing::Reply(0x66, kImageLength);
  image[22] = 1;     // 4 cylinders
  image[23] = 15;    // 1500 rpm
  image[35] = 35;    // 35 degrees C
  image[36] = 120;   // 1.20 bar
  image[40] = 70;    // 0.70 bar
  image[42] = 20;    // 10 s
  image[43] = 20;    // 200 ms
  image[45] = 8;     // Valtek/Rail 1 Ohm
  // 0x80 is a correction of 0 (the corrections case shows 0x80 as 0 and 0x94 as 20), so all eight
  // correction controls start at their middle.
  for (std::size_t k = 0; k < 8; ++k) image[562 + k] = 0x80;
  for (std::size_t k = 0; k < 40; ++k) image[575 + k] = 0xFF;  // an erased "ver_2" register
  return image;
}

// Every control the decoder writes, as text, to compare whole presentations.
std::string Snapshot(const WindowModel& m) {
  // Fields are written back to back, some without a separator. Snapshots are only compared with
  // each other, so the text never has to be read back.
  std::ostringstream s;
  for (std::size_t k = 0; k < 8; ++k) {
    const auto& led = m.Cyl_led[k];
    s << led.on << led.enabled << int(led.offColor.r) << ',' << int(led.offColor.g) << m.Cyl_show[k].enabled << ';';
  }
  for (const auto* c : {&m.Sel_cyl, &m.Sel_Impuls, &m.Sel_RPM_signal, &m.Sel_Typ_silnika, &m.Sel_Typ_wtrysku,
                        &m.P1_MAP_changer, &m.T_RED_changer, &m.T_GAZ_changer, &m.Rodz_czuj_LPG})
    s << c->index << ';';
  for (const auto* b : {&m.Check_Injector_plus, &m.wykres_CheckBox, &m.Check_by_first, &m.LPG_RadioButton,
                        &m.CNG_RadioButton, &m.Full_group_CheckBox})
    s << b->checked << b->caption << b->tag << ';';
  s << m.Chart1.rightAxisMaximum << m.Chart2.rightAxisMaximum << ';' << m.P_pracy_changer.value << ';'
    << m.P_min_changer.value << ';';
  for (const auto* d : {&m.RPM_Max_To_Petrol, &m.T_zwloki_changer, &m.Temp_LPG_changer, &m.RPM_Prog_przel,
                        &m.T_przel_to_LPG, &m.T_CYL_seqence, &m.RPM_Min_To_Petrol, &m.Min_Temp_Petrol_changer})
    s << d->value << ';';
  for (const auto& box : m.Ch_U_LPG) s << box.text << ';';
  for (const auto& kor : m.Kor) s << kor.value << ';';
  for (const auto& line : m.Register_errors_memo.lines) s << line << '|';
  return s.str();
}

// Wires a decoder to a recording port and a link, so a test can check what the decoder shows, what
// it hands to its hooks and that it sends nothing.
class SettingsImageTest : public ::testing::Test {
 protected:
  SettingsImageTest() {
    // The hooks only record what they are handed, so a test can check the map cells and the
    // service block by value and count how often each was handed over.
    decoder.hooks().loadMapFromImage = [this](const Bytes& cells) { maps.push_back(cells); };
    decoder.hooks().decodeServiceBlock = [this](const Bytes& block) { services.push_back(block); };
  }

  void Decode(const Bytes& image, const std::string& variant = "ver_2") { decoder.DecodeSettingsImage(image, variant); }
  // An image counts as presented without talking to the controller when the port saw no write and
  // the link's current and next queues are both empty.
  bool SentNothing() const { return port.writes.empty() && link.Queue().current.empty() && link.Queue().next.empty(); }

  // Declaration order matters here. C++ builds members in this order, and each member below is
  // built from ones above it: the platform from the port, the link from the platform's view and
  // the model, errors from the link, the decoder from errors. Moving one up would hand it an
  // unbuilt object.
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  WindowModel model;
  LanguageTable texts;
  LinkEngine link{vp.view, model, texts, {}};
  Errors errors{model, link, texts};
  SettingsImageDecoder decoder{model, errors};
  std::vector<Bytes> maps, services;
};

TEST_F(SettingsImageTest, PresentsEachFieldAndItsEdgeCases) {
  using Edits = std::vector<std::pair<std::size_t, std::uint8_t>>;
  using Check = std::function<void(const WindowModel&)>;
  struct Case {
    const char* name;
    std::string variant;
    Edits edits;
    Check check;
  };
  // Checks only the lamps from `from` to 8, so a case can check the lamps below it separately.
  const auto allLeds = [](const WindowModel& m, bool enabled, Rgb off, std::size_t from) {
    for (std::size_t k = from; k < 8; ++k) {
      EXPECT_EQ(m.Cyl_led[k].enabled, enabled) << k;
      EXPECT_EQ(m.Cyl_show[k].enabled, enabled) << k;
      EXPECT_EQ(m.Cyl_led[k].offColor, off) << k;
    }
  };
  // Each case edits bytes of the base image and checks the controls those bytes drive. Byte 22
  // holds a cylinder code and byte 20 a lamp mask, read from its low bit as lamp 1.
  const Case cases[] = {
      {"7 cylinders (code 4): no item, all enabled, 4-8 grey", "ver_2", {{22, 4}, {20, 0x7F}},
       [&](const WindowModel& m) {
         // Seven cylinders has no list item, so the list shows none (-1), while every lamp stays
         // enabled.
         EXPECT_EQ(m.Sel_cyl.index, -1);
         allLeds(m, true, colors::kGray, 3);
         for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(m.Cyl_led[k].enabled && m.Cyl_show[k].enabled);
       }},
      {"8 cylinders (code 5): item 4, all red", "ver_2", {{22, 5}, {20, 0xFF}},
       [&](const WindowModel& m) {
         // Code 5 gives item 4, and code 0 gives item 0 in the three-cylinder case, so an item is
         // not the code less a fixed amount.
         EXPECT_EQ(m.Sel_cyl.index, 4);
         allLeds(m, true, colors::kRed, 0);
         for (const auto& led : m.Cyl_led) EXPECT_TRUE(led.on);
       }},
      {"3 cylinders with mask 0x07", "ver_2", {{22, 0}, {20, 0x07}},
       [&](const WindowModel& m) {
         EXPECT_EQ(m.Sel_cyl.index, 0);
         for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(m.Cyl_led[k].on && m.Cyl_led[k].offColor == colors::kRed);
         // Mask 0x07 sets bits 0 to 2, so lamps 1 to 3 are lit and red. With three cylinders,
         // lamps 4 to 8 are disabled and grey.
         allLeds(m, false, colors::kGray, 3);
         for (std::size_t k = 3; k < 8; ++k) EXPECT_FALSE(m.Cyl_led[k].on);
       }},
      {"cylinder code outside the table", "ver_2", {{22, 9}},
       [&](const WindowModel& m) {
         // A code past the table is presented like code 4: no item, and lamps 4 to 8 enabled and
         // grey.
         EXPECT_EQ(m.Sel_cyl.index, -1);
         allLeds(m, true, colors::kGray, 3);
       }},
      {"mask bits light single lamps", "ver_2", {{22, 5}, {20, 0xA5}},
       [](const WindowModel& m) {
         // 0xA5 is binary 10100101. Bits 0, 2, 5 and 7, counted from the low bit as lamp 1, give
         // this pattern.
         const bool lit[] = {true, false, true, false, false, true, false, true};
         for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(m.Cyl_led[k].on, lit[k]) << k;
       }},
      {"pulse source 6 and 7", "ver_2", {{21, 6}}, [](const WindowModel& m) { EXPECT_EQ(m.Sel_Impuls.index, 6); }},
      {"pulse source above 6", "ver_2", {{21, 7}}, [](const WindowModel& m) { EXPECT_EQ(m.Sel_Impuls.index, -1); }},
      {"setup flags: high signal, turbo, injectors +", "ver_2", {{34, 0x8A}},
       [](const WindowModel& m) {
         // 0x8A sets bits 1, 3 and 7. Together they give the high signal, turbo and
         // injectors-plus, and put both chart axes at 256.
         EXPECT_EQ(m.Sel_RPM_signal.index, 1);
         EXPECT_EQ(m.Sel_Typ_silnika.index, 1);
         EXPECT_EQ(m.Chart1.rightAxisMaximum, 256);
         EXPECT_EQ(m.Chart2.rightAxisMaximum, 256);
         EXPECT_TRUE(m.Check_Injector_plus.checked);
         EXPECT_EQ(m.Check_Injector_plus.caption, "");
         EXPECT_FALSE(m.wykres_CheckBox.checked);
       }},
      {"setup flags: map locked only", "ver_2", {{34, 0x40}},
       [](const WindowModel& m) {
         // 0x40 sets bit 6 alone. The lists fall back to item 0, the axis to 100, and only
         // wykres_CheckBox is ticked.
         EXPECT_EQ(m.Sel_RPM_signal.index, 0);
         EXPECT_EQ(m.Sel_Typ_silnika.index, 0);
         EXPECT_EQ(m.Chart1.rightAxisMaximum, 100);
         EXPECT_FALSE(m.Check_Injector_plus.checked);
         EXPECT_TRUE(m.wykres_CheckBox.checked);
       }},
      {"switch flags: first drop and CNG", "ver_2", {{558, 0x03}},
       [](const WindowModel& m) {
         // 0x03 sets bits 0 and 1 of byte 558.
         EXPECT_TRUE(m.Check_by_first.checked);
         EXPECT_EQ(m.Check_by_first.caption, "");
         EXPECT_FALSE(m.LPG_RadioButton.checked);
         EXPECT_TRUE(m.CNG_RadioButton.checked);
         EXPECT_EQ(m.LPG_RadioButton.tag, 0);
       }},
      {"switch flags clear: LPG", "ver_2", {{558, 0xFC}},
       [](const WindowModel& m) {
         // 0xFC sets every bit but 0 and 1, which shows that the other bits of byte 558 do not
         // move these controls.
         EXPECT_FALSE(m.Check_by_first.checked);
         EXPECT_TRUE(m.LPG_RadioButton.checked);
         EXPECT_FALSE(m.CNG_RadioButton.checked);
       }},
      {"injector code 0 is Stefanelli", "ver_2", {{45, 0}}, [](const WindowModel& m) { EXPECT_EQ(m.Sel_Typ_wtrysku.index, 6); }},
      {"injector code 2 selects nothing", "ver_2", {{45, 2}}, [](const WindowModel& m) { EXPECT_EQ(m.Sel_Typ_wtrysku.index, -1); }},
      {"injector code 4 is OMVL", "ver_2", {{45, 4}}, [](const WindowModel& m) { EXPECT_EQ(m.Sel_Typ_wtrysku.index, 7); }},
      {"temperature sensors: 0 is 10 kOhm, 2 is 1,7 kOhm", "ver_2", {{30, 0}, {31, 2}},
       [](const WindowModel& m) {
         // Sensor codes do not map to items in order. Code 0 is item 5, code 2 is item 0, code 5
         // is item 3, and code 6 has no item.
         EXPECT_EQ(m.T_RED_changer.index, 5);
         EXPECT_EQ(m.T_GAZ_changer.index, 0);
       }},
      {"temperature sensor code 6 selects nothing", "ver_2", {{30, 6}, {31, 5}},
       [](const WindowModel& m) {
         EXPECT_EQ(m.T_RED_changer.index, -1);
         EXPECT_EQ(m.T_GAZ_changer.index, 3);
       }},
      {"pressure sensor 4 and other", "ver_2", {{33, 4}}, [](const WindowModel& m) { EXPECT_EQ(m.P1_MAP_changer.index, 0); }},
      {"pressure sensor 3 is none", "ver_2", {{33, 3}}, [](const WindowModel& m) { EXPECT_EQ(m.P1_MAP_changer.index, -1); }},
      {"level sensor 2 and thresholds 36, 255, 0, 76", "ver_2", {{29, 2}, {25, 36}, {26, 255}, {27, 0}, {28, 76}},
       [](const WindowModel& m) {
         // Thresholds are bytes on a 5 V scale, shown with two decimals and a decimal comma: 36 ×
         // 5 / 255 = 0.706 gives "0,71", 255 gives "5,00", and 76 gives 1.490, so "1,49".
         EXPECT_EQ(m.Rodz_czuj_LPG.index, 1);
         EXPECT_EQ(m.Ch_U_LPG[0].text, "0,71");
         EXPECT_EQ(m.Ch_U_LPG[1].text, "5,00");
         EXPECT_EQ(m.Ch_U_LPG[2].text, "0,00");
         EXPECT_EQ(m.Ch_U_LPG[3].text, "1,49");
       }},
      {"level sensor code 7 selects nothing", "ver_2", {{29, 7}}, [](const WindowModel& m) { EXPECT_EQ(m.Rodz_czuj_LPG.index, -1); }},
      {"pressures and dials", "ver_2", {{36, 250}, {40, 41}, {23, 60}, {24, 120}, {35, 90}, {41, 145}, {570, 65}},
       [](const WindowModel& m) {
         // The scales: bytes 36 and 40 are in hundredths of a bar (250 is 2.50). Bytes 23, 24 and
         // 570 are in hundreds of rpm (60 is 6000). Byte 41 is in tens (145 is 1450), and byte 35
         // is in degrees as it stands.
         EXPECT_DOUBLE_EQ(m.P_pracy_changer.value, 2.50);
         EXPECT_DOUBLE_EQ(m.P_min_changer.value, 0.41);
         EXPECT_EQ(m.RPM_Prog_przel.value, 6000);
         EXPECT_EQ(m.RPM_Max_To_Petrol.value, 12000);
         EXPECT_EQ(m.Temp_LPG_changer.value, 90);
         EXPECT_EQ(m.T_zwloki_changer.value, 1450);
         EXPECT_EQ(m.RPM_Min_To_Petrol.value, 6500);
       }},
      {"values outside the ranges at the nearer end", "ver_2", {{36, 255}, {40, 10}, {23, 1}, {24, 200}, {35, 5}, {41, 200}, {570, 90}},
       [](const WindowModel& m) {
         // Each byte past a range is held at the nearer end: 2.55 shows 2.50, 0.10 shows 0.40, 100
         // rpm shows 300, 20000 shows 12000, 5 degrees shows 20, 2000 shows 1450, and 9000 shows
         // 6500.
         EXPECT_DOUBLE_EQ(m.P_pracy_changer.value, 2.50);
         EXPECT_DOUBLE_EQ(m.P_min_changer.value, 0.40);
         EXPECT_EQ(m.RPM_Prog_przel.value, 300);
         EXPECT_EQ(m.RPM_Max_To_Petrol.value, 12000);
         EXPECT_EQ(m.Temp_LPG_changer.value, 20);
         EXPECT_EQ(m.T_zwloki_changer.value, 1450);
         EXPECT_EQ(m.RPM_Min_To_Petrol.value, 6500);
       }},
      {"signed byte 571 = 0xFF is -1", "ver_2", {{571, 0xFF}}, [](const WindowModel& m) { EXPECT_EQ(m.Min_Temp_Petrol_changer.value, -1); }},
      {"signed byte 571 = 0x80 is -128, shown -25", "ver_2", {{571, 0x80}}, [](const WindowModel& m) { EXPECT_EQ(m.Min_Temp_Petrol_changer.value, -25); }},
      {"signed byte 571 = 0x7F shown 100", "ver_2", {{571, 0x7F}}, [](const WindowModel& m) { EXPECT_EQ(m.Min_Temp_Petrol_changer.value, 100); }},
      {"corrections 0x80, 0x94, 0x00", "ver_2", {{562, 0x80}, {563, 0x94}, {564, 0x00}, {569, 0x7F}},
       [](const WindowModel& m) {
         // A correction is its byte less 0x80: 0x94 is +20 and 0x7F is -1. 0x00 would be -128 and
         // is shown at -20.
         EXPECT_EQ(m.Kor[0].value, 0);
         EXPECT_EQ(m.Kor[1].value, 20);
         EXPECT_EQ(m.Kor[2].value, -20);
         EXPECT_EQ(m.Kor[7].value, -1);
       }},
      {"ver_2 delay is 16 bits: 0x012C half-seconds", "ver_2", {{561, 0x01}, {42, 0x2C}},
       [](const WindowModel& m) { EXPECT_EQ(m.T_przel_to_LPG.value, 150); }},
      {"ver_1 delay is byte 42 alone", "ver_1", {{561, 0x01}, {42, 0x2C}},
       [](const WindowModel& m) { EXPECT_EQ(m.T_przel_to_LPG.value, 22); }},
      {"no variant leaves the delay dial", "", {{561, 0x01}, {42, 0x2C}},
       [](const WindowModel& m) { EXPECT_EQ(m.T_przel_to_LPG.value, 77); }},
      {"sequence 0: Full Group ticked", "ver_2", {{43, 0}},
       [](const WindowModel& m) {
         // Byte 43 is in tens of milliseconds, and 0 ticks Full Group instead of giving a time.
         EXPECT_EQ(m.T_CYL_seqence.value, 0);
         EXPECT_TRUE(m.Full_group_CheckBox.checked);
       }},
      {"sequence 20: 200 ms, Full Group cleared", "ver_2", {{43, 20}},
       [](const WindowModel& m) {
         EXPECT_EQ(m.T_CYL_seqence.value, 200);
         EXPECT_FALSE(m.Full_group_CheckBox.checked);
       }},
      {"ver_2 register at 575", "ver_2", {{575, 0x02}, {576, 0x00}, {577, 0xFE}},
       [](const WindowModel& m) {
         // On ver_2 the register is read from byte 575. The base image's 0xFF bytes stand for an
         // erased register, so these three edits yield exactly two lines, numbered from 1.
         EXPECT_EQ(m.Register_errors_memo.lines,
                   (std::vector<std::string>{"1 - Błąd napięcia", "2 - Błąd wtryskiwacza :  1"}));
       }},
      {"ver_1 register at 561", "ver_1", {{561, 0x01}, {562, 0xFF}, {563, 0xFF}, {564, 0xFF}, {565, 0xFF}, {566, 0xFF},
                                          {567, 0xFF}, {568, 0xFF}, {569, 0xFF}, {570, 0xFF}, {571, 0xFF}},
       [](const WindowModel& m) {
         // 572..600 are zeros: injector entries with a 0x00 mask.
         ASSERT_FALSE(m.Register_errors_memo.lines.empty());
         // On ver_1 the register starts at 561. That covers the bytes a ver_2 image uses for the
         // delay's high byte, the corrections and bytes 570 and 571.
         EXPECT_EQ(m.Register_errors_memo.lines[0], "1 - Za długi czas wtrysku gazu");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning a fresh model keeps the object the decoder and the link refer to, so each case
    // starts from defaults without rebuilding the fixture.
    model = WindowModel{};
    // 77 is a mark: the case with no variant must leave the delay dial at it.
    model.T_przel_to_LPG.value = 77;
    Bytes image = BaseImage();
    for (const auto& [at, value] : c.edits) image[at] = value;
    Decode(image, c.variant);
    c.check(model);
    // Presenting an image must leave the port and both link queues untouched in every case.
    EXPECT_TRUE(SentNothing());
  }
}

TEST_F(SettingsImageTest, HandsOnTheMapAndTheServiceBlock) {
  Bytes image = BaseImage();
  // From byte 66 on, each byte is its index times 7 kept to 8 bits (300 × 7 = 2100 gives 52), so a
  // shifted slice would not match.
  for (std::size_t i = 0; i < image.size(); ++i)
    if (i >= 66) image[i] = static_cast<std::uint8_t>(i * 7);
  Decode(image);
  ASSERT_EQ(maps.size(), 1u);
  // The map cells are bytes 66 to 311, 246 bytes, handed over once per decode.
  EXPECT_EQ(maps[0], Bytes(image.begin() + 66, image.begin() + 312));
  ASSERT_EQ(services.size(), 1u);
  // The service block is bytes 615 to 678 (64 bytes) followed by byte 756: 65 bytes in all.
  Bytes service(image.begin() + 615, image.begin() + 679);
  service.push_back(image[756]);
  EXPECT_EQ(services[0], service);
}

TEST_F(SettingsImageTest, DecodingTwiceChangesNothingMoreAndSendsNothing) {
  Bytes image = BaseImage();
  // Several cylinders, set flags and a register entry, so a second decode that toggled a control
  // or appended memo lines would change the snapshot.
  image[22] = 0;
  image[20] = 0x05;
  image[34] = 0x8A;
  image[558] = 0x03;
  image[575] = 0x03;
  Decode(image);
  const std::string first = Snapshot(model);
  Decode(image);
  EXPECT_EQ(Snapshot(model), first);
  EXPECT_TRUE(SentNothing());
}

TEST_F(SettingsImageTest, AReplyTooShortForByte756IsRefused) {
  // Taken before any decode, to show that a refused image leaves every control as it was.
  const std::string untouched = Snapshot(model);
  Bytes image = BaseImage();
  image[22] = 5;
  // 756 bytes end at index 755, so byte 756 is missing. The whole image is refused: no control
  // changes and no hook is called, although byte 22 was set.
  image.resize(756);
  Decode(image);
  EXPECT_EQ(Snapshot(model), untouched);
  EXPECT_TRUE(maps.empty() && services.empty());

  image.push_back(0x00);  // 757 bytes: byte 756 is there
  Decode(image);
  // The same image with one more byte is decoded, and code 5 shows item 4.
  EXPECT_EQ(model.Sel_cyl.index, 4);
  EXPECT_EQ(services.size(), 1u);
}

// What the window cannot show as a block holds it: a code a list has no item
// for, a number past a control's end. Only the controls the generation shows count.
TEST(UnshownSettings, CodesOutsideTheListsAndNumbersOutsideTheRanges) {
  Bytes base = BaseImage();
  base[33] = 4;  // the one pressure sensor offered
  WindowModel newer, older;
  ApplyVariantProfile(newer, "ver_2");
  ApplyVariantProfile(older, "ver_1");
  // The base image must be fully shown on both generations, so each case's list holds only what
  // its single edit pushes out.
  ASSERT_TRUE(UnshownSettings(base, "ver_2", newer).empty());
  ASSERT_TRUE(UnshownSettings(base, "ver_1", older).empty());

  struct Case {
    std::size_t at;
    std::uint8_t value;
    const char* variant;
    std::vector<std::string> names;
  };
  // Each case edits one byte and lists the controls that can no longer show it. With base byte 42
  // = 20, byte 561 = 3 gives 3 × 256 + 20 = 788 half-seconds, which is 394 s. On ver_1, byte 42
  // alone counts half-seconds, so 2 is 1 s and 122 is 61 s.
  const Case cases[] = {
      {22, 4, "ver_2", {"Sel_cyl"}},  // 7 cylinders: not offered
      {21, 7, "ver_2", {"Sel_Impuls"}},
      {45, 2, "ver_2", {"Sel_Typ_wtrysku"}},
      {30, 6, "ver_2", {"T_RED_changer"}},
      {31, 255, "ver_2", {"T_GAZ_changer"}},
      {29, 4, "ver_2", {"Rodz_czuj_LPG"}},
      {33, 0, "ver_2", {"P1_MAP_changer"}},
      {24, 121, "ver_2", {"RPM_Max_To_Petrol"}},
      {41, 146, "ver_2", {"T_zwloki_changer"}},
      {35, 19, "ver_2", {"Temp_LPG_changer"}},
      {35, 91, "ver_2", {"Temp_LPG_changer"}},
      {23, 2, "ver_2", {"RPM_Prog_przel"}},
      {561, 3, "ver_2", {"T_przel_to_LPG"}},  // 394 s
      {42, 2, "ver_1", {"T_przel_to_LPG"}},   // 1 s
      {42, 122, "ver_1", {"T_przel_to_LPG"}},  // 61 s: an older controller's dial ends at 60
      {36, 39, "ver_2", {"P_pracy_changer"}},
      {40, 251, "ver_2", {"P_min_changer"}},
      {570, 66, "ver_2", {"RPM_Min_To_Petrol"}},
      {571, 0x9C, "ver_2", {"Min_Temp_Petrol_changer"}},  // -100 degrees C
      {563, 0x95, "ver_2", {"kor_2"}},
      // An older controller's bytes there are its error register, under hidden controls.
      {563, 0x95, "ver_1", {}},
      {571, 0x9C, "ver_1", {}},
      // Whole bytes of flags, and thresholds up to 5 V, are always shown.
      {34, 0xFF, "ver_2", {}},
      {28, 255, "ver_2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + "=" + std::to_string(c.value) + " " + c.variant);
    Bytes image = base;
    image[c.at] = c.value;
    std::vector<std::string> names;
    // A ver_1 case is checked against the model set up for ver_1, where controls that generation
    // hides do not count.
    for (const auto& u : UnshownSettings(image, c.variant, c.variant == std::string("ver_1") ? older : newer))
      names.push_back(u.name);
    EXPECT_EQ(names, c.names);
  }

  // The value the block holds, and a number's range in the control's unit.
  Bytes image = base;
  // Three bytes are pushed out at once: a list code with no item, a number below its range and a
  // number above its range.
  image[22] = 9;
  image[24] = 121;
  image[36] = 39;
  const auto unshown = UnshownSettings(image, "ver_2", newer);
  // The expected order is Sel_cyl, P_pracy_changer, RPM_Max_To_Petrol, which is not the order of
  // their bytes 22, 36, 24.
  ASSERT_EQ(unshown.size(), 3u);
  EXPECT_EQ(unshown[0].value, 9);
  // A list carries no range, only the raw code the block holds.
  EXPECT_FALSE(unshown[0].range);
  EXPECT_EQ(unshown[1].name, "P_pracy_changer");
  // A number's value is in its control's unit. Byte 39 is 0.39 bar, below the range, and byte 121
  // is 12100 rpm against a maximum of 12000.
  EXPECT_DOUBLE_EQ(unshown[1].value, 0.39);
  ASSERT_TRUE(unshown[1].range);
  EXPECT_EQ(unshown[1].range->unit, "[bar]");
  EXPECT_EQ(unshown[1].range->decimals, 2);
  EXPECT_EQ(unshown[2].name, "RPM_Max_To_Petrol");
  EXPECT_EQ(unshown[2].value, 12100);
  ASSERT_TRUE(unshown[2].range);
  EXPECT_EQ(unshown[2].range->maximum, 12000);
  EXPECT_EQ(unshown[2].range->unit, "rpm");
}

}  // namespace
}  // namespace tavu
