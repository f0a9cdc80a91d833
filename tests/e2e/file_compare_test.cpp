// "Porównaj z plikiem…" against the simulated controller in virtual time: a
// file saved a moment ago shows no difference, one changed setting and three
// changed map cells show exactly those, the files Odczyt refuses are refused
// with its messages and a file of the other generation with its own, nothing
// goes to the controller, and "load" from the result is Odczyt's upload.
#include <gtest/gtest.h>

#include "core/files/data_file.h"
#include "core/files/file_compare.h"
#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

namespace block = sim::block;
using window::CompareRow;

constexpr const char* kPath = "/data/auto.tvu";

class FileCompareTest : public testing::SimSession {
 protected:
  // A file as the tool writes it from the controller's block, with some bytes changed.
  Bytes FileWith(const std::vector<std::pair<std::size_t, std::uint8_t>>& edits, const std::string& version = "5.09.11") {
    Bytes image = controller->settings();
    for (const auto& [at, value] : edits) image[at] = value;
    return EncodeDataFile(image, version, 17);
  }
  // Chooses the file in the open dialog and compares it, in no virtual time.
  void CompareWith(const Bytes& file) {
    vp.files.files[kPath] = file;
    vp.dialogs.files.push_back(std::string(kPath));
    tool->fileCompare().Porownaj1Click();
  }
  bool NothingQueued() const {
    const auto& q = tool->link().Queue();
    return q.current.empty() && q.next.empty() && q.afterNext.empty() && tool->link().WaitingCount() == 0;
  }
  // The frames the controller received after the first `from`, by command code.
  std::vector<std::uint8_t> CodesSince(std::size_t from) const {
    std::vector<std::uint8_t> codes;
    const auto& frames = controller->framesSeen();
    for (std::size_t i = from; i < frames.size(); ++i) codes.push_back(frames[i].size() > 1 ? frames[i][1] : 0);
    return codes;
  }
  const std::string& Text(std::size_t row) { return tool->texts().Text(row); }
  std::string Fill(std::size_t row, const std::vector<std::string>& values) {
    return FillPlaceholders(Text(row), values);
  }
  const window::WindowModel& m() { return tool->model(); }
};

TEST_F(FileCompareTest, TheMenuItemComesAndGoesWithTheConnection) {
  Connect();
  const auto* item = m().Pliki1.find("Porownaj1");
  EXPECT_TRUE(item->visible && item->enabled);
  EXPECT_EQ(item->caption, Text(lang_row::kCompareMenu));
  tool->session().rozlacz1Click();
  EXPECT_FALSE(item->visible || item->enabled);

  // Clicked without a controller, it explains and asks for no file.
  vp.dialogs.files.push_back(std::string(kPath));
  tool->fileCompare().Porownaj1Click();
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{Text(lang_row::kCompareNotConnected)});
  EXPECT_EQ(vp.dialogs.files.size(), 1u);
  EXPECT_FALSE(m().Porownaj_form.visible);
}

TEST_F(FileCompareTest, AFileSavedAMomentAgoShowsNoDifferenceAndNothingIsSent) {
  Connect();
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Zapis1Click();
  Settle();
  ASSERT_TRUE(vp.files.files.count(kPath));

  const std::size_t before = controller->framesSeen().size();
  vp.dialogs.files.push_back(std::string(kPath));
  tool->fileCompare().Porownaj1Click();
  EXPECT_TRUE(vp.dialogs.messages.empty());
  EXPECT_TRUE(m().Porownaj_form.visible);
  EXPECT_TRUE(m().Porownaj_lista.empty());
  EXPECT_EQ(m().Porownaj_wynik.caption, Text(lang_row::kCompareNone));
  EXPECT_EQ(m().Porownaj_plik.caption, Fill(lang_row::kCompareFile, {kPath}));
  EXPECT_EQ(m().Porownaj_wykres.series[0].points.size(), 246u);
  for (std::size_t i = 0; i < 246; ++i)
    EXPECT_EQ(m().Porownaj_wykres.series[0].points[i].y, m().Porownaj_wykres.series[1].points[i].y) << i;
  EXPECT_TRUE(m().Porownaj_zaladuj.enabled);
  // Nothing queued and, while the result is on view, nothing but the polls.
  EXPECT_TRUE(NothingQueued());
  EXPECT_TRUE(m().inputEnabled);
  vp.scheduler.advance(5000);
  const auto codes = CodesSince(before);
  EXPECT_FALSE(codes.empty());
  for (std::uint8_t code : codes) EXPECT_EQ(code, 0x55);

  tool->fileCompare().Porownaj_zamknijClick();
  EXPECT_FALSE(m().Porownaj_form.visible);
  vp.scheduler.advance(3000);
  for (std::uint8_t code : CodesSince(before)) EXPECT_EQ(code, 0x55);
}

