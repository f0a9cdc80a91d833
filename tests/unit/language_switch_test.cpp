// The language switch: every row of the table reaches its control in every
// language, the message rows' current texts follow, the choice is stored, and
// start-up applies the stored language the same way.
#include "core/lang/language_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "core/link/wire_codec.h"
#include "core/tool.h"
#include "link_up.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using window::WindowModel;
using Texts = std::vector<std::string>;

// The names of the language menu items, in the order of table columns 1 to 8. Index i selects
// column i+1, so "Thai" at index 6 gives column 7, as the first test checks through
// LanguageColumn.
constexpr const char* kItems[] = {"NiemieckiDE", "AngielskiGB", "PolskiPL", "Russian",
                                  "Ceski",       "Turkish",     "Thai",     "Greek"};

// Where each control row shows in the window, written out here on its own so
// that a row sent to the wrong control shows up.
struct Shown {
  // The row of the language table whose text, in the chosen column, the control must show.
  std::size_t row;
  // Reads back every text that the row feeds. Most rows give one, but rows 79, 80 and 88 feed two
  // controls each, so both are compared.
  std::function<Texts(const WindowModel&)> texts;
};

// Builds the row-to-control map by hand from small helpers. Each helper binds a member pointer or
// a name and returns a reader over a WindowModel.
std::vector<Shown> ControlTargets() {
  // caption(&M::X) reads X.caption. The member pointer is captured by value, so each returned
  // reader stands on its own.
  const auto caption = [](auto member) {
    return [member](const WindowModel& m) { return Texts{(m.*member).caption}; };
  };
  const auto tab = [](const char* name) {
    // Tab sheets are looked up by name in tab_control rather than reached as members.
    return [name](const WindowModel& m) { return Texts{m.tab_control.find(name)->caption}; };
  };
  const auto item = [](auto member, std::size_t index) {
    // items.at(index) throws on a short list, so a combo box with fewer entries than the table
    // rows expect fails the test.
    return [member, index](const WindowModel& m) { return Texts{(m.*member).items.at(index)}; };
  };
  const auto series = [](std::size_t index) {
    // Series are read by position in Chart1, so row 71 reads series 0 and row 78 reads series 7.
    return [index](const WindowModel& m) { return Texts{m.Chart1.series.at(index).title}; };
  };
  const auto second = [](auto member) {
    // Reads the secondCaption field of the control rather than its caption.
    return [member](const WindowModel& m) { return Texts{(m.*member).secondCaption}; };
  };
  const auto menuItem = [](auto menu, const char* name) {
    // Menu entries are found by name inside the given menu member, as tabs are.
    return [menu, name](const WindowModel& m) { return Texts{(m.*menu).find(name)->caption}; };
  };
  using M = WindowModel;
  // Rows 42 to 46 and 48 to 54 are appended by the loops below, so this list is not in row order.
  // The first test sorts the rows before comparing.
  std::vector<Shown> shown{
      {23, caption(&M::BATERY_vpp)},
      {24, second(&M::Skala_PB_time)},
      {25, caption(&M::Label4)},
      {26, caption(&M::aaa)},
      {27, caption(&M::GroupBox4)},
      {28, caption(&M::Zaplon_panel)},
      {29, caption(&M::GroupBox8)},
      {30, caption(&M::TempWoda)},
      {31, caption(&M::TempGaz)},
      {32, caption(&M::GroupBox5)},
      {33, [](const M& m) { return Texts{m.Polacz_switch.offText}; }},
      {34, tab("TabSheet1")},
      {35, caption(&M::GroupBox25)},
      {36, caption(&M::Label35)},
      {37, caption(&M::Label36)},
      {38, caption(&M::Label37)},
      {39, caption(&M::Label38)},
      {40, caption(&M::Label39)},
      {41, caption(&M::Label40)},
      {47, item(&M::Sel_Typ_wtrysku_Petrol, 0)},
      {55, item(&M::ComboBox17, 0)},
      {56, item(&M::ComboBox17, 1)},
      {57, tab("TabSheet2")},
      {58, caption(&M::GroupBox12)},
      {59, caption(&M::GroupBox15)},
      {60, caption(&M::GroupBox19)},
      {61, caption(&M::Label20)},
      {62, caption(&M::Label21)},
      {63, caption(&M::Label22)},
      {64, caption(&M::GroupBox14)},
      {65, caption(&M::P_pracy_changer)},
      {66, tab("TabSheet3")},
      {67, caption(&M::Label28)},
      {68, tab("TabSheet4")},
      {69, [](const M& m) { return Texts{m.Chart1.leftTitle}; }},
      {70, [](const M& m) { return Texts{m.PaintBox1.hint}; }},
      {71, series(0)},
      {72, series(1)},
      {73, series(2)},
      {74, series(3)},
      {75, series(4)},  // Series5, the gas curve
      {76, series(5)},  // Series7, the petrol curve
      {77, series(6)},  // Series6
      {78, series(7)},  // Series8
      {79, [](const M& m) { return Texts{m.BitBtn1.caption, m.BitBtn1a.caption}; }},
      {80, [](const M& m) { return Texts{m.BitBtn2.caption, m.BitBtn2a.caption}; }},
      {81, caption(&M::Label19)},
      {82, caption(&M::Label18)},
      {83, tab("TabSheet7")},
      {84, caption(&M::OSC_PETROL_LPG)},
      {85, caption(&M::TEMP_LPG_RED)},
      {86, tab("TabSheet8")},
      {87, caption(&M::Label5)},
      {88, [](const M& m) { return Texts{m.Label6.caption, m.Label3.caption}; }},
      {89, tab("TabSheet9")},
      {90, caption(&M::GroupBox17)},
      {91, caption(&M::Label24)},
      {92, second(&M::T_zwloki_changer)},
      {93, caption(&M::GroupBox13)},
      {94, second(&M::Temp_LPG_changer)},
      {95, second(&M::T_przel_to_LPG)},
      {96, second(&M::T_CYL_seqence)},
      {97, caption(&M::GroupBox18)},
      {98, caption(&M::Label16)},
      {99, caption(&M::Label17)},
      {105, [](const M& m) { return Texts{m.Pliki1.caption}; }},
      {106, menuItem(&M::Pliki1, "Odczyt1")},
      {107, menuItem(&M::Pliki1, "Zapis1")},
      {108, [](const M& m) { return Texts{m.PortCOM.caption}; }},
      {109, menuItem(&M::PortCOM, "polacz")},
      {110, menuItem(&M::PortCOM, "rozlacz1")},
      {111, [](const M& m) { return Texts{m.Jazyk.caption}; }},
      {112, caption(&M::Label34)},
      {113, caption(&M::GroupBox6)},
      {114, tab("TabSheet5")},
      {115, tab("TabSheet12")},
      {116, caption(&M::Button_start)},
      {117, caption(&M::Button_stop)},
      {118, caption(&M::Panel_korekta)},
      {119, tab("TabSheet10")},
      {121, caption(&M::Data_pierwsza_adapt_Label)},
      {122, caption(&M::Data_ostatnia_adapt_Label)},
      {123, caption(&M::Korekcja_box)},
      {124, caption(&M::Praca_na_gazie_Box)},
      {125, caption(&M::Praca_na_benzynie_Box)},
      {126, caption(&M::Do_przegladu_Box)},
      {127, caption(&M::Za_godz_Label)},
      {128, caption(&M::Za_km_Label)},
      {129, caption(&M::Ustaw_przeglad_Button)},
      {135, caption(&M::godz_Label)},
      {136, [](const M& m) { return Texts{m.Kasuj_alarm_BitBtn.hint}; }},
      {138,
       [](const M& m) {
         // Help_Memo holds the help as separate lines. Joining them with "\n" and no trailing
         // break lets them compare with the single cell of row 138, which keeps its line breaks.
         std::string joined;
         for (std::size_t i = 0; i < m.Help_Memo.lines.size(); ++i) joined += (i > 0 ? "\n" : "") + m.Help_Memo.lines[i];
         return Texts{joined};
       }},
  };
  // Rows 42 to 46 go to the five Sel_cyl entries in order; for example, row 44 reads
  // Sel_cyl.items[2].
  for (std::size_t i = 0; i < 5; ++i) shown.push_back({42 + i, item(&M::Sel_cyl, i)});
  // Rows 48 to 54 go to the seven Sel_Impuls entries, which leaves rows 47 and 55 to the single
  // items listed above.
  for (std::size_t i = 0; i < 7; ++i) shown.push_back({48 + i, item(&M::Sel_Impuls, i)});
  return shown;
}

