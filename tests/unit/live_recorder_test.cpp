// The recorder: the menu item starts (with a link) and stops; rows go to a
// save that reaches the target only at the stop; every failure of the disk
// leaves the target as it was and names the file and the reason; the status
// bar shows the time since the start.
#include "core/controller/live_recorder.h"

#include <gtest/gtest.h>

#include "core/controller/live_recording.h"
#include "core/tool.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

Bytes LiveFrame(std::uint8_t rpm) {
  Bytes f = testing::Reply(0x55, 60);
  f[4] = 0x01;
  f[21] = rpm;
  f[34] = f[35] = f[48] = 0xFF;
  return f;
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class LiveRecorderTest : public ::testing::Test {
 protected:
  // As the link hands a frame over: decoded, then recorded.
  void Live(std::uint8_t rpm) {
    const Bytes frame = LiveFrame(rpm);
    tool.liveDecoder().DecodeLiveFrame(frame, "ver_2");
    recorder.Record(frame);
  }
  // A link in its greeting: enough for the menu item to start a recording.
  void LinkUp() {
    tool.session().zmien_port_COM("ttyUSB0");
    ASSERT_FALSE(tool.link().LinkState().empty());
  }
  const std::string& MenuCaption() { return tool.model().Pliki1.find("Nagrywanie1")->caption; }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  LiveRecorder& recorder = tool.recorder();
  const std::string target = "/rec/golf.csv";
};

TEST_F(LiveRecorderTest, RowsGoToASaveThatReachesTheTargetAtTheStop) {
  vp.files.files[target] = BytesOf("an older recording");
  ASSERT_TRUE(recorder.Start(target));
  EXPECT_EQ(Text(vp.files.saving[target]), RecordingHeader());
  Live(8);
  recorder.Record(testing::Reply(0x1B, 6));  // a setting's echo is no live frame
  Live(9);
  EXPECT_EQ(recorder.rows(), 2u);
  EXPECT_EQ(Text(vp.files.files[target]), "an older recording");  // untouched while recording
  recorder.Stop();
  EXPECT_FALSE(recorder.recording());
  EXPECT_TRUE(vp.files.saving.empty());
  const auto recording = ParseRecording(Text(vp.files.files[target]));
  ASSERT_TRUE(recording);
  ASSERT_EQ(recording->rows.size(), 2u);
  EXPECT_EQ(recording->rows[1].frame, LiveFrame(9));
  EXPECT_TRUE(vp.dialogs.messages.empty());
  // Nothing more is written once stopped.
  Live(10);
  EXPECT_EQ(ParseRecording(Text(vp.files.files[target]))->rows.size(), 2u);
}

TEST_F(LiveRecorderTest, TheMenuItemNeedsALinkThenStartsAndStops) {
  EXPECT_EQ(MenuCaption(), "Nagraj dane na żywo…");
  tool.recorder().Nagrywanie1Click();
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{tool.texts().Text(lang_row::kRecordNeedsLink)});
  EXPECT_FALSE(recorder.recording());

  LinkUp();
  vp.dialogs.files.push_back("/rec/golf");  // no extension: ".csv" is added
  recorder.Nagrywanie1Click();
  ASSERT_TRUE(recorder.recording());
  EXPECT_EQ(recorder.path(), target);
  EXPECT_EQ(MenuCaption(), "Zatrzymaj nagrywanie");
  EXPECT_TRUE(tool.model().Nagrywanie_status.visible);

  recorder.Nagrywanie1Click();
  EXPECT_FALSE(recorder.recording());
  EXPECT_TRUE(vp.files.files.contains(target));
  EXPECT_EQ(MenuCaption(), "Nagraj dane na żywo…");
  EXPECT_FALSE(tool.model().Nagrywanie_status.visible);

  // A cancelled dialog starts nothing.
  recorder.Nagrywanie1Click();
  EXPECT_FALSE(recorder.recording());
}

TEST_F(LiveRecorderTest, TheStatusBarShowsTheTimeSinceTheStart) {
  tool.languages().Check_jazyk("PolskiPL");
  ASSERT_TRUE(recorder.Start(target));
  EXPECT_EQ(tool.model().Nagrywanie_status.caption, "Nagrywanie");
  EXPECT_EQ(tool.model().Nagrywanie_czas, "00:00");
  vp.scheduler.advance(83'400);
  Live(8);
  EXPECT_EQ(tool.model().Nagrywanie_czas, "01:23");
  vp.scheduler.advance(3'600'000);
  Live(8);
  EXPECT_EQ(tool.model().Nagrywanie_czas, "1:01:23");
  // A language chosen while recording names the item and the panel at once.
  tool.languages().Check_jazyk("AngielskiGB");
  EXPECT_EQ(tool.model().Nagrywanie_status.caption, "Recording");
  EXPECT_EQ(MenuCaption(), "Stop recording");
  recorder.Stop();
  EXPECT_EQ(MenuCaption(), "Record live data…");
  tool.languages().Check_jazyk("Greek");
  EXPECT_EQ(MenuCaption(), "Καταγραφή ζωντανών δεδομένων…");
}

TEST_F(LiveRecorderTest, EveryFailureOfTheDiskLeavesTheTargetAsItWasAndSaysWhichFileAndWhy) {
  struct Case {
    const char* name;
    std::function<void(testing::MemoryFiles&)> fail;
    bool failsAtStart;
    std::size_t row;
  };
  const Case cases[] = {
      {"create", [](auto& f) { f.failCreate = true; }, true, lang_row::kRecordCannotCreate},
      {"header", [](auto& f) { f.failWriteAfter = 10; }, true, lang_row::kRecordCannotCreate},
      {"a row: the disk fills", [](auto& f) { f.failWriteAfter = RecordingHeader().size() + 500; }, false,
       lang_row::kRecordWriteFailed},
      {"the commit at the stop", [](auto& f) { f.failCommit = true; }, false, lang_row::kRecordWriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vp.files = {};
    vp.dialogs.messages.clear();
    vp.files.files[target] = BytesOf("an older recording");
    c.fail(vp.files);
    const bool started = recorder.Start(target);
    EXPECT_EQ(started, !c.failsAtStart);
    for (int i = 0; i < 10 && recorder.recording(); ++i) Live(8);
    recorder.Stop();
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(tool.model().Nagrywanie_status.visible);
    EXPECT_TRUE(vp.files.saving.empty());
    EXPECT_EQ(Text(vp.files.files[target]), "an older recording");
    EXPECT_EQ(vp.dialogs.messages,
              std::vector<std::string>{tool.texts().Text(c.row) + "\n" + target + "\nNo space left on device"});
  }
}

TEST_F(LiveRecorderTest, AFullDiskStopsTheRecordingAtOnce) {
  vp.files.failWriteAfter = RecordingHeader().size() + 500;
  ASSERT_TRUE(recorder.Start(target));
  int frames = 0;
  while (recorder.recording() && frames < 100) {
    Live(8);
    ++frames;
  }
  EXPECT_GE(frames, 2);  // a row is about 280 bytes
  EXPECT_EQ(recorder.rows(), static_cast<std::size_t>(frames - 1));
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
  Live(8);  // later frames change nothing
  EXPECT_EQ(vp.dialogs.messages.size(), 1u);
  EXPECT_TRUE(vp.files.files.empty());
}

}  // namespace
}  // namespace tavu
