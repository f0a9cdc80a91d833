// The replay: offered only with no link; plays the rows through the live
// decoder at their recorded spacing, pauses, moves to a row, plays again from
// the start once at the end; ends with a connect or the window, blanking the
// dashboard; sends nothing; refuses files it cannot play, with the reason.
#include "core/controller/live_replay.h"

#include <gtest/gtest.h>

#include "core/tool.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

Bytes LiveFrame(std::uint8_t rpm) {
  Bytes f = testing::Reply(0x55, 60);
  f[4] = 0x01;
  f[21] = rpm;
  f[31] = 2;
  f[34] = f[35] = f[48] = 0xFF;
  return f;
}

class LiveReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.session().FormCreate();
    // Rows 240 ms apart, then one 1 s later: 10, 11, 12, 13 hundred rpm.
    std::string text = RecordingHeader();
    const int at[] = {0, 240, 480, 1480};
    for (int i = 0; i < 4; ++i) {
      std::string row;
      AppendRecordingRow(row, tool.model(), vp.locale, {2026, 12, 11, 10, 30, 5 + at[i] / 1000, at[i] % 1000},
                         LiveFrame(static_cast<std::uint8_t>(10 + i)));
      text += row;
    }
    vp.files.files[path] = BytesOf(text);
  }
  double Rpm() const { return tool.model().RPM_Edit.value; }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  LiveReplay& replay = tool.replay();
  const std::string path = "/rec/golf.csv";
};

TEST_F(LiveReplayTest, PlaysTheRowsAtTheirRecordedSpacing) {
  vp.dialogs.files.push_back(path);
  replay.Odtwarzanie1Click();
  ASSERT_TRUE(replay.active());
  EXPECT_TRUE(replay.playing());
  const auto& m = tool.model();
  EXPECT_TRUE(m.Odtwarzanie_form.visible);
  EXPECT_EQ(m.Odtwarzanie_plik, path);
  EXPECT_EQ(Rpm(), 1000);
  EXPECT_EQ(m.Odtwarzanie_czas, "2026-12-11 10:30:05.000");
  EXPECT_EQ(m.Odtwarzanie_wiersz, "1 / 4");
  EXPECT_EQ(m.Odtwarzanie_pozycja.maximum, 3);
  EXPECT_EQ(m.Odtwarzanie_graj.caption, tool.texts().Text(lang_row::kReplayPause));

  vp.scheduler.advance(239);
  EXPECT_EQ(Rpm(), 1000);
  vp.scheduler.advance(1);
  EXPECT_EQ(Rpm(), 1100);
  vp.scheduler.advance(240);
  EXPECT_EQ(Rpm(), 1200);
  vp.scheduler.advance(999);
  EXPECT_EQ(Rpm(), 1200);
  vp.scheduler.advance(1);
  EXPECT_EQ(Rpm(), 1300);
  EXPECT_EQ(m.Odtwarzanie_pozycja.value, 3);
  EXPECT_EQ(m.Odtwarzanie_czas, "2026-12-11 10:30:06.480");
  // At its end it stops, and play starts it again from the first row.
  EXPECT_FALSE(replay.playing());
  EXPECT_EQ(m.Odtwarzanie_graj.caption, tool.texts().Text(lang_row::kReplayPlay));
  replay.Odtwarzanie_grajClick();
  EXPECT_TRUE(replay.playing());
  EXPECT_EQ(Rpm(), 1000);
  EXPECT_TRUE(port.writes.empty());
  EXPECT_TRUE(vp.dialogs.messages.empty());
}

TEST_F(LiveReplayTest, PauseHoldsTheRowAndThePositionMovesToAnother) {
  ASSERT_TRUE(replay.Open(path));
  replay.Odtwarzanie_grajClick();
  EXPECT_FALSE(replay.playing());
  vp.scheduler.advance(5000);
  EXPECT_EQ(Rpm(), 1000);

  tool.model().Odtwarzanie_pozycja.value = 2;
  replay.Odtwarzanie_pozycjaChange();
  EXPECT_EQ(Rpm(), 1200);
  EXPECT_EQ(tool.model().Odtwarzanie_wiersz, "3 / 4");
  vp.scheduler.advance(5000);
  EXPECT_EQ(Rpm(), 1200);  // still paused

  replay.Odtwarzanie_grajClick();
  vp.scheduler.advance(999);
  EXPECT_EQ(Rpm(), 1200);
  vp.scheduler.advance(1);
  EXPECT_EQ(Rpm(), 1300);

  // A position past the end shows the last row.
  tool.model().Odtwarzanie_pozycja.value = 99;
  replay.Odtwarzanie_pozycjaChange();
  EXPECT_EQ(replay.position(), 3u);
}