// The rows whose column 0 a language change rewrites.
std::vector<std::size_t> MessageRows() {
  std::vector<std::size_t> rows;
  // Every row from 0 to 22 is a message row.
  for (std::size_t r = 0; r <= 22; ++r) rows.push_back(r);
  // These later rows are read back through texts.Text, not from a control. Rows 130, 139, 140, 142
  // and 144 also feed labels that the first test checks on their own.
  for (std::size_t r : {130, 131, 132, 133, 134, 137, 139, 140, 142, 144}) rows.push_back(r);
  return rows;
}

// Each test gets a fresh Tool over a recording port and a virtual platform. model, texts and
// languages are references into that tool, so they live only as long as the tool does.
class LanguageSwitchTest : public ::testing::Test {
 protected:
  // Everything a language change writes, as text, to compare whole windows.
  Texts Snapshot() const {
    // Gathers, in a fixed order, every control text, every row of the live table, the status
    // panel, the km and unit labels and the four link captions. Two snapshots are equal only if
    // all of this matches.
    Texts all;
    for (const auto& target : ControlTargets())
      for (auto& text : target.texts(model)) all.push_back(text);
    // Text(row) reads the working column that the switch rewrites for message rows.
    for (std::size_t row = 0; row < LanguageTable::kRows; ++row) all.push_back(texts.Text(row));
    all.push_back(model.StatusBar1[1].text);
    all.push_back(model.km_Label.caption);
    all.push_back(model.gaz_na_benzyna.unit);
    for (const auto* link : {&model.TAVU_Linl_label, &model.TAVU_Linl_new_label, &model.Label23, &model.Label45})
      all.push_back(link->caption);
    return all;
  }
  // Lists the Jazyk items whose checked flag is set. The tests expect exactly one name.
  std::vector<std::string> CheckedItems() const {
    std::vector<std::string> names;
    for (const auto& item : model.Jazyk.items)
      if (item.checked) names.push_back(item.name);
    return names;
  }

