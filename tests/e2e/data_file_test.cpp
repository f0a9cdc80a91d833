// "Zapis", "Odczyt" and "Reset" of the file menu against the simulated controller.
#include <gtest/gtest.h>

#include "core/files/data_file.h"
#include "sim/settings_block.h"
#include "sim_session.h"

namespace tavu {
namespace {

constexpr const char* kPath = "/data/auto";
constexpr const char* kSaved = "/data/auto.tvu";

// SimSession supplies Connect, Settle and FramesWith. This fixture adds a builder for files with a
// changed working pressure.
class DataFileTest : public testing::SimSession {
 protected:
  // A file as the tool writes it from the controller's block with one setting changed.
  Bytes FileWithWorkPressure(std::uint8_t value, const std::string& version) {
    Bytes image = controller->settings();
    image[sim::block::kWorkPressure] = value;
    // 42 fills the same slot that a save fills from the clock's second (37 in the save test
    // below).
    return EncodeDataFile(image, version, 42);
  }
};

TEST_F(DataFileTest, SaveWritesTheImageTheControllerSent) {
  Connect();
  // The clock's second is fixed so that the expected file can be rebuilt with the same stamp.
  vp.clock.when.second = 37;
  vp.dialogs.files.push_back(std::string(kPath));
  tool->dataFile().Zapis1Click();
  EXPECT_FALSE(tool->model().inputEnabled);
  EXPECT_TRUE(tool->link().SlowTick());
  Settle();
  ASSERT_TRUE(vp.files.files.count(kSaved));
  EXPECT_EQ(vp.files.files[kSaved], EncodeDataFile(tool->link().SettingsImage, "5.09.11", 37));
  // One file only, and no save left open: nothing extra is left beside the saved file.
  EXPECT_EQ(vp.files.files.size(), 1u);
  EXPECT_TRUE(vp.files.saving.empty());
  EXPECT_FALSE(tool->link().SlowTick());
  EXPECT_TRUE(vp.dialogs.messages.empty());
}

TEST_F(DataFileTest, ASaveRightAfterConnectWaitsForTheStamp) {
  // The connect stamp still waits in the queue: the read goes out after it, so
  // the stamp is kept and the save's marker is never sent as a command.
  const auto expectStampKept = [&] {
    // Exactly one 0x4D frame and no 'Z' frame: the stamp went out once, and the marker was not
    // mistaken for a command.
    Settle();
    EXPECT_EQ(FramesWith(0x4D).size(), 1u);
    EXPECT_TRUE(FramesWith('Z').empty());
    EXPECT_TRUE(vp.dialogs.messages.empty());
  };
  // With false as the third argument, Connect returns while the link's next queue still holds
  // work, as the assertion below checks.
  Connect("5.9.11", sim::EngineFault::None, false);
  ASSERT_FALSE(tool->link().Queue().next.empty());
  vp.dialogs.files.push_back(std::string(kSaved));
  tool->dataFile().Zapis1Click();
  expectStampKept();
  // This save gets stamp 0, since the clock was not set here.
  EXPECT_EQ(vp.files.files[kSaved], EncodeDataFile(tool->link().SettingsImage, "5.09.11", 0));

  // The same ordering rule, now for a load instead of a save.
  Connect("5.9.11", sim::EngineFault::None, false);
  ASSERT_FALSE(tool->link().Queue().next.empty());
  vp.files.files[kSaved] = FileWithWorkPressure(150, "5.09.11");
  vp.dialogs.files.push_back(std::string(kSaved));
  tool->dataFile().Odczyt1Click();
  expectStampKept();
  // The 150 written into the file reached the controller's block.
  EXPECT_EQ(controller->settings()[sim::block::kWorkPressure], 150);
}

TEST_F(DataFileTest, SaveCancelledSendsNothing) {
  Connect();
  const auto frames = controller->framesSeen().size();
  // No path is queued in the dialog, so the choice is cancelled.
  tool->dataFile().Zapis1Click();
  vp.scheduler.advance(2000);
  EXPECT_TRUE(tool->model().inputEnabled);
  // One 0x66 frame (the connect's) and a growing frame count: only polls went out.
  EXPECT_TRUE(FramesWith(0x66).size() == 1u && controller->framesSeen().size() > frames);  // polls only
  EXPECT_TRUE(vp.files.files.empty());
}

TEST_F(DataFileTest, AFailedSaveLeavesTheOldFileWhole) {
  struct Case {
    const char* name;
    void (*fail)(testing::MemoryFiles&);
  };
  // Three ways a save can fail: the write stops after 100, the commit fails, or the file cannot be
  // created.
  const Case cases[] = {
      {"disk full half-way", [](testing::MemoryFiles& f) { f.failWriteAfter = 100; }},
      {"commit fails", [](testing::MemoryFiles& f) { f.failCommit = true; }},
      {"cannot create", [](testing::MemoryFiles& f) { f.failCreate = true; }},
  };
  Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that one case's failure flag does not carry into the next.
    vp.files = {};
    const Bytes old = BytesOf("an older save");
    // The older save must survive each failure byte for byte.
    vp.files.files[kSaved] = old;
    c.fail(vp.files);
    vp.dialogs.messages.clear();
    vp.dialogs.files.push_back(std::string(kSaved));
    tool->dataFile().Zapis1Click();
    Settle();
    EXPECT_EQ(vp.files.files[kSaved], old);
    EXPECT_EQ(vp.files.files.size(), 1u);
    ASSERT_EQ(vp.dialogs.messages.size(), 1u);
    // The message names both the path and the file layer's failure text.
    EXPECT_NE(vp.dialogs.messages[0].find(kSaved), std::string::npos);
    EXPECT_NE(vp.dialogs.messages[0].find(vp.files.failure), std::string::npos);
    EXPECT_TRUE(tool->model().inputEnabled);
  }
}

TEST_F(DataFileTest, LoadUploadsTheWholeBlockOfEachGeneration) {
  struct Case {
    const char* firmware;
    const char* version;
    std::size_t upload;
  };
  // Each generation's block has its own length: 554 for 5.09.11 and 540 for 3.07.07.
  for (const auto& c : {Case{"5.9.11", "5.09.11", 554}, Case{"3.7.7", "3.07.07", 540}}) {
    SCOPED_TRACE(c.firmware);
    Connect(c.firmware);
    vp.files.files[kSaved] = FileWithWorkPressure(150, c.version);
    vp.dialogs.files.push_back(std::string(kSaved));
    tool->dataFile().Odczyt1Click();
    EXPECT_FALSE(tool->model().inputEnabled);
    Settle();
    const auto uploads = FramesWith(0x1A);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].size(), 1 + 1 + c.upload + 1);  // start byte, code, block, checksum
    EXPECT_EQ(controller->settings()[sim::block::kWorkPressure], 150);
    // The raw 150 is shown divided by 100.
    EXPECT_DOUBLE_EQ(tool->model().P_pracy_changer.value, 1.5);  // read back and shown
    EXPECT_TRUE(vp.dialogs.messages.empty());
  }
}