TEST_F(LiveReplayTest, TheEndBlanksTheDashboardAndBringsBackTheErrorsShownBefore) {
  tool.model().Actual_errors_Memo.lines = {"1 - an error of the last connection"};
  Bytes withErrors = LiveFrame(10);
  withErrors[34] = 0xEF;
  std::string text = RecordingHeader();
  tool.liveDecoder().DecodeLiveFrame(withErrors, "");
  AppendRecordingRow(text, tool.model(), vp.locale, {2026, 12, 11, 10, 30, 5}, withErrors);
  tool.model().Actual_errors_Memo.lines = {"1 - an error of the last connection"};
  tool.model().Error_Led.visible = false;
  vp.files.files["/rec/errors.csv"] = BytesOf(text);

  ASSERT_TRUE(replay.Open("/rec/errors.csv"));
  EXPECT_EQ(tool.model().Actual_errors_Memo.lines.size(), 1u);
  EXPECT_EQ(tool.model().Actual_errors_Memo.lines[0], "1 - Cisnienie gazu za niskie");
  EXPECT_TRUE(tool.model().Error_Led.visible);

  replay.Odtwarzanie_zamknijClick();
  const auto& m = tool.model();
  EXPECT_FALSE(replay.active());
  EXPECT_FALSE(m.Odtwarzanie_form.visible);
  EXPECT_EQ(m.RPM_Edit.value, 0);
  EXPECT_EQ(m.BATERY_vpp.value, 0.7);
  EXPECT_FALSE(m.Zaplon_panel.enabled);
  EXPECT_FALSE(m.rezerwa_led_gora.on);
  for (const auto& led : m.Gaz_led_g) EXPECT_FALSE(led.on);
  EXPECT_EQ(m.Actual_errors_Memo.lines, std::vector<std::string>{"1 - an error of the last connection"});
  EXPECT_FALSE(m.Error_Led.visible);
  // The timer is stopped with it.
  vp.scheduler.advance(5000);
  EXPECT_EQ(m.RPM_Edit.value, 0);
}

TEST_F(LiveReplayTest, WithALinkUpItIsRefusedAndAConnectEndsIt) {
  ASSERT_TRUE(replay.Open(path));
  // Choosing a port connects: the replay ends first.
  tool.session().zmien_port_COM("ttyUSB0");
  EXPECT_FALSE(replay.active());
  EXPECT_FALSE(tool.link().LinkState().empty());
  EXPECT_FALSE(port.writes.empty());  // the greeting, and only after the replay ended

  vp.dialogs.files.push_back(path);
  replay.Odtwarzanie1Click();
  EXPECT_FALSE(replay.active());
  EXPECT_EQ(vp.dialogs.files.size(), 1u);  // not even asked for a file
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{tool.texts().Text(lang_row::kReplayNeedsNoLink)});
}

TEST_F(LiveReplayTest, FilesItCannotPlayAreRefusedWithTheReason) {
  vp.files.files["/rec/notes.csv"] = BytesOf("time;rpm\r\n");
  vp.files.files["/rec/cut.csv"] = BytesOf(RecordingHeader() + "2026-12-11 10:30:05.000,8");
  const std::string& notRecording = tool.texts().Text(lang_row::kReplayNotRecording);
  const std::pair<std::string, std::string> cases[] = {
      {"/rec/missing.csv", tool.texts().Text(lang_row::kReplayCannotRead) + "\n/rec/missing.csv\nNo such file or directory"},
      {"/rec/notes.csv", notRecording + "\n/rec/notes.csv"},
      {"/rec/cut.csv", notRecording + "\n/rec/cut.csv"},
  };
  for (const auto& [file, message] : cases) {
    vp.dialogs.messages.clear();
    EXPECT_FALSE(replay.Open(file)) << file;
    EXPECT_FALSE(replay.active());
    EXPECT_FALSE(tool.model().Odtwarzanie_form.visible);
    EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{message});
  }
}

TEST_F(LiveReplayTest, RowsWithADamagedFrameAreSkippedAndTheUserIsTold) {
  std::string text(vp.files.files[path].begin(), vp.files.files[path].end());
  const auto second = text.find("AA 00 3C", text.find("AA 00 3C") + 1);
  text[second + 1] = 'X';
  vp.files.files[path] = BytesOf(text);
  ASSERT_TRUE(replay.Open(path));
  EXPECT_EQ(replay.recording().rows.size(), 3u);
  EXPECT_EQ(vp.dialogs.messages,
            std::vector<std::string>{tool.texts().Text(lang_row::kReplaySkippedRows) + " 1\n" + path});
  vp.scheduler.advance(480);  // the damaged row's place: the next comes after its own spacing
  EXPECT_EQ(Rpm(), 1200);
}

TEST_F(LiveReplayTest, TheWindowSpeaksTheChosenLanguage) {
  ASSERT_TRUE(replay.Open(path));
  tool.languages().Check_jazyk("NiemieckiDE");
  const auto& m = tool.model();
  EXPECT_EQ(m.Odtwarzanie_form.caption, "Wiedergabe der Aufzeichnung");
  EXPECT_EQ(m.Odtwarzanie_graj.caption, "Pause");
  EXPECT_EQ(m.Odtwarzanie_pozycja_label.caption, "Position");
  EXPECT_EQ(m.Odtwarzanie_czas_label.caption, "Zeit");
  EXPECT_EQ(m.Odtwarzanie_zamknij.caption, "Schließen");
  EXPECT_EQ(m.Odtwarzanie_plik_label.caption, "Datei");
  EXPECT_EQ(m.Pliki1.find("Odtwarzanie1")->caption, "Aufzeichnung abspielen…");
  replay.Pause();
  EXPECT_EQ(m.Odtwarzanie_graj.caption, "Abspielen");
  tool.languages().Check_jazyk("Russian");
  EXPECT_EQ(m.Odtwarzanie_graj.caption, "Воспроизвести");
}

}  // namespace
}  // namespace tavu
