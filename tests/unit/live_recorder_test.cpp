// The recorder: the menu item starts (with a link) and stops; rows reach the
// named file as they come and the disk within a second; a failure of the disk
// keeps every row written before it and says where, how many and why; the
// status bar shows the time since the start.
#include "core/controller/live_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>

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
    recorder.Record(frame, *tool.liveDecoder().DecodeLiveFrame(frame, "ver_2"));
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
  const std::string temporary = "/rec/golf.csv.tmp";
};

TEST_F(LiveRecorderTest, RowsReachTheNamedFileAsTheyComeAndTheDiskWithinASecond) {
  vp.files.files[target] = BytesOf("an older recording");
  ASSERT_TRUE(recorder.Start(target));
  EXPECT_EQ(Text(vp.files.files[target]), RecordingStart(recorder.Info()));
  EXPECT_FALSE(vp.files.files.contains(temporary));
  vp.scheduler.advance(1000);
  const int flushed = vp.files.flushes;
  EXPECT_GE(flushed, 1);  // the first records are on the disk
  Live(8);
  recorder.Record(testing::Reply(0x1B, 6), tool.liveDecoder().values());  // a setting's echo is no live frame
  Live(9);
  EXPECT_EQ(recorder.rows(), 2u);
  // Both rows are in the file at once, and pushed to the disk a second after the first.
  auto recording = ParseRecording(Text(vp.files.files[target]));
  ASSERT_TRUE(recording);
  ASSERT_EQ(recording->rows.size(), 2u);
  EXPECT_EQ(recording->rows[1].frame, LiveFrame(9));
  vp.scheduler.advance(999);
  EXPECT_EQ(vp.files.flushes, flushed);
  vp.scheduler.advance(1);
  EXPECT_EQ(vp.files.flushes, flushed + 1);
  vp.scheduler.advance(5000);  // nothing new: nothing to push
  EXPECT_EQ(vp.files.flushes, flushed + 1);
  recorder.Stop();
  EXPECT_FALSE(recorder.recording());
  EXPECT_TRUE(vp.dialogs.messages.empty());
  // Nothing more is written once stopped.
  Live(10);
  EXPECT_EQ(ParseRecording(Text(vp.files.files[target]))->rows.size(), 2u);
}

TEST_F(LiveRecorderTest, TheFileNamesTheToolTheControllerAndItsSettings) {
  tool.link().FirmwareVersion = "5.9.11";
  tool.link().ControllerVariant = "ver_2";
  tool.model().Sel_cyl.index = 3;  // "6 cyl."
  tool.model().Kor[0].value = 5;
  tool.model().Kor[7].value = -12;
  ASSERT_TRUE(recorder.Start(target));
  Live(8);
  recorder.Stop();
  const auto recording = ParseRecording(Text(vp.files.files[target]));
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->info.tool, std::string("TAVU ") + TAVU_VERSION);
  EXPECT_EQ(recording->info.firmware, "5.9.11");
  EXPECT_EQ(recording->info.variant, "ver_2");
  EXPECT_EQ(recording->info.cylinders, 6);
  EXPECT_EQ(recording->info.corrections, (std::array<int, 8>{5, 0, 0, 0, 0, 0, 0, -12}));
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

TEST_F(LiveRecorderTest, AFailureOfTheDiskKeepsEveryRowWrittenAndSaysWhereHowManyAndWhy) {
  const std::size_t start = RecordingStart(recorder.Info()).size();
  struct Case {
    const char* name;
    std::function<void(testing::MemoryFiles&)> fail;
    std::size_t rowsKept;  // SIZE_MAX: the recording does not start
  };
  const Case cases[] = {
      {"create", [](auto& f) { f.failCreate = true; }, SIZE_MAX},
      {"the first records", [](auto& f) { f.failWriteAfter = 10; }, SIZE_MAX},
      {"a row: the disk fills", [&](auto& f) { f.failWriteAfter = start + 700; }, 2},  // a row is about 280 bytes
      {"the push to the disk", [](auto& f) { f.failFlush = true; }, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vp.files = {};
    vp.dialogs.messages.clear();
    c.fail(vp.files);
    const bool started = recorder.Start(target);
    EXPECT_EQ(started, c.rowsKept != SIZE_MAX);
    for (int i = 0; i < 10 && recorder.recording(); ++i) {
      Live(static_cast<std::uint8_t>(10 + i));
      vp.scheduler.advance(240);
    }
    // The failure stopped the recording; later frames change nothing.
    EXPECT_FALSE(recorder.recording());
    Live(8);
    recorder.Stop();
    EXPECT_FALSE(tool.model().Nagrywanie_status.visible);
    EXPECT_FALSE(vp.files.files.contains(temporary));
    if (c.rowsKept == SIZE_MAX) {
      EXPECT_FALSE(vp.files.files.contains(target));
      EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{tool.texts().Text(lang_row::kRecordCannotCreate) +
                                                              "\n" + target + "\nNo space left on device"});
      continue;
    }
    EXPECT_EQ(vp.dialogs.messages,
              std::vector<std::string>{tool.texts().Text(lang_row::kRecordWriteFailed) + "\n" + target + "\n" +
                                       tool.texts().Text(lang_row::kRecordRowsKept) + " " +
                                       std::to_string(c.rowsKept) + "\nNo space left on device"});
    const auto recording = ParseRecording(Text(vp.files.files[target]));
    ASSERT_TRUE(recording);
    ASSERT_EQ(recording->rows.size(), c.rowsKept);
    EXPECT_EQ(recording->skipped, 0u);
    EXPECT_EQ(recording->rows.back().frame, LiveFrame(static_cast<std::uint8_t>(10 + c.rowsKept - 1)));
  }
}

}  // namespace
}  // namespace tavu
