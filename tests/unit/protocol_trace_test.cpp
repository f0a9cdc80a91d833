// The protocol trace's ring, the names it gives to frames and to what went
// wrong on the link, its local times and its saved file.
#include "core/link/protocol_trace.h"

#include <gtest/gtest.h>

#include "core/controller/setting_controls.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

TEST(ProtocolTrace, TheRingKeepsTheLastTenThousandEntriesInOrderOnTheLocalClock) {
  testing::VirtualScheduler scheduler;
  testing::FixedClock clock;
  clock.when = {2026, 12, 11, 23, 59, 59, 990};
  clock.runWith(scheduler);
  ProtocolTrace trace(clock, ControlOfCommand);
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
    EXPECT_EQ(f.kind, i % 2 ? TraceKind::In : TraceKind::Out);
    EXPECT_EQ(trace.firstSequence() + k, i);
  }
  // The local time with milliseconds, past midnight.
  EXPECT_EQ(TraceTime(trace.at(0).time), "23:59:59.995");
  EXPECT_EQ(TraceTime(trace.at(ProtocolTrace::kCapacity - 1).time), "00:00:09.994");
  trace.clear();
  EXPECT_EQ(trace.size(), 0u);
  EXPECT_EQ(trace.firstSequence(), kFrames);  // a view lets go of every row it showed
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x55, 0x01, 0x00});
  EXPECT_EQ(trace.at(0).bytes, (Bytes{0xAA, 0x55, 0x01, 0x00}));
  EXPECT_EQ(trace.firstSequence(), kFrames);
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

  testing::FixedClock clock;
  ProtocolTrace trace(clock, ControlOfCommand);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x66, 0x01, 0x11});
  trace.OnFrame(FrameDirection::In, {0xAA, 0x03, 0x0A, 0x66, 0x05, 0x09, 0x0B});  // echoes the greeting
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x1B, 0x05, 0xC6});
  trace.OnFrame(FrameDirection::In, {0xAA, 0x00, 0x05, 0x55, 0x00});  // answers another request
  trace.OnFrame(FrameDirection::In, {0xAA, 0x00});                    // too short to echo
  EXPECT_EQ(trace.Name(1, texts), texts.Text(lang_row::kTraceGreeting));
  EXPECT_EQ(trace.Name(3, texts), texts.Text(lang_row::kTracePoll));
  EXPECT_EQ(trace.Name(4, texts), "\u2026");
  EXPECT_EQ(TraceLine(trace, 2, texts), "10:30:00.000\t\u2192\tSel_cyl\t4\tAA 1B 05 C6");

  // What went wrong on the link, each on a line of its own.
  trace.OnLinkEvent(LinkEvent::PartialReply, {0xAA, 0x00, 0x3C, 0x55, 0x01});
  trace.OnLinkEvent(LinkEvent::TimeOut, {});
  trace.OnLinkEvent(LinkEvent::Retry, {});
  trace.OnLinkEvent(LinkEvent::Requeue, {0xAA, 0x1B, 0x05, 0xC6});
  trace.OnLinkEvent(LinkEvent::Drop, {});
  trace.Mark(false);
  trace.Mark(true);
  trace.OnFrame(FrameDirection::In, {0xAA, 0x00, 0x05, 0x1B, 0x00});  // still answers Sel_cyl
  const std::vector<std::string> lines{
      "10:30:00.000\t\u2190\t" + texts.Text(lang_row::kTracePartial) + "\t5\tAA 00 3C 55 01",
      "10:30:00.000\t!\t" + texts.Text(lang_row::kTraceTimeOut) + "\t0\t",
      "10:30:00.000\t!\t" + texts.Text(lang_row::kTraceRetry) + "\t0\t",
      "10:30:00.000\t!\t" + texts.Text(lang_row::kTraceRequeue) + ": Sel_cyl\t4\tAA 1B 05 C6",
      "10:30:00.000\t!\t" + texts.Text(lang_row::kTraceDrop) + "\t0\t",
      "10:30:00.000\t*\t" + texts.Text(lang_row::kTraceOff) + "\t0\t",
      "10:30:00.000\t*\t" + texts.Text(lang_row::kTraceOn) + "\t0\t",
      "10:30:00.000\t\u2190\tSel_cyl\t5\tAA 00 05 1B 00",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(TraceLine(trace, 5 + i, texts), lines[i]) << i;
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

TEST(ProtocolTrace, SavesAHeaderAndTheFilteredLinesWholeOrNotAtAll) {
  testing::VirtualScheduler scheduler;
  testing::FixedClock clock;
  clock.runWith(scheduler);
  testing::ScriptedDialogs dialogs;
  testing::MemoryFiles files;
  LanguageTable texts;
  ProtocolTrace trace(clock, ControlOfCommand);
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x55, 0x01, 0x00});
  scheduler.advance(3723456);  // 1 h 2 min 3.456 s
  trace.OnFrame(FrameDirection::Out, {0xAA, 0x1B, 0x05, 0xCA});
  const TraceSource source{"Podgląd transmisji", {2026, 12, 13, 7, 5, 9, 31}, "ttyUSB0", "5.9.11"};
  const std::string header = std::string("Podgląd transmisji\nData: 2026-12-13 07:05:09.031\nProgram: TAVU ") +
                             TAVU_VERSION + "\nPort: ttyUSB0\nOprogramowanie sterownika: 5.9.11\n\n";

  dialogs.files.push_back("/tmp/trace");
  SaveTrace(trace, texts, "sel_CYL", source, dialogs, files);
  ASSERT_TRUE(files.files.contains("/tmp/trace.txt"));
  const Bytes& saved = files.files["/tmp/trace.txt"];
  EXPECT_EQ(std::string(saved.begin(), saved.end()), header + "11:32:03.456\t\u2192\tSel_cyl\t4\tAA 1B 05 CA\n");
  EXPECT_TRUE(dialogs.messages.empty());

  // A name with an extension keeps it; no port or firmware known says so.
  dialogs.files.push_back("/tmp/x.log");
  SaveTrace(trace, texts, "", TraceSource{"T", source.saved, "", ""}, dialogs, files);
  ASSERT_TRUE(files.files.contains("/tmp/x.log"));
  const std::string log(files.files["/tmp/x.log"].begin(), files.files["/tmp/x.log"].end());
  EXPECT_TRUE(log.starts_with("T\nData: 2026-12-13 07:05:09.031\n")) << log;
  EXPECT_NE(log.find("\nPort: brak\nOprogramowanie sterownika: brak\n\n10:30:00.000"), std::string::npos) << log;

  // A full disk leaves the earlier file as it was and says why.
  files.failWriteAfter = 10;
  dialogs.files.push_back("/tmp/trace.txt");
  SaveTrace(trace, texts, "", source, dialogs, files);
  EXPECT_EQ(files.files["/tmp/trace.txt"], saved);
  EXPECT_EQ(files.files.size(), 2u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("No space left on device"), std::string::npos);

  // Cancelled: nothing written, nothing said.
  SaveTrace(trace, texts, "", source, dialogs, files);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace tavu
