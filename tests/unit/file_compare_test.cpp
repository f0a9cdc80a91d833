// Comparing two settings blocks as the window would show them: equal blocks
// show nothing, each kind of setting control shows its own two values, what
// the window does not show is not listed, and the map cells that differ are.
// Also the block a file's upload would leave, the placeholders, and the
// comparison's texts in all eight languages.
#include "core/files/file_compare.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/controller/setting_controls.h"
#include "core/lang/language_switch.h"
#include "core/link/variant_profile.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using window::WindowModel;
using Edits = std::vector<std::pair<std::size_t, std::uint8_t>>;

constexpr std::size_t kImageLength = 760;

// A block that keeps every control inside its range, with a map that rises.
Bytes BaseImage() {
  Bytes image = testing::Reply(0x66, kImageLength);
  image[20] = 0x0F;  // cylinders 1-4 on gas
  image[21] = 0;     // single coil
  image[22] = 1;     // 4 cylinders
  image[23] = 15;    // 1500 rpm
  image[24] = 50;    // 5000 rpm
  image[25] = 36;    // 0,71 V
  image[30] = 0;     // 10 kOhm
  image[31] = 0;
  image[33] = 4;     // TAVU 01
  image[35] = 35;    // 35 degrees C
  image[36] = 120;   // 1.20 bar
  image[40] = 70;    // 0.70 bar
  image[41] = 50;    // 500 ms
  image[42] = 20;    // 10 s
  image[43] = 20;    // 200 ms
  image[45] = 8;     // Valtek/Rail 1 Ohm
  for (std::size_t k = 0; k < 246; ++k) image[66 + k] = static_cast<std::uint8_t>(100 + k / 10);
  for (std::size_t k = 0; k < 8; ++k) image[562 + k] = 0x80;
  image[570] = 8;  // 800 rpm
  image[571] = 5;  // 5 degrees C
  for (std::size_t k = 0; k < 40; ++k) image[575 + k] = 0xFF;
  return image;
}

Bytes Edited(Bytes image, const Edits& edits) {
  for (const auto& [at, value] : edits) image[at] = value;
  return image;
}

class FileCompareTest : public ::testing::Test {
 protected:
  FileCompareTest() { ApplyVariantProfile(shown, "ver_2"); }

  ImageComparison Compare(const Edits& edits, const std::string& variant = "ver_2") {
    const Bytes base = BaseImage();
    return CompareImages(Edited(base, edits), base, variant, shown, locale, texts);
  }

  WindowModel shown;
  LanguageTable texts;
  platform::FixedLocale locale = platform::FixedLocale::Polish();
};

TEST_F(FileCompareTest, EqualBlocksShowNoDifference) {
  const Bytes base = BaseImage();
  for (const char* variant : {"ver_1", "ver_2"}) {
    const auto result = CompareImages(base, base, variant, shown, locale, texts);
    EXPECT_EQ(result.count(), 0u) << variant;
    EXPECT_EQ(map::EncodeMapBytes(result.fileMap), Bytes(base.begin() + 66, base.begin() + 312));
  }
}

TEST_F(FileCompareTest, OneSettingAndThreeCellsShowExactlyThose) {
  const auto result = Compare({{36, 150}, {66, 90}, {66 + 99, 180}, {66 + 245, 255}});
  EXPECT_EQ(result.settings,
            (std::vector<SettingDifference>{{"P_pracy_changer", "P. Pracy", "1,50 [bar]", "1,20 [bar]"}}));
  EXPECT_EQ(result.cells, (std::vector<MapCellDifference>{{1, 90, 100}, {100, 180, 109}, {246, 255, 124}}));
  EXPECT_EQ(result.count(), 4u);
  EXPECT_EQ(result.fileMap.value(100), 180);
  EXPECT_EQ(result.controllerMap.value(100), 109);
}