  // Declaration order matters: vp is built over port, tool over vp.view, and the references below
  // are taken from tool.
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  WindowModel& model = tool.model();
  LanguageTable& texts = tool.texts();
  LanguageSwitch& languages = tool.languages();
};

TEST_F(LanguageSwitchTest, EveryRowReachesItsControlInEveryLanguage) {
  // The targets cover every control row the table has.
  std::vector<std::size_t> covered;
  for (const auto& target : ControlTargets()) covered.push_back(target.row);
  std::sort(covered.begin(), covered.end());
  std::vector<std::size_t> controlRows;
  // Control rows are 23 to 138 except 100 to 104, 120, 130 to 134 and 137. Sorted, they must equal
  // the rows in ControlTargets, with none missing and none doubled.
  for (std::size_t r = 23; r <= 138; ++r)
    if ((r < 100 || r > 104) && r != 120 && (r < 130 || r > 134) && r != 137) controlRows.push_back(r);
  ASSERT_EQ(covered, controlRows);

  // texts is the tool's own table, whose column 0 the switch overwrites. This separate table keeps
  // every column as built, so it gives the expected values.
  const LanguageTable table;  // the table as built, untouched by the switch
  // Columns 1 to 8 hold the languages; column 0 is the working column.
  for (std::size_t c = 1; c <= 8; ++c) {
    const std::string item = kItems[c - 1];
    SCOPED_TRACE(item);
    ASSERT_TRUE(languages.Check_jazyk(item));
    EXPECT_EQ(LanguageColumn(item), c);
    for (const auto& target : ControlTargets())
      for (const auto& text : target.texts(model)) EXPECT_EQ(text, table.Cell(target.row, c)) << "row " << target.row;
    for (std::size_t row : MessageRows()) EXPECT_EQ(texts.Text(row), table.Cell(row, c)) << "row " << row;
    // Rows kept but never applied keep their column 0.
    for (std::size_t row : {100, 101, 102, 103, 104, 141, 143}) EXPECT_EQ(texts.Text(row), table.Text(row)) << row;

    EXPECT_EQ(model.StatusBar1[1].text, table.Cell(120, c));
    EXPECT_EQ(model.km_Label.caption, table.Cell(130, c));
    // The unit is "% " followed by row 31, the same row that TempGaz shows.
    EXPECT_EQ(model.gaz_na_benzyna.unit, "% " + table.Cell(31, c));
    EXPECT_EQ(model.TAVU_Linl_label.caption, table.Cell(139, c));
    EXPECT_EQ(model.TAVU_Linl_new_label.caption, table.Cell(140, c));
    EXPECT_EQ(model.Label23.caption, table.Cell(142, c));
    EXPECT_EQ(model.Label45.caption, table.Cell(144, c));
    EXPECT_EQ(model.TAVU_Linl_label.address, "https://" + table.Cell(139, c));
    EXPECT_EQ(model.TAVU_Linl_new_label.address, "https://" + table.Cell(140, c));
    EXPECT_EQ(model.Label23.address, table.Cell(141, c));
    EXPECT_EQ(model.Label45.address, table.Cell(143, c));
    EXPECT_EQ(CheckedItems(), std::vector<std::string>{item});
    // Each accepted switch also stores the item name under Lang/CurLang.
    EXPECT_EQ(vp.settings.values["Lang/CurLang"], item);
  }
}