TEST_F(FileCompareTest, OneSettingAndThreeMapCellsShowExactlyThoseFourLines) {
  Connect();
  const auto& image = controller->settings();
  const std::uint8_t pressure = image[block::kWorkPressure];
  ASSERT_EQ(pressure, 120);
  const std::uint8_t c1 = image[block::kMap + 0], c2 = image[block::kMap + 49], c3 = image[block::kMap + 245];
  const std::size_t before = controller->framesSeen().size();
  CompareWith(FileWith({{block::kWorkPressure, 150},
                        {block::kMap + 0, static_cast<std::uint8_t>(c1 + 7)},
                        {block::kMap + 49, static_cast<std::uint8_t>(c2 - 5)},
                        {block::kMap + 245, 200}}));
  EXPECT_TRUE(vp.dialogs.messages.empty());
  ASSERT_TRUE(m().Porownaj_form.visible);

  const auto multiplier = [&](int value) { return platform::FormatShortest(vp.locale, value / 100.0); };
  const std::vector<CompareRow> expected{
      {"P_pracy_changer", "P. Pracy (P_pracy_changer)", "1,50 [bar]", "1,20 [bar]", false},
      {"MAP1", Fill(lang_row::kCompareMapCell, {"1", "1"}), multiplier(c1 + 7), multiplier(c1), true},
      {"MAP50", Fill(lang_row::kCompareMapCell, {"50", "5,9"}), multiplier(c2 - 5), multiplier(c2), true},
      {"MAP246", Fill(lang_row::kCompareMapCell, {"246", "25,5"}), multiplier(200), multiplier(c3), true},
  };
  EXPECT_EQ(m().Porownaj_lista, expected);
  EXPECT_EQ(m().Porownaj_wynik.caption, Fill(lang_row::kCompareCount, {"4", "1", "3"}));
  EXPECT_EQ(tool->fileCompare().comparison().count(), 4u);

  // The chart: both maps over 1.0 .. 25.5 ms.
  for (std::size_t s = 0; s < 2; ++s) {
    const auto& points = m().Porownaj_wykres.series[s].points;
    ASSERT_EQ(points.size(), 246u);
    EXPECT_DOUBLE_EQ(points.front().x, 1.0);
    EXPECT_DOUBLE_EQ(points.back().x, 25.5);
  }
  EXPECT_DOUBLE_EQ(m().Porownaj_wykres.series[0].points[245].y, 2.0);
  EXPECT_DOUBLE_EQ(m().Porownaj_wykres.series[1].points[245].y, c3 / 100.0);

  // Nothing went to the controller, and its block and the window are as they were.
  EXPECT_TRUE(NothingQueued());
  EXPECT_EQ(controller->framesSeen().size(), before);
  EXPECT_EQ(controller->settings()[block::kWorkPressure], 120);
  EXPECT_DOUBLE_EQ(m().P_pracy_changer.value, 1.2);
  EXPECT_EQ(tool->mapState().CorrectionMap.value(246), c3);
}