TEST_F(DataFileTest, RefusedFilesSendNothing) {
  Connect();
  const Bytes good = FileWithWorkPressure(150, "5.09.11");
  // The upload needs image byte 574, decoded byte 570: file offset 26 + 2 x 570.
  const std::size_t needed = 26 + 2 * 570 + 1;
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"older generation", FileWithWorkPressure(150, "3.07.07")},
      {"not a data file", BytesOf("hello")},
      {"ends inside the keys", Bytes(good.begin(), good.begin() + 24)},
      {"ends before image byte 574", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(needed - 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vp.dialogs.messages.clear();
    vp.files.files[kSaved] = c.file;
    vp.dialogs.files.push_back(std::string(kSaved));
    tool->dataFile().Odczyt1Click();
    // Each refused file gives the same data-file-error text, and input is released at once.
    EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{tool->texts().Text(lang_row::kDataFileError)});
    EXPECT_TRUE(tool->model().inputEnabled);
    // Three seconds pass with no 0x1A frame: a refused file uploads nothing.
    vp.scheduler.advance(3000);
    EXPECT_TRUE(FramesWith(0x1A).empty());
  }
  // Just long enough is taken.
  vp.files.files[kSaved] = Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(needed));
  vp.dialogs.files.push_back(std::string(kSaved));
  tool->dataFile().Odczyt1Click();
  Settle();
  EXPECT_EQ(FramesWith(0x1A).size(), 1u);
}

TEST_F(DataFileTest, ALoadThatCannotBeReadSaysWhy) {
  Connect();
  // A path with no file behind it makes the read fail. The message must name that path.
  vp.dialogs.files.push_back(std::string("/nowhere.tvu"));
  tool->dataFile().Odczyt1Click();
  ASSERT_EQ(vp.dialogs.messages.size(), 1u);
  EXPECT_NE(vp.dialogs.messages[0].find("/nowhere.tvu"), std::string::npos);
  EXPECT_TRUE(tool->model().inputEnabled);
}

TEST_F(DataFileTest, ResetAsksFirst) {
  Connect();
  controller->settings()[sim::block::kWorkPressure] = 150;
  tool->dataFile().Reset1Click();  // answered No
  ASSERT_EQ(vp.dialogs.questions.size(), 1u);
  EXPECT_EQ(vp.dialogs.questions[0], "Reset przywróci ustawienia fabryczne");
  // Answered No, the reset sends no 0x26 frame within three seconds.
  vp.scheduler.advance(3000);
  EXPECT_TRUE(FramesWith(0x26).empty());

  // Lit before the reset, so the check below proves that the reset hides it.
  tool->model().Error_Led.visible = true;
  vp.dialogs.answers.push_back(true);
  tool->dataFile().Reset1Click();
  EXPECT_FALSE(tool->model().Error_Led.visible);
  EXPECT_FALSE(tool->model().inputEnabled);
  Settle();
  EXPECT_EQ(FramesWith(0x26).size(), 1u);
  // 1.2 is the raw 120 shown divided by 100.
  EXPECT_DOUBLE_EQ(tool->model().P_pracy_changer.value, 1.2);  // the factory value, shown
  EXPECT_FALSE(tool->link().SlowTick());
}

TEST_F(DataFileTest, AShortUploadIsAnsweredAndTheLinkGoesOn) {
  Connect();
  // The upload code followed by ten bytes, 200 to 209.
  Bytes upload{0x1A};
  for (std::uint8_t i = 0; i < 10; ++i) upload.push_back(static_cast<std::uint8_t>(200 + i));
  tool->link().CommandAttempts = 5;
  // Queued together with {0x66, 0x00}, so the block is read back after the upload.
  tool->link().QueueCommand(upload, {0x66, 0x00});
  Settle();
  EXPECT_TRUE(tool->model().Polacz_switch.on);
  EXPECT_TRUE(vp.dialogs.messages.empty());
  // The ten bytes land at block offsets 21 to 30: 200 at 21, 209 at 30. The tool's copy shows 209
  // too, so the block was read back.
  EXPECT_EQ(controller->settings()[21], 200);
  EXPECT_EQ(controller->settings()[30], 209);
  EXPECT_EQ(tool->link().SettingsImage[30], 209);
}

}  // namespace
}  // namespace tavu