// Each kind of control shows its value as the window does: a list's item, a
// check box's state, a dial's number and unit, a box's text.
TEST_F(FileCompareTest, EachSettingByItsWindowNameWithBothValues) {
  struct Case {
    const char* why;
    Edits edits;
    std::vector<SettingDifference> expected;
  };
  const Case cases[] = {
      {"a list's item", {{21, 3}}, {{"Sel_Impuls", "Impulsy", "4 cyl.", "Cewka pojedyncza"}}},
      {"the cylinder count", {{22, 5}}, {{"Sel_cyl", "Ilość cylindrów", "8 cyl.", "4 cyl."}}},
      {"a code outside the list", {{45, 2}}, {{"Sel_Typ_wtrysku", "Gas injector", kNoItemText, "Valtek/Rail 1 Ohm"}}},
      {"a sensor by its code", {{30, 2}}, {{"T_RED_changer", "Cz.temp.reduktora", "1,7 kOhm", "10 kOhm"}}},
      {"the pressure sensor", {{33, 0}}, {{"P1_MAP_changer", "P1 MAP /P Gaz", kNoItemText, "TAVU 01"}}},
      {"two flags of one byte",
       {{34, 0x82}},
       {{"Sel_RPM_signal", "Sygnał RPM", "High 12V", "Low  5V"},  // the item as the list shows it
        {"Check_Injector_plus", "Wtryskiwacze dodatnie", "Tak", "Nie"}}},
      {"the fuel", {{558, 0x02}}, {{"LPG_CNG_RadioButton", "Rodzaj paliwa", "CNG", "LPG"}}},
      {"the first pressure drop", {{558, 0x01}}, {{"Check_by_first", "Przełącz przy pierwszym P min", "Tak", "Nie"}}},
      {"a dial", {{24, 60}}, {{"RPM_Max_To_Petrol", "RPM Max. RPM", "6000 rpm", "5000 rpm"}}},
      {"a dial's range", {{41, 200}}, {{"T_zwloki_changer", "Cz. Błędu Ciś. [ms]", "1450 ms", "500 ms"}}},
      {"a signed temperature", {{571, 0xFF}}, {{"Min_Temp_Petrol_changer", "Temperatura Min.Temp.", "-1 °C", "5 °C"}}},
      {"the delay's high byte", {{561, 1}}, {{"T_przel_to_LPG", "Czas przeł. [s]", "138 s", "10 s"}}},
      {"all cylinders at once",
       {{43, 0}},
       {{"Full_group_CheckBox", "Full Group", "Tak", "Nie"}, {"T_CYL_seqence", "Sekw. Cylindra [ms]", "0 ms", "200 ms"}}},
      {"a correction", {{563, 0x94}}, {{"kor_2", "Korekta wtryskiwaczy gazowych [ms] 2", "20", "0"}}},
      {"a threshold", {{28, 255}}, {{"Ch_U_LPG_4", "Wskaźnik poziomu 4", "5,00", "0,00"}}},
      {"the level sensor", {{29, 2}}, {{"Rodz_czuj_LPG", "Rodzaj czujnika", "90-0 Ohm", "0-90 Ohm"}}},
      {"a pressure", {{40, 255}}, {{"P_min_changer", "P. min", "2,50 [bar]", "0,70 [bar]"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto result = Compare(c.edits);
    EXPECT_EQ(result.settings, c.expected);
    EXPECT_TRUE(result.cells.empty());
  }
}

// Bytes no setting control shows, and the settings a "ver_1" window hides,
// are no setting of the list; those of them that the upload carries count as
// other bytes that differ, so the blocks do not compare as the same.
TEST_F(FileCompareTest, WhatTheWindowDoesNotShowIsNoSettingButCountsWhenTheUploadChangesIt) {
  struct Case {
    const char* why;
    std::string variant;
    Edits file;
    Edits controller;
    std::size_t otherBytes;
  };
  const Case cases[] = {
      {"the cylinder lamps", "ver_2", {{20, 0xFF}}, {}, 0},  // not uploaded
      {"the hidden map lock", "ver_2", {{34, 0x40}}, {}, 1},
      {"bytes not interpreted", "ver_2", {{7, 1}, {32, 9}, {50, 7}, {312, 3}, {559, 1}, {572, 4}}, {}, 5},
      {"the error register", "ver_2", {{575, 1}, {600, 2}}, {}, 0},
      {"the service block", "ver_2", {{615, 9}, {700, 1}, {756, 1}}, {}, 0},
      // 1500 ms and 2000 ms both show as the dial's end, 1450 ms.
      {"values past a dial's end", "ver_2", {{41, 150}}, {{41, 200}}, 0},
      // Past image byte 560 an older controller's upload does not reach; its
      // window hides the fuel buttons of byte 558.
      {"what a ver_1 window hides", "ver_1", {{562, 0x90}, {570, 20}, {571, 0xF0}, {558, 0x02}}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WindowModel window;
    ApplyVariantProfile(window, c.variant);
    const Bytes base = BaseImage();
    const auto result =
        CompareImages(Edited(base, c.file), Edited(base, c.controller), c.variant, window, locale, texts);
    EXPECT_TRUE(result.settings.empty());
    EXPECT_TRUE(result.cells.empty());
    EXPECT_EQ(result.otherBytes, c.otherBytes);
    EXPECT_EQ(result.count(), c.otherBytes > 0 ? 1u : 0u);
  }
  // A shown setting and a shown map cell are not counted again.
  EXPECT_EQ(Compare({{36, 150}, {34, 0x82}, {66, 90}}).otherBytes, 0u);
}

TEST_F(FileCompareTest, ValuesFollowTheLanguageAndTheLocale) {
  testing::MemoryStore store;
  LanguageSwitch languages(shown, texts, store);
  ASSERT_TRUE(languages.Check_jazyk("AngielskiGB"));
  const platform::FixedLocale point = platform::FixedLocale::Point();
  const Bytes base = BaseImage();
  const auto result = CompareImages(Edited(base, {{34, 0x80}, {36, 150}}), base, "ver_2", shown, point, texts);
  ASSERT_EQ(result.settings.size(), 2u);
  EXPECT_EQ(result.settings[0].caption, texts.Cell(41, lang_column::kEnglish));
  EXPECT_EQ(result.settings[0].inFile, "Yes");
  EXPECT_EQ(result.settings[0].inController, "No");
  EXPECT_EQ(result.settings[1].caption, texts.Cell(65, lang_column::kEnglish));
  EXPECT_EQ(result.settings[1].inFile, "1.50 [bar]");
}

TEST_F(FileCompareTest, PresentingTouchesNeitherTheWindowNorAnything) {
  shown.Register_errors_memo.lines = {"kept"};
  const WindowModel before = shown;
  Compare({{36, 150}, {575, 1}, {66, 1}});
  EXPECT_EQ(shown.Register_errors_memo.lines, before.Register_errors_memo.lines);
  EXPECT_EQ(shown.P_pracy_changer.value, before.P_pracy_changer.value);
  EXPECT_EQ(shown.Sel_cyl.index, before.Sel_cyl.index);
}

TEST(SettingControls, EachControlOnceByItsWindowName) {
  std::set<std::string> names;
  for (const auto& control : SettingControls()) EXPECT_TRUE(names.insert(control.name).second) << control.name;
  // The settings of the petrol, gas, diagnostics and switch tabs: 6 + 7 + 8 + 14.
  EXPECT_EQ(names.size(), 35u);
}

TEST(ImageAfterUpload, TheUploadedBytesComeFromTheFile) {
  const Bytes controller = BaseImage();
  Bytes decoded(kImageLength - 5);
  for (std::size_t d = 0; d < decoded.size(); ++d) decoded[d] = static_cast<std::uint8_t>(d * 3 + 1);
  for (const auto& [variant, last] : {std::pair{"ver_1", 560u}, std::pair{"ver_2", 574u}}) {
    SCOPED_TRACE(variant);
    const Bytes image = ImageAfterUpload(controller, decoded, variant);
    ASSERT_EQ(image.size(), controller.size());
    for (std::size_t p = 0; p < image.size(); ++p) {
      const bool uploaded = p >= 21 && p <= last;
      EXPECT_EQ(image[p], uploaded ? decoded[p - 4] : controller[p]) << p;
    }
  }
  // A file that ends early leaves the rest as the controller holds it.
  const Bytes image = ImageAfterUpload(controller, Bytes(decoded.begin(), decoded.begin() + 30), "ver_2");
  EXPECT_EQ(image[33], decoded[29]);
  EXPECT_EQ(image[34], controller[34]);
}

TEST(FillPlaceholders, EachMarkTakesItsValue) {
  EXPECT_EQ(FillPlaceholders("%1 of %2 (%1)", {"3", "9"}), "3 of 9 (3)");
  EXPECT_EQ(FillPlaceholders("%2 %1", {"a", "%1"}), "%1 a");  // a value is not filled again
  EXPECT_EQ(FillPlaceholders("%3 of 100%", {"a"}), "%3 of 100%");
  EXPECT_EQ(FillPlaceholders("no marks", {"a"}), "no marks");
}

// Rows 190-208, 212 and 213 in all eight languages: filled, in the language's script where
// it has one, with the same placeholders as the built-in text; the switch puts
// them into column 0 and into the comparison's controls.
TEST(FileCompareTexts, EveryRowInEveryLanguage) {
  const LanguageTable table;
  const std::regex marks("%[0-9]");
  const std::pair<std::size_t, std::regex> scripts[] = {
      {lang_column::kRussian, std::regex("\xD0[\x80-\xBF]|\xD1[\x80-\xBF]")},
      {lang_column::kThai, std::regex("\xE0\xB8[\x80-\xBF]|\xE0\xB9[\x80-\xBF]")},
      {lang_column::kGreek, std::regex("\xCE[\x80-\xBF]|\xCF[\x80-\xBF]")},
  };
  const auto marksOf = [&](const std::string& text) {
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator(); ++it)
      found.insert(it->str());
    return found;
  };
  std::vector<std::size_t> rows;
  for (std::size_t row = lang_row::kCompareFirst; row <= lang_row::kCompareLast; ++row) rows.push_back(row);
  rows.insert(rows.end(), {lang_row::kFileSettingsRefused, lang_row::kCompareOtherBytes});
  for (const std::size_t row : rows) {
    EXPECT_EQ(table.Text(row), table.Cell(row, lang_column::kPolish)) << row;
    for (std::size_t c = 1; c < LanguageTable::kColumns; ++c) {
      EXPECT_FALSE(table.Cell(row, c).empty()) << row << "/" << c;
      EXPECT_EQ(marksOf(table.Cell(row, c)), marksOf(table.Text(row))) << row << "/" << c;
    }
    for (const auto& [column, letters] : scripts)
      EXPECT_TRUE(std::regex_search(table.Cell(row, column), letters)) << row << "/" << column;
  }

  testing::MemoryStore store;
  WindowModel model;
  LanguageTable texts;
  LanguageSwitch languages(model, texts, store);
  for (const char* item : {"NiemieckiDE", "AngielskiGB", "PolskiPL", "Russian", "Ceski", "Turkish", "Thai", "Greek"}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(languages.Check_jazyk(item));
    const std::size_t c = LanguageColumn(item);
    for (const std::size_t row : rows) EXPECT_EQ(texts.Text(row), table.Cell(row, c)) << row;
    EXPECT_EQ(model.Pliki1.find("Porownaj1")->caption, table.Cell(lang_row::kCompareMenu, c));
    EXPECT_EQ(model.Porownaj_form.caption, table.Cell(lang_row::kCompareTitle, c));
    EXPECT_EQ(model.Porownaj_columns, (std::array<std::string, 3>{table.Cell(192, c), table.Cell(193, c),
                                                                  table.Cell(194, c)}));
    EXPECT_EQ(model.Porownaj_wykres.series[0].title, table.Cell(lang_row::kCompareFileColumn, c));
    EXPECT_EQ(model.Porownaj_wykres.series[1].title, table.Cell(lang_row::kCompareControllerColumn, c));
    EXPECT_EQ(model.Porownaj_zaladuj.caption, table.Cell(lang_row::kCompareLoad, c));
    EXPECT_EQ(model.Porownaj_zamknij.caption, table.Cell(lang_row::kCompareClose, c));
    EXPECT_EQ(model.Porownaj_wykres.caption, table.Cell(lang_row::kCompareChartTitle, c));
    EXPECT_EQ(model.Porownaj_wykres.leftTitle, table.Cell(lang_row::kCompareMultiplierAxis, c));
    EXPECT_EQ(model.Porownaj_wykres.bottomTitle, table.Cell(lang_row::kCompareTimeAxis, c));
    EXPECT_EQ(model.Porownaj_zakres.caption, table.Cell(lang_row::kCompareScope, c));
  }
  // The window's built-in texts are the Polish ones.
  const WindowModel fresh;
  EXPECT_EQ(fresh.Porownaj_form.caption, table.Text(lang_row::kCompareTitle));
  EXPECT_EQ(fresh.Pliki1.find("Porownaj1")->caption, table.Text(lang_row::kCompareMenu));
  EXPECT_EQ(fresh.Porownaj_zakres.caption, table.Text(lang_row::kCompareScope));
  EXPECT_EQ(fresh.Porownaj_wykres.leftTitle, table.Text(lang_row::kCompareMultiplierAxis));
  EXPECT_EQ(fresh.Porownaj_wykres.bottomTitle, table.Text(lang_row::kCompareTimeAxis));
}

}  // namespace
}  // namespace tavu