TEST_F(FileCompareTest, ASettingChangedSinceTheLastReadComparesAsTheControllerHoldsItNow) {
  Connect();
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Zapis1Click();
  Settle();
  ASSERT_TRUE(vp.files.files.count(kPath));

  // The fitter moves the working pressure: it goes to the controller at once,
  // and the tool's copy of the block still holds the last read.
  tool->model().P_pracy_changer.value = 1.5;
  tool->commands().P_pracy_changerRelease();
  Settle();
  ASSERT_EQ(controller->settings()[block::kWorkPressure], 150);

  vp.dialogs.files.push_back(std::string(kPath));
  tool->fileCompare().Porownaj1Click();
  const std::vector<CompareRow> expected{
      {"P_pracy_changer", "P. Pracy (P_pracy_changer)", "1,20 [bar]", "1,50 [bar]", false}};
  EXPECT_EQ(m().Porownaj_lista, expected);
  tool->fileCompare().Porownaj_zamknijClick();

  // A file saved now is the controller as it is: no difference.
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Zapis1Click();
  Settle();
  vp.dialogs.files.push_back(std::string(kPath));
  tool->fileCompare().Porownaj1Click();
  EXPECT_TRUE(m().Porownaj_lista.empty());
}

TEST_F(FileCompareTest, AFileOfTheOtherGenerationIsRefusedSayingSo) {
  struct Case {
    const char* firmware;
    const char* connected;
    const char* fileVersion;
  };
  for (const auto& c : {Case{"5.9.11", "5.09.11", "3.07.07"}, Case{"3.7.7", "3.07.07", "5.09.11"}}) {
    SCOPED_TRACE(c.firmware);
    Connect(c.firmware);
    CompareWith(FileWith({{block::kWorkPressure, 150}}, c.fileVersion));
    EXPECT_EQ(vp.dialogs.messages,
              std::vector<std::string>{Fill(lang_row::kCompareOtherGeneration, {c.fileVersion, c.connected})});
    EXPECT_FALSE(m().Porownaj_form.visible);
    EXPECT_TRUE(NothingQueued());
    vp.dialogs.messages.clear();
  }
}