// A link opens the address its language's row shows, not one written elsewhere.
TEST_F(LanguageSwitchTest, InfoLinksOpenTheAddressesTheirRowsShow) {
  // The English column of the tool's own table is edited before the switch. The links must
  // therefore take their targets from these rows, not from fixed strings.
  const std::size_t english = LanguageColumn("AngielskiGB");
  texts.SetCell(lang_row::kWebAddress, english, "www.tavu.example/en");
  texts.SetCell(lang_row::kMailAddress, english, "office@tavu.example");
  texts.SetCell(lang_row::kMailLink, english, "mailto:office@tavu.example");
  ASSERT_TRUE(languages.Check_jazyk("AngielskiGB"));
  tool.infoLinks().TAVU_Linl_labelClick("TAVU_Linl_label");
  tool.infoLinks().TAVU_Linl_labelClick("Label23");
  EXPECT_EQ(vp.links.opened, (std::vector<std::string>{"https://www.tavu.example/en", "mailto:office@tavu.example"}));
  EXPECT_EQ(model.Label23.caption, "office@tavu.example");
}

TEST_F(LanguageSwitchTest, TellingTextsInAllEightLanguages) {
  // Each row names what it checks, reads one text back from the window or the table, and lists the
  // expected text per language in kItems order.
  struct Row {
    const char* name;
    std::function<std::string(const WindowModel&, const LanguageTable&)> shown;
    std::array<const char*, 8> texts;
  };
  const Row rows[] = {
      {"24 Skala_PB_time", [](auto& m, auto&) { return m.Skala_PB_time.secondCaption; },
       {"Zyl 1", "Cyl 1", "Cyl 1", "Цил. 1", "Vál 1", "Silindir 1", "สูบที่  1", "Κυλ. 1"}},
      {"30 TempWoda", [](auto& m, auto&) { return m.TempWoda.caption; },
       {"Wasser", "Reducer", "Red", "Редуктор", "Reduktor", "Regülatör", "หม้อต้ม", "Μειωτήρας"}},
      {"33 Polacz_switch", [](auto& m, auto&) { return m.Polacz_switch.offText; },
       {"Trennen", "Disconnect", "Rozłączony", "Отключен", "Rozpojení", "Bağlantıyı Kes", "ยกเลิกการเชื่อมต่อ",
        "αποσύνδεση"}},
      {"35 GroupBox25", [](auto& m, auto&) { return m.GroupBox25.caption; },
       {"", "", "", "Количество цилиндров", "Počet válců", "Silindir adedi", "จำนวนของหัวสูบ",
        "ποσότητα κυλίνδρους"}},
      {"66 TabSheet3", [](auto& m, auto&) { return m.tab_control.find("TabSheet3")->caption; },
       {"Kalibrierung", "Calibration", "Adaptacja", "Адаптация", "Kalibrace", "Kalibrasyon", "จูนเครื่องยนต์",
        "προσαρμογή"}},
      {"120 status label", [](auto& m, auto&) { return m.StatusBar1[1].text; },
       {" Letzter PC-Zugriff: ", " The last connection with PC: ", " Ostatnie połączenie z PC : ",
        " Последнее соединение с PC: ", " Další z PC: ", " The last connection with PC: ",
        " การเชื่อมต่อครั้งสุดท้ายของ PC: ", "Τελευταία σύνδεση με PC: "}},
      {"131 hours", [](auto&, auto& texts) { return texts.Text(131); },
       {"Std.", "Hours", "godz", "Час", "hod.", "Hours", "จำนวนชั่วโมง", "ώρα"}},
  };
  // c indexes both kItems and Row::texts, so the two arrays must keep the same language order.
  for (std::size_t c = 0; c < 8; ++c) {
    languages.Check_jazyk(kItems[c]);
    for (const auto& row : rows) EXPECT_EQ(row.shown(model, texts), row.texts[c]) << row.name << " in " << kItems[c];
  }
  // The hint of the map's paint box stays empty in German, English and Polish.
  for (const char* item : {"NiemieckiDE", "AngielskiGB", "PolskiPL"}) {
    // Row 70 feeds this hint and is empty in these three columns. Coming after the loop ends in
    // Greek, the check shows that an empty cell clears the hint instead of leaving the earlier
    // text.
    languages.Check_jazyk(item);
    EXPECT_EQ(model.PaintBox1.hint, "") << item;
  }
}

