// The replay: offered only with no link; plays the rows through the live
// decoder at their recorded spacing, pauses, moves to a row, plays again from
// the start once at the end; ends with a connect or the window, blanking the
// dashboard; sends nothing; refuses files it cannot play, with the reason.
#include "core/controller/live_replay.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/controller/recording_problems.h"
#include "core/tool.h"
#include "dashboard_values.h"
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
    std::string text = RecordingStart({});
    const int at[] = {0, 240, 480, 1480};
    for (int i = 0; i < 4; ++i) {
      std::string row;
      const Bytes frame = LiveFrame(static_cast<std::uint8_t>(10 + i));
      AppendRecordingRow(row, *DecodeLiveValues(frame), {2026, 12, 11, 10, 30, 5 + at[i] / 1000, at[i] % 1000}, frame);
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

// What a replay may change: the dashboard, the corrections, the cylinders,
// the errors, the oscilloscope, the learned tables and curves.
struct LiveState {
  std::vector<std::string> dashboard;
  std::vector<double> corrections;
  int cylinders;
  std::vector<bool> cylinderLamps;
  double lambdaScale;
  std::vector<std::string> errors;
  bool errorStrip;
  std::deque<std::array<double, 2>> scope;
  std::vector<std::vector<window::ChartPoint>> curves;
  LearnedTables tables;
  friend bool operator==(const LiveState& a, const LiveState& b) {
    return a.dashboard == b.dashboard && a.corrections == b.corrections && a.cylinders == b.cylinders &&
           a.cylinderLamps == b.cylinderLamps && a.lambdaScale == b.lambdaScale && a.errors == b.errors &&
           a.errorStrip == b.errorStrip && a.scope == b.scope && a.curves == b.curves &&
           a.tables.LearnedPetrolTable == b.tables.LearnedPetrolTable &&
           a.tables.LearnedGasTable == b.tables.LearnedGasTable &&
           a.tables.LastSweepIndex == b.tables.LastSweepIndex && a.tables.CurveReadyWord == b.tables.CurveReadyWord;
  }
};

LiveState StateOf(Tool& tool, const platform::Locale& locale) {
  const auto& m = tool.model();
  LiveState s{testing::DashboardValues(m, locale), {}, m.Sel_cyl.index, {}, m.lambda_1.maximum, m.Actual_errors_Memo.lines,
              m.Error_Led.visible, m.Oscyloskop.samples, {}, tool.learnedTables()};
  for (const auto& k : m.Kor) s.corrections.push_back(k.value);
  for (const auto& lamp : m.Cyl_led) s.cylinderLamps.push_back(lamp.enabled);
  for (const auto* chart : {&m.Chart1, &m.Chart2})
    for (const auto& series : chart->series) s.curves.push_back(series.points);
  return s;
}

TEST_F(LiveReplayTest, TheEndPutsBackEverythingTheReplayChangedAndTheRecordedSettingsShowMeanwhile) {
  // The window as the last connection left it: a frame with an error, a
  // learned table partly filled, corrections, four cylinders, the oscilloscope on.
  tool.model().RPM_LAMBDA1.checked = true;
  Bytes before = LiveFrame(25);
  before[34] = 0xEF;
  tool.liveDecoder().DecodeLiveFrame(before, "ver_2");
  tool.learnedTables().LearnedPetrolTable.fill(0x21);
  tool.learnedTables().CurveReadyWord = "";
  tool.model().Kor[0].value = 7;
  tool.model().Sel_cyl.index = 1;
  const LiveState expected = StateOf(tool, vp.locale);

  // A recording of another car: six cylinders, other corrections, frames that
  // widen the lambda scale, fill the learned tables and draw the curves.
  RecordingInfo info;
  info.variant = "ver_2";
  info.cylinders = 6;
  info.corrections = std::array<int, 8>{-5, 3, 0, 0, 0, 0, 0, 0};
  std::string text = RecordingStart(info);
  for (int i = 0; i < 20; ++i) {
    Bytes f = LiveFrame(static_cast<std::uint8_t>(10 + i));
    f[22] = 250;                                        // lambda 1 past the narrow scale
    f[36] = static_cast<std::uint8_t>(120 + i);         // the learned tables' window
    f[37] = f[38] = f[39] = f[40] = f[41] = f[42] = 40;
    f[47] = 3;
    AppendRecordingRow(text, *DecodeLiveValues(f), {2026, 12, 11, 10, 31, i}, f);
  }
  vp.files.files["/rec/other.csv"] = BytesOf(text);
  ASSERT_TRUE(replay.Open("/rec/other.csv"));
  vp.scheduler.advance(30'000);
  const auto& m = tool.model();
  EXPECT_EQ(m.Kor[0].value, -5);
  EXPECT_EQ(m.Kor[1].value, 3);
  EXPECT_EQ(m.Sel_cyl.index, 3);  // "6 cyl."
  EXPECT_FALSE(m.Cyl_led[6].enabled);
  EXPECT_TRUE(m.Cyl_led[5].enabled);
  EXPECT_NE(StateOf(tool, vp.locale).tables.LearnedPetrolTable, expected.tables.LearnedPetrolTable);
  EXPECT_EQ(m.lambda_1.maximum, 5.0);
  EXPECT_TRUE(m.Odtwarzanie_status.visible);

  replay.Odtwarzanie_zamknijClick();
  EXPECT_FALSE(replay.active());
  EXPECT_FALSE(m.Odtwarzanie_form.visible);
  EXPECT_FALSE(m.Odtwarzanie_status.visible);
  EXPECT_TRUE(StateOf(tool, vp.locale) == expected);
  // The timer is stopped with it.
  vp.scheduler.advance(5000);
  EXPECT_TRUE(StateOf(tool, vp.locale) == expected);
}

TEST_F(LiveReplayTest, PlaysTwoFourAndEightTimesAsFastAndJumpsToAMoment) {
  ASSERT_TRUE(replay.Open(path));  // rows at 0, 240, 480 and 1480 ms
  for (const auto& [index, speed] : {std::pair{0, 1}, {1, 2}, {2, 4}, {3, 8}}) {
    SCOPED_TRACE(speed);
    replay.Seek(0);
    tool.model().Odtwarzanie_predkosc.index = index;
    replay.Odtwarzanie_predkoscChange();
    replay.Play();
    const auto start = vp.scheduler.nowMs();
    ASSERT_TRUE(vp.scheduler.advanceUntil([&] { return replay.position() == 3; }, 5000));
    EXPECT_EQ(vp.scheduler.nowMs() - start, 1480 / speed);
    EXPECT_EQ(replay.speed(), speed);
  }
  // A moment typed as a time of day: the row recorded at or before it.
  replay.Pause();
  const std::pair<const char*, std::size_t> jumps[] = {
      {"10:30:05.300", 1}, {"10:30:06", 2}, {"10:30:05.480", 2}, {"11:00:00", 3}, {"10:30:04", 0},
      {"10:30:05.2", 0} /* not a time: stays */, {"25:00:00", 0},
  };
  for (const auto& [text, row] : jumps) {
    tool.model().Odtwarzanie_skok.text = text;
    replay.Odtwarzanie_skoczClick();
    EXPECT_EQ(replay.position(), row) << text;
  }
  // And as a moment of the recording's clock, as a viewer hands it over.
  replay.SeekTime(replay.recording().rows[0].ms + 500);
  EXPECT_EQ(replay.position(), 2u);
  EXPECT_EQ(Rpm(), 1200);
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
  vp.files.files["/rec/cut.csv"] = BytesOf(RecordingStart({}) + "2026-12-11 10:30:05.000,8");
  const std::string& notRecording = tool.texts().Text(lang_row::kReplayNotRecording);
  const std::pair<std::string, std::string> cases[] = {
      {"/rec/missing.csv", tool.texts().Text(lang_row::kReplayCannotRead) + "\n/rec/missing.csv\nNo such file or directory"},
      {"/rec/notes.csv", notRecording + "\n/rec/notes.csv\n" + tool.texts().Text(lang_row::kRecordingSemicolons)},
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