// Every file Odczyt refuses, the comparison refuses with the very same message.
TEST_F(FileCompareTest, ABadFileIsRefusedWithOdczytsMessage) {
  Connect();
  const Bytes good = FileWith({});
  struct Case {
    const char* name;
    Bytes file;
    std::optional<std::string> readFailure;
    std::string message;
  };
  const std::string unreadable = FillPlaceholders(tool->texts().Text(lang_row::kCannotRead), {kPath, "Permission denied"});
  const std::string fileError = tool->texts().Text(lang_row::kDataFileError);
  Bytes unknownFirmware = good;
  unknownFirmware[22] = '8';  // "5.09.18"
  const Case cases[] = {
      {"wrong header", BytesOf("hello"), std::nullopt, fileError},
      {"a firmware the tool does not know", unknownFirmware, std::nullopt, fileError},
      {"too short", Bytes(good.begin(), good.begin() + 24), std::nullopt, fileError},
      {"truncated image", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
       std::nullopt, fileError},
      {"unreadable", good, "Permission denied", unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vp.files.failRead = c.readFailure;
    vp.dialogs.messages.clear();
    CompareWith(c.file);
    const auto compared = vp.dialogs.messages;
    EXPECT_EQ(compared, std::vector<std::string>{c.message});
    EXPECT_FALSE(m().Porownaj_form.visible);
    EXPECT_TRUE(m().inputEnabled);

    vp.dialogs.messages.clear();
    vp.dialogs.files.push_back(std::string(kPath));
    tool->dataFile().Odczyt1Click();
    EXPECT_EQ(vp.dialogs.messages, compared);
    vp.scheduler.advance(3000);
    EXPECT_TRUE(FramesWith(0x1A).empty());
  }
}

// A body damaged in a way the format cannot tell (it has no checksum) holds
// codes and numbers no control can show: the comparison and Odczyt refuse it,
// naming each such setting with its value, and nothing is sent.
TEST_F(FileCompareTest, AFileWithSettingsNoControlCanShowIsRefusedNamingThem) {
  Connect();
  const std::size_t before = controller->framesSeen().size();
  CompareWith(FileWith({{block::kInjectorType, 2}, {block::kWorkPressure, 251}}));
  const std::vector<std::string> refused{
      Fill(lang_row::kFileSettingsRefused,
           {"Wtryskiwacz gazowy (Sel_Typ_wtrysku): 2\nP. Pracy (P_pracy_changer): 2,51 [bar] (0,40 \u2026 2,50 [bar])"})};
  EXPECT_EQ(vp.dialogs.messages, refused);
  EXPECT_FALSE(m().Porownaj_form.visible);

  vp.dialogs.messages.clear();
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Odczyt1Click();
  EXPECT_EQ(vp.dialogs.messages, refused);
  EXPECT_TRUE(m().inputEnabled);
  vp.scheduler.advance(3000);
  for (std::uint8_t code : CodesSince(before)) EXPECT_EQ(code, 0x55);
}

// A byte no control shows that the load would change is a difference too.
TEST_F(FileCompareTest, BytesOfTheBlockNoControlShowsAreOneRow) {
  Connect();
  CompareWith(FileWith({{312, 7}, {block::kSetupFlags, static_cast<std::uint8_t>(controller->settings()[block::kSetupFlags] ^ 0x40)}}));
  ASSERT_TRUE(m().Porownaj_form.visible);
  const std::vector<CompareRow> expected{
      {"SettingsImage", Fill(lang_row::kCompareOtherBytes, {"2"}), "", "", false}};
  EXPECT_EQ(m().Porownaj_lista, expected);
  EXPECT_EQ(m().Porownaj_wynik.caption, Fill(lang_row::kCompareCount, {"1", "0", "0"}));
}

TEST_F(FileCompareTest, ACancelledChoiceDoesNothing) {
  Connect();
  tool->fileCompare().Porownaj1Click();  // no file chosen
  EXPECT_TRUE(vp.dialogs.messages.empty());
  EXPECT_FALSE(m().Porownaj_form.visible);
  EXPECT_TRUE(NothingQueued());
}

TEST_F(FileCompareTest, LoadingFromTheResultIsOdczytsUploadAndReadBack) {
  Connect();
  const std::uint8_t cell = controller->settings()[block::kMap + 10];
  const Bytes file = FileWith({{block::kWorkPressure, 150}, {block::kMap + 10, static_cast<std::uint8_t>(cell + 9)}});
  CompareWith(file);
  ASSERT_EQ(m().Porownaj_lista.size(), 2u);
  ASSERT_EQ(vp.dialogs.files.size(), 0u);

  tool->fileCompare().Porownaj_zaladujClick();
  EXPECT_EQ(vp.dialogs.files.size(), 0u);  // the file is not asked for again
  EXPECT_FALSE(m().Porownaj_form.visible);
  EXPECT_FALSE(m().inputEnabled);  // greyed, as for Odczyt
  EXPECT_TRUE(tool->link().SlowTick());
  Settle();
  const auto uploads = FramesWith(0x1A);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].size(), 1 + 1 + 554 + 1u);
  EXPECT_GE(FramesWith(0x66).size(), 2u);  // the greeting, then the read after the upload
  EXPECT_EQ(controller->settings()[block::kWorkPressure], 150);
  EXPECT_DOUBLE_EQ(m().P_pracy_changer.value, 1.5);  // read back and shown
  EXPECT_EQ(tool->mapState().CorrectionMap.value(11), cell + 9);
  EXPECT_FALSE(tool->link().SlowTick());
  EXPECT_TRUE(vp.dialogs.messages.empty());

  // Odczyt of the same file sends the same upload.
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Odczyt1Click();
  Settle();
  ASSERT_EQ(FramesWith(0x1A).size(), 2u);
  EXPECT_EQ(FramesWith(0x1A)[1], uploads[0]);

  // Compared again, the file and the controller agree.
  CompareWith(file);
  EXPECT_TRUE(m().Porownaj_lista.empty());
  EXPECT_EQ(m().Porownaj_wynik.caption, Text(lang_row::kCompareNone));
}