// Switching away and back must give the same snapshot, so no text may be built on top of what the
// window showed before.
TEST_F(LanguageSwitchTest, ChoosingAgainGivesTheSameWindow) {
  languages.Check_jazyk("AngielskiGB");
  const Texts englishOnce = Snapshot();
  languages.Check_jazyk("PolskiPL");
  // The inequality shows the snapshot does take in texts that the switch changes.
  EXPECT_NE(Snapshot(), englishOnce);
  languages.Check_jazyk("AngielskiGB");
  EXPECT_EQ(Snapshot(), englishOnce);
}

TEST_F(LanguageSwitchTest, AFlagClicksItsMenuItem) {
  // A fresh tool starts with PolskiPL checked.
  EXPECT_EQ(CheckedItems(), std::vector<std::string>{"PolskiPL"});
  // A flag name is the item name with a "G" in front, so "GThai" checks the item "Thai".
  EXPECT_TRUE(languages.LangClick("GThai"));
  EXPECT_EQ(CheckedItems(), std::vector<std::string>{"Thai"});
  EXPECT_EQ(vp.settings.values["Lang/CurLang"], "Thai");
  EXPECT_EQ(model.tab_control.find("TabSheet3")->caption, "จูนเครื่องยนต์");

  // Names that are no flag or no language item change nothing.
  const Texts before = Snapshot();
  // Each call below fails: "Thai" is an item but not a flag, "GThai" is a flag but not an item,
  // and "Exit1" is neither. The snapshot shows that failed calls leave texts and checks as they
  // were.
  EXPECT_FALSE(languages.LangClick("Thai"));
  EXPECT_FALSE(languages.Check_jazyk("GThai"));
  EXPECT_FALSE(languages.Check_jazyk("Exit1"));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(CheckedItems(), std::vector<std::string>{"Thai"});
}

