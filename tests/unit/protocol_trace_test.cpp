// The protocol trace's ring and the names it gives to frames.
#include "core/link/protocol_trace.h"

#include <gtest/gtest.h>

#include "core/controller/setting_controls.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

TEST(ProtocolTrace, TheRingKeepsTheLastTenThousandFramesInOrder) {
  testing::VirtualScheduler scheduler;
  ProtocolTrace trace(scheduler, ControlOfCommand);
  constexpr std::size_t kFrames = ProtocolTrace::kCapacity + 5;
  for (std::size_t i = 0; i < kFrames; ++i) {
    trace.OnFrame(i % 2 ? FrameDirection::In : FrameDirection::Out,
                  Bytes{0xAA, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)});
    scheduler.advance(1);
  }
  ASSERT_EQ(trace.size(), ProtocolTrace::kCapacity);
  EXPECT_EQ(trace.total(), kFrames);
  for (std::size_t k : {std::size_t{0}, std::size_t{1}, ProtocolTrace::kCapacity - 1}) {
    const std::size_t i = k + 5;  // the five oldest went
    const auto& f = trace.at(k);
    EXPECT_EQ(f.bytes, (Bytes{0xAA, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)})) << k;
    EXPECT_EQ(f.timeMs, static_cast<std::int64_t>(i));
    EXPECT_EQ(f.direction, i % 2 ? FrameDirection::In : FrameDirection::Out);
  }
  trace.clear();
  EXPECT_EQ(trace.size(), 0u);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x55, 0x01, 0x00});
  EXPECT_EQ(trace.at(0).bytes, (Bytes{0xAA, 0x55, 0x01, 0x00}));
}

TEST(ProtocolTrace, NamesRequestsByCommandAndRepliesByTheRequestTheyAnswer) {
  LanguageTable texts;
  struct Case {
    Bytes frame;
    std::string name;
  };
  const std::vector<Case> cases{
      {{0xAA, 0x66, 0x01, 0x11}, texts.Text(lang_row::kTraceGreeting)},
      {{0xAA, 0x66, 0x00, 0x10}, texts.Text(lang_row::kTraceReadSettings)},
      {{0xAA, 0x55, 0x01, 0x00}, texts.Text(lang_row::kTracePoll)},
      {{0xAA, 0x0B, 0x64, 0x64}, texts.Text(lang_row::kTraceMapWrite)},
      {{0xAA, 0x4E, 0x00, 0xF8}, texts.Text(lang_row::kTraceServiceRead)},
      {{0xAA, 0x4D, 0x01, 0x02}, texts.Text(lang_row::kTraceServiceWrite)},
      {{0xAA, 0x26, 0xD0}, texts.Text(lang_row::kTraceFactoryReset)},
      {{0xAA, 0x1B, 0x05, 0xC6}, "Sel_cyl"},
      {{0xAA, 0x22, 0x00, 0x10, 0xDC}, "T_przel_to_LPG"},
      {{0xAA, 0x1A, 0x00}, "Odczyt1"},
      {{0xAA, 0x25, 0xCF}, "Button_start"},
      {{0xAA, 0x99, 0x43}, "0x99"},
      {{0x1B, 0x05}, "Sel_cyl"},  // a bare command
      // Every setting control names its commands, those of the switch tab's
      // petrol return among them; a row of controls by its stem, controls that
      // share a command together.
      {{0xAA, 0x37, 0x05, 0x00}, "Min_Temp_Petrol_changer"},
      {{0xAA, 0x36, 0x0A, 0x00}, "RPM_Min_To_Petrol"},
      {{0xAA, 0x44, 0x80, 0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "Kor"},
      {{0xAA, 0x0D, 0x20, 0x40, 0x60, 0x80, 0x00, 0x00}, "Rodz_czuj_LPG/Ch_U_LPG"},
      {{0xAA, 0x23, 0x00, 0x00}, "Full_group_CheckBox/T_CYL_seqence"},
      {{0xAA, 0x30, 0x01, 0x00}, "Sel_Typ_wtrysku"},
      {{0xAA, 0x31, 0x01, 0x00}, "Ch_U_LPG_changer"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.name.empty());
    EXPECT_EQ(CommandName(c.frame, texts, ControlOfCommand), c.name) << HexBytes(c.frame);
  }

  testing::VirtualScheduler scheduler;
  ProtocolTrace trace(scheduler, ControlOfCommand);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x66, 0x01, 0x11});
  trace.OnFrame(FrameDirection::In, {0xAA, 0x03, 0x0A, 0x66, 0x05, 0x09, 0x0B});  // echoes the greeting
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x1B, 0x05, 0xC6});
  trace.OnFrame(FrameDirection::In, {0xAA, 0x00, 0x05, 0x55, 0x00});  // answers another request
  trace.OnFrame(FrameDirection::In, {0xAA, 0x00});                    // too short to echo
  EXPECT_EQ(trace.Name(1, texts), texts.Text(lang_row::kTraceGreeting));
  EXPECT_EQ(trace.Name(3, texts), texts.Text(lang_row::kTracePoll));
  EXPECT_EQ(trace.Name(4, texts), "\u2026");
  EXPECT_EQ(TraceLine(trace, 2, texts), "00:00:00.000\t\u2192\tSel_cyl\t4\tAA 1B 05 C6");
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

TEST(ProtocolTrace, SavesTheFilteredLinesWholeOrNotAtAll) {
  testing::VirtualScheduler scheduler;
  testing::ScriptedDialogs dialogs;
  testing::MemoryFiles files;
  LanguageTable texts;
  ProtocolTrace trace(scheduler, ControlOfCommand);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x55, 0x01, 0x00});
  scheduler.advance(3723456);  // 1 h 2 min 3.456 s
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x1B, 0x05, 0xCA});

  dialogs.files.push_back("/tmp/trace");
  SaveTrace(trace, texts, "sel_CYL", dialogs, files);
  ASSERT_TRUE(files.files.contains("/tmp/trace.txt"));
  const Bytes& saved = files.files["/tmp/trace.txt"];
  EXPECT_EQ(std::string(saved.begin(), saved.end()), "01:02:03.456\t\u2192\tSel_cyl\t4\tAA 1B 05 CA\n");
  EXPECT_TRUE(dialogs.messages.empty());

  // A full disk leaves the earlier file as it was and says why.
  files.failWriteAfter = 10;
  dialogs.files.push_back("/tmp/trace.txt");
  SaveTrace(trace, texts, "", dialogs, files);
  EXPECT_EQ(files.files["/tmp/trace.txt"], saved);
  EXPECT_EQ(files.files.size(), 1u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("No space left on device"), std::string::npos);

  // Cancelled: nothing written, nothing said.
  SaveTrace(trace, texts, "", dialogs, files);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace tavu