TEST_F(FileCompareTest, ALoadAfterTheLinkDroppedLoadsNothing) {
  Connect();
  CompareWith(FileWith({{block::kWorkPressure, 150}}));
  ASSERT_TRUE(m().Porownaj_form.visible);
  ASSERT_TRUE(sim::ParseFault("cable-pulled", controller->options()));
  ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return !m().Polacz_switch.on; }, 20000));
  EXPECT_FALSE(m().Porownaj_zaladuj.enabled);
  vp.dialogs.messages.clear();
  tool->fileCompare().Porownaj_zaladujClick();
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{Text(lang_row::kCompareNotConnected)});
  EXPECT_TRUE(m().inputEnabled);
  EXPECT_TRUE(m().Porownaj_form.visible);  // the fitter still reads it, and closes it
  vp.scheduler.advance(3000);
  EXPECT_TRUE(FramesWith(0x1A).empty());
}

// Opening a settings file from the file manager starts the tool with it: the
// comparison opens by itself once a controller is connected, with no file
// asked for and nothing sent, and only once.
TEST_F(FileCompareTest, AFileNamedAtStartIsComparedOnceAControllerIsConnected) {
  Connect();
  const Bytes file = FileWith({{block::kWorkPressure, 150}});
  tool->session().rozlacz1Click();
  vp.files.files[kPath] = file;
  vp.dialogs.files.push_back(std::string("/data/other.tvu"));  // would be taken by a file dialog
  tool->fileCompare().CompareOnConnect(kPath);
  vp.scheduler.advance(3000);
  EXPECT_FALSE(m().Porownaj_form.visible);  // no controller yet
  EXPECT_TRUE(vp.dialogs.messages.empty());

  const auto connect = [&] {
    tool->session().zmien_port_COM(sim::kDemoPortName);
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return m().Polacz_switch.on; }, 10000));
    Settle();
  };
  connect();
  ASSERT_TRUE(m().Porownaj_form.visible);
  ASSERT_EQ(m().Porownaj_lista.size(), 1u);
  EXPECT_EQ(m().Porownaj_lista[0].name, "P_pracy_changer");
  EXPECT_EQ(m().Porownaj_plik.caption, Fill(lang_row::kCompareFile, {kPath}));
  EXPECT_TRUE(m().Porownaj_zaladuj.enabled);
  EXPECT_EQ(vp.dialogs.files.size(), 1u);
  EXPECT_TRUE(vp.dialogs.messages.empty());
  EXPECT_TRUE(FramesWith(0x1A).empty());

  tool->fileCompare().Porownaj_zamknijClick();
  tool->session().rozlacz1Click();
  connect();
  EXPECT_FALSE(m().Porownaj_form.visible);
}

TEST_F(FileCompareTest, TheRowsSpeakTheLanguageChosen) {
  Connect();
  ASSERT_TRUE(tool->languages().Check_jazyk("AngielskiGB"));
  CompareWith(FileWith({{block::kSetupFlags, static_cast<std::uint8_t>(controller->settings()[block::kSetupFlags] ^
                                                                        block::kSetupInjectorPlus)},
                        {block::kMap + 3, 1}}));
  ASSERT_EQ(m().Porownaj_lista.size(), 2u);
  const auto& row = m().Porownaj_lista[0];
  EXPECT_EQ(row.name, "Check_Injector_plus");
  EXPECT_NE(row.setting.find("(Check_Injector_plus)"), std::string::npos);
  EXPECT_TRUE((row.inFile == "Yes" && row.inController == "No") || (row.inFile == "No" && row.inController == "Yes"));
  EXPECT_EQ(m().Porownaj_lista[1].setting.rfind("Map: cell 4 (", 0), 0u);
  EXPECT_EQ(m().Porownaj_wynik.caption, "Differences: 2 (settings: 1, map cells: 1)");
  EXPECT_EQ(m().Porownaj_form.caption, "File compared with the controller");
}

}  // namespace
}  // namespace tavu