TEST_F(LanguageSwitchTest, AStoreThatCannotBeWrittenStillGetsTheLanguage) {
  // The store refuses writes, yet the switch still returns true and applies the texts; only the
  // stored value is missing.
  vp.settings.writable = false;
  EXPECT_TRUE(languages.Check_jazyk("Greek"));
  EXPECT_EQ(CheckedItems(), std::vector<std::string>{"Greek"});
  EXPECT_EQ(texts.Text(lang_row::kNoController), "Δεν βρέθηκε μονάδα ελέγχου LPG");
  // count is used instead of operator[], which would insert an empty entry.
  EXPECT_EQ(vp.settings.values.count("Lang/CurLang"), 0u);
}

TEST_F(LanguageSwitchTest, StatusLabelChangesAndTheTimeStays) {
  // The panel text is the label kLastConnectionLabel followed by a time. The switch replaces the
  // label and keeps the tail.
  model.StatusBar1[1].text = std::string(window::kLastConnectionLabel) + "11.12.2026 10:30:00";
  languages.Check_jazyk("NiemieckiDE");
  EXPECT_EQ(model.StatusBar1[1].text, " Letzter PC-Zugriff: 11.12.2026 10:30:00");
  languages.Check_jazyk("Greek");
  EXPECT_EQ(model.StatusBar1[1].text, "Τελευταία σύνδεση με PC: 11.12.2026 10:30:00");
  languages.Check_jazyk("Russian");
  EXPECT_EQ(model.StatusBar1[1].text, " Последнее соединение с PC: 11.12.2026 10:30:00");

  // Of the time, at most 21 characters stay (characters, not bytes).
  model.StatusBar1[1].text = " Последнее соединение с PC: " + std::string("ąąąąąąąąąą") + "0123456789ABCDEF";
  languages.Check_jazyk("AngielskiGB");
  EXPECT_EQ(model.StatusBar1[1].text, " The last connection with PC: ąąąąąąąąąą0123456789A");
}

// A new connection cuts the panel back to its label before the new time is
// added; the Greek label has no colon and the time has colons of its own.
TEST_F(LanguageSwitchTest, ReconnectKeepsTheLabelOfEachLanguage) {
  // For each language, the panel is set to its label plus a time, and a new connection must cut it
  // back to the label alone. The Greek label ends without a colon, so the cut cannot depend on
  // one.
  for (const char* item : kItems) {
    SCOPED_TRACE(item);
    languages.Check_jazyk(item);
    const std::string label = model.StatusBar1[1].text;
    model.StatusBar1[1].text = label + "11.12.2026 10:30:00";
    // polaczClick(true) makes a connection, and rozlacz1Click ends it so that the next language
    // starts disconnected.
    tool.link().polaczClick(true);
    EXPECT_EQ(model.StatusBar1[1].text, label);
    tool.session().rozlacz1Click();
  }
}

TEST_F(LanguageSwitchTest, CylinderListInRussianKeepsItsCodes) {
  // The link is brought up on a named, open port so that the command below can be framed and
  // queued.
  testing::BringUp(tool.link(), port, vp.scheduler);
  port.open("ttyUSB0");
  tool.link().setPortName("ttyUSB0");
  // SettingsImage is set to a reply frame, so the link holds settings that it can show again after
  // the change.
  tool.link().SettingsImage = testing::Reply(0x66, 760);
  // In Russian the cylinder items carry translated text, so the command must come from the
  // selected index, not from the item text.
  languages.Check_jazyk("Russian");
  EXPECT_EQ(model.Sel_cyl.items,
            (std::vector<std::string>{"3 цил.", "4 цил.", "5 цил.", "6 цил.", "8 цил."}));
  model.Sel_cyl.index = 1;
  // Index 1, the second item, is queued as the bytes 0x1B, 0x01, framed with the link's Retained
  // value.
  tool.commands().Sel_cylChange();
  EXPECT_EQ(tool.link().Queue().current, FrameCommand(Bytes{0x1B, 0x01}, tool.link().Retained));
  EXPECT_EQ(model.Sel_cyl.items[1], "4 цил.");  // the settings shown again keep the language
}

TEST_F(LanguageSwitchTest, ErrorListsFollowTheChosenLanguage) {
  Bytes frame = testing::Reply(0x55, 60);
  // Byte 34 is 0xFB, so only its bit 2 is clear; bytes 35 and 48 have every bit set.
  frame[34] = 0xFB;  // bit 2 clear: the voltage error
  frame[35] = frame[48] = 0xFF;
  languages.Check_jazyk("AngielskiGB");
  // The same frame is listed twice and only the language differs. The number is prefixed to each
  // language's text as it stands, so English reads "1 - ..." and Russian has no separator.
  tool.errors().ListCurrentErrors(frame);
  EXPECT_EQ(model.Actual_errors_Memo.lines, Texts{"1 - Voltage error"});
  languages.Check_jazyk("Russian");
  tool.errors().ListCurrentErrors(frame);
  EXPECT_EQ(model.Actual_errors_Memo.lines, Texts{"1Ошибка питания"});
}

TEST_F(LanguageSwitchTest, StartUpAppliesTheStoredLanguage) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* checked;
    const char* noController;
    const char* label4;
  };
  // Nothing stored and an empty name both end with Polish and its table texts. A known name
  // applies that language. An unknown name checks Polish but leaves the built-in column 0 texts.
  const Case cases[] = {
      {nullptr, "PolskiPL", "Brak Sterownika", "Gaz [ms]"},
      {"", "PolskiPL", "Brak Sterownika", "Gaz [ms]"},
      {"Greek", "Greek", "Δεν βρέθηκε μονάδα ελέγχου LPG", "Αέριο [ms]"},
      // A name that is no item leaves the built-in texts, messages included.
      {"Klingon", "PolskiPL", "Time out - błąd w transmisji (Brak Strownika) ", "Gaz [ms]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    // Each case builds its own port, platform and tool, so settings stored in one case cannot
    // reach another.
    testing::RecordingPort freshPort;
    testing::VirtualPlatform fresh{freshPort};
    if (c.stored) fresh.settings.values["Lang/CurLang"] = c.stored;
    Tool started{fresh.view};
    // FormCreate reads Lang/CurLang and applies the language. Building a Tool alone applies none,
    // as the bare tool below shows.
    started.session().FormCreate();
    std::vector<std::string> checked;
    for (const auto& item : started.model().Jazyk.items)
      if (item.checked) checked.push_back(item.name);
    EXPECT_EQ(checked, std::vector<std::string>{c.checked});
    EXPECT_EQ(started.texts().Text(lang_row::kNoController), c.noController);
    EXPECT_EQ(started.model().Label4.caption, c.label4);
  }
  // Without a language applied, column 0 holds the built-in texts.
  Tool bare{vp.view};
  EXPECT_EQ(bare.texts().Text(lang_row::kVoltageError), " - Błąd napięcia");
}

}  // namespace
}  // namespace tavu
