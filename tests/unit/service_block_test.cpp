// The service block as the "Serwis" tab shows it, and what the tab's handlers
// queue.
#include <gtest/gtest.h>

#include "core/controller/service_block.h"
#include "core/tool.h"
#include "link_up.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

namespace sb = service_block;

// Feeds hand-built service blocks to ServiceBlock::DecodeServiceBlock and checks three things:
// what the tab's model fields then show, what the link retains for a later write, and what the
// tab's handlers queue. Block builds a zeroed block of sb::kLength bytes. The two work counters
// and the due point go in as little-endian 32-bit words and the reminder flag as one byte; tests
// that need more fields patch them in afterwards. The fixture ties one Tool to a recording port
// through a virtual platform, and m and service are references into that tool, so a handler's
// effects are read straight from its model and link. Tests that expect bytes on the queue bring
// the link up first with testing::BringUp.
Bytes Block(std::int32_t petrol, std::int32_t gas, std::int32_t due, bool reminder) {
  Bytes b(sb::kLength, 0x00);
  const auto put = [&](std::size_t at, std::int32_t v) {
    const Bytes four = Le32Bytes(v);
    std::copy(four.begin(), four.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
  };
  put(sb::kPetrolWork, petrol);
  put(sb::kGasWork, gas);
  put(sb::kDue, due);
  b[sb::kReminder] = reminder ? 0x01 : 0x00;
  return b;
}

class ServiceBlockTest : public ::testing::Test {
 protected:
  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.view};
  window::WindowModel& m = tool.model();
  ServiceBlock& service = tool.service();
};

// The counters are in half-seconds and are halved down to whole seconds. 7201 shows as 1 hour 0
// sec, and petrol 3 with gas 5 gives 1 s and 2 s, so the gas share is 2 / 3 of 100. Distances here
// use 40 km per hour, so 600 s on gas shows as ~ 7 km.
TEST_F(ServiceBlockTest, CountersReminderAndDueFields) {
  struct Case {
    const char* name;
    std::int32_t petrol, gas, due;
    bool reminder;
    double share;
    const char* gasTime;
    const char* gasKm;
    const char* dueTime;  // nullptr: the "---" display
    const char* dueKm;
    bool red;
  };
  // With due 1000 and gas 1200, the counter is 200 half-seconds past due, shown as 1 min 40 sec
  // with a "( - )" prefix and both fields red. A due point of 172800 ahead of a zero counter shows
  // 1 day and 24 x 40 = 960 km. With the reminder off the due point is not shown at all.
  const Case cases[] = {
      {"one hour on gas", 0, 7201, 0, true, 100, "0 dni 1 godz 0 min 0 sek", "~ 40 [km]", nullptr, nullptr, false},
      {"never run", 0, 0, 0, true, 0, "0 dni 0 godz 0 min 0 sek", "~ 0 [km]", nullptr, nullptr, false},
      {"overdue by 100 s", 1200, 1200, 1000, true, 50, "0 dni 0 godz 10 min 0 sek", "~ 7 [km]",
       "( - )  0 dni 0 godz 1 min 40 sek", "( - )  ~ 1 [km]", true},
      {"due in a day", 0, 0, 2 * 86400, true, 0, "0 dni 0 godz 0 min 0 sek", "~ 0 [km]", "1 dni 0 godz 0 min 0 sek",
       "~ 960 [km]", false},
      {"reminder off", 0, 0, 2 * 86400, false, 0, "0 dni 0 godz 0 min 0 sek", "~ 0 [km]", nullptr, nullptr, false},
      {"odd half-seconds round down", 3, 5, 0, false, 2.0 / 3.0 * 100, "0 dni 0 godz 0 min 2 sek", "~ 0 [km]",
       nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.DecodeServiceBlock(Block(c.petrol, c.gas, c.due, c.reminder));
    EXPECT_DOUBLE_EQ(m.gaz_na_benzyna.value, c.share);
    EXPECT_EQ(m.Czas_gazu_Edit.text, Centred(c.gasTime, 44));
    EXPECT_EQ(m.km_gaz_Edit.text, Centred(c.gasKm, 18));
    // When no due point is shown, both fields are disabled and hold "---" after a fixed run of
    // spaces, not Centred text.
    if (c.dueTime == nullptr) {
      EXPECT_FALSE(m.Do_Przeglad_Edit.enabled);
      EXPECT_FALSE(m.km_Do_Przeglad_Edit.enabled);
      EXPECT_EQ(m.Do_Przeglad_Edit.text, std::string(27, ' ') + "---");
      EXPECT_EQ(m.km_Do_Przeglad_Edit.text, std::string(11, ' ') + "---");
    } else {
      EXPECT_TRUE(m.Do_Przeglad_Edit.enabled);
      EXPECT_EQ(m.Do_Przeglad_Edit.text, Centred(c.dueTime, 44));
      EXPECT_EQ(m.km_Do_Przeglad_Edit.text, Centred(c.dueKm, 18));
    }
    EXPECT_EQ(m.Do_Przeglad_Edit.color == colors::kRed, c.red);
    EXPECT_EQ(m.km_Do_Przeglad_Edit.color == colors::kRed, c.red);
  }
}

TEST_F(ServiceBlockTest, TextsAreCentredByCharactersWithHalvesToEven) {
  // 24 characters in 44: 10 spaces; 9 in 18: 4.5, so 4; too long: none.
  EXPECT_EQ(Centred("0 dni 1 godz 0 min 0 sek", 44), std::string(10, ' ') + "0 dni 1 godz 0 min 0 sek");
  EXPECT_EQ(Centred("~ 40 [km]", 18), "    ~ 40 [km]");
  EXPECT_EQ(Centred("~ 40 [χμ.]", 18), "    ~ 40 [χμ.]");  // Greek letters count once each
  EXPECT_EQ(Centred(std::string(50, 'x'), 44), std::string(50, 'x'));
}

// Counters of 7200 x N half-seconds are N hours: 120 h x 40 = 4800 km on petrol and 850 h x 40 =
// 34 000 km on gas, then 850 x 70 = 59 500 km after the factor changes. The locale's no-break
// space splits the thousands.
TEST_F(ServiceBlockTest, DistancesUseTheFactorAndTheLocalesThousands) {
  m.przelicznik.value = 40;
  service.DecodeServiceBlock(Block(7200 * 120, 7200 * 850, 0, false));
  EXPECT_EQ(m.km_benzyna_Edit.text, Centred("~ 4800 [km]", 18));  // plain on petrol
  EXPECT_EQ(m.km_gaz_Edit.text, Centred("~ 34\u00a0000 [km]", 18));
  m.przelicznik.value = 70;
  service.DecodeServiceBlock(Block(7200 * 120, 7200 * 850, 0, false));
  EXPECT_EQ(m.km_gaz_Edit.text, Centred("~ 59\u00a0500 [km]", 18));
}

// Only column 0 of three rows is changed, so the minutes word stays as it was. 90061 s, held as
// twice that in half-seconds, is 1 day, 1 hour, 1 minute and 1 second.
TEST_F(ServiceBlockTest, UnitWordsFollowTheCurrentTexts) {
  tool.texts().SetCell(lang_row::kDays, 0, "days");
  tool.texts().SetCell(lang_row::kHours, 0, "Hours");
  tool.texts().SetCell(lang_row::kSeconds, 0, "s");
  service.DecodeServiceBlock(Block(2 * 90061, 0, 0, false));
  EXPECT_EQ(m.Czas_benzyny_Edit.text, Centred("1 days 1 Hours 1 min 1 s", 44));
}

// With an interval of 100 hours and gas at 7201, the due point to write is 100 x 3600 x 2 = 720000
// half-seconds plus the gas counter rounded down to even, 7200, giving 727200 in service3.
// service1 and service2 keep the counters as read. ServiceDueCounter takes the read due point
// rounded down to even, so 1001 becomes 1000.
TEST_F(ServiceBlockTest, DueToWriteIsTheIntervalPlusTheEvenGasCounter) {
  m.za_godz.value = 100;
  service.DecodeServiceBlock(Block(0, 7201, 0, true));
  EXPECT_EQ(tool.link().Retained.service3, (Bytes{0xA0, 0x18, 0x0B, 0x00}));  // 727200
  EXPECT_EQ(tool.link().Retained.service1, (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(tool.link().Retained.service2, (Bytes{0x21, 0x1C, 0x00, 0x00}));
  EXPECT_EQ(tool.serviceValues().ServiceDueCounter, 0);
  service.DecodeServiceBlock(Block(0, 7201, 1001, true));
  EXPECT_EQ(tool.serviceValues().ServiceDueCounter, 1000);
}

// A block one byte under sb::kLength is dropped whole: the gas time from the earlier full block
// stays on show, though the short block holds a different counter.
TEST_F(ServiceBlockTest, AShortBlockIsNotDecoded) {
  service.DecodeServiceBlock(Block(0, 7201, 0, true));
  const std::string shown = m.Czas_gazu_Edit.text;
  Bytes shortBlock = Block(0, 99999, 0, true);
  shortBlock.pop_back();
  service.DecodeServiceBlock(shortBlock);
  EXPECT_EQ(m.Czas_gazu_Edit.text, shown);
}

// A zero first-adaptation word shows as window::kNeverDate at midnight, while a nonzero
// last-adaptation code shows as the day count and time it converts to.
TEST_F(ServiceBlockTest, DatesShowNeverForZeroAndAreWrittenBackAsItsCode) {
  testing::BringUp(tool.link(), port, vp.scheduler);
  Bytes block = Block(0, 7201, 0, true);
  const Bytes code = Le32Bytes(417'950'000);
  std::copy(code.begin(), code.end(), block.begin() + sb::kLastAdaptation);
  service.DecodeServiceBlock(block);
  EXPECT_DOUBLE_EQ(m.Data_Pierwsza_Pick.value, window::kNeverDate);
  EXPECT_EQ(m.Data_Pierwsza_time.text, " 00:00:00");
  EXPECT_DOUBLE_EQ(m.Data_Ostatnia_Pick.value, 40179.5);
  EXPECT_EQ(m.Data_Ostatnia_time.text, " 12:00:00");
  EXPECT_EQ(tool.serviceValues().RetainedService4, (Bytes{0xC0, 0xF0, 0xA2, 0x15}));

  // The Ustaw_przeglad button puts a short command in current and the full kWriteLength write in
  // next. That write carries RetainedService4 at bytes 20 to 23, kNeverCode for the zero date, the
  // other date's code as read, and 0x01 in its last byte.
  service.Ustaw_Click("Ustaw_przeglad_Button");
  const auto& q = tool.link().Queue();
  EXPECT_EQ(q.current, (Bytes{0xAA, 0x4E, 0x00, 0xF8}));  // "N" goes first
  ASSERT_EQ(q.next.size(), sb::kWriteLength);
  EXPECT_EQ(q.next[0], 0x4D);
  EXPECT_EQ(Bytes(q.next.begin() + 20, q.next.begin() + 24), (Bytes{0xC0, 0xF0, 0xA2, 0x15}));
  EXPECT_EQ(Bytes(q.next.begin() + 31, q.next.begin() + 35), Le32Bytes(kNeverCode));
  EXPECT_EQ(Bytes(q.next.begin() + 42, q.next.begin() + 46), code);
  EXPECT_EQ(q.next[53], 0x01);
  // These offsets lie between the written fields and are expected to stay zero.
  for (std::size_t i : {1u, 8u, 9u, 19u, 24u, 30u, 35u, 41u, 46u, 52u}) EXPECT_EQ(q.next[i], 0x00) << i;

  // The Kasuj_alarm button queues the same write again, but with 0x00 in the last byte.
  service.Ustaw_Click("Kasuj_alarm_BitBtn");
  EXPECT_EQ(tool.link().Queue().next[53], 0x00);
}

// Stamping dates the last adaptation with the virtual clock's day and time. It also dates the
// first one, but only when none was read; a first date read from the controller is kept with its
// own time.
TEST_F(ServiceBlockTest, AnAdaptationDatesItselfInTheServiceWrite) {
  const std::int32_t earlier = 417'950'000;  // 1 January 2010 12:00
  struct Case {
    const char* name;
    std::int32_t firstAsRead;  // 0: never adapted
    std::int32_t firstWritten;
    const char* firstTime;
  };
  const Case cases[] = {
      {"a first adaptation", 0, CodeOfDayCount(DayCount(vp.clock.when)), " 10:30:00"},
      {"a later one", earlier, earlier, " 12:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tool.link().ResetLink();  // the write of the case before is forgotten
    testing::BringUp(tool.link(), port, vp.scheduler);
    // The due point is read as 172801 and written as 172800, rounded down to even.
    Bytes block = Block(0, 7201, 2 * 86400 + 1, true);
    const auto put = [&](std::size_t at, std::int32_t v) {
      const Bytes four = Le32Bytes(v);
      std::copy(four.begin(), four.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(sb::kLastPc, 420'000'000);
    put(sb::kFirstAdaptation, c.firstAsRead);
    put(sb::kLastAdaptation, earlier);
    service.DecodeServiceBlock(block);
    // The retained counters are changed after decoding, so the checks below show that the write
    // takes service1 and service2 from the link, not from the decoded block.
    tool.link().Retained.service1 = Le32Bytes(11);
    tool.link().Retained.service2 = Le32Bytes(22);

    service.StampAdaptationDates();
    EXPECT_DOUBLE_EQ(m.Data_Ostatnia_Pick.value, DayCount(vp.clock.when));
    EXPECT_EQ(m.Data_Ostatnia_time.text, " 10:30:00");
    EXPECT_DOUBLE_EQ(m.Data_Pierwsza_Pick.value, DayCountOfCode(c.firstWritten));
    EXPECT_EQ(m.Data_Pierwsza_time.text, c.firstTime);

    // The write goes out at once, framed with the counters and the due point as last read.
    const Bytes& frame = tool.link().Queue().current;
    // The frame is a start byte, the write code, the block and one trailing byte. next stays empty
    // because this write goes alone, with no command ahead of it.
    ASSERT_EQ(frame.size(), 2 + sb::kLength + 1);
    EXPECT_EQ(frame[1], sb::kWriteCode);
    Bytes written(sb::kLength, 0x00);
    std::copy(frame.begin() + 2, frame.end() - 1, written.begin());
    const auto field = [&](std::size_t at) { return Bytes(written.begin() + at, written.begin() + at + 4); };
    EXPECT_EQ(field(sb::kPetrolWork), Le32Bytes(11));
    EXPECT_EQ(field(sb::kGasWork), Le32Bytes(22));
    EXPECT_EQ(field(sb::kDue), Le32Bytes(2 * 86400));
    EXPECT_EQ(field(sb::kLastPc), Le32Bytes(420'000'000));
    EXPECT_EQ(field(sb::kFirstAdaptation), Le32Bytes(c.firstWritten));
    EXPECT_EQ(field(sb::kLastAdaptation), Le32Bytes(CodeOfDayCount(DayCount(vp.clock.when))));
    EXPECT_EQ(written[sb::kReminder], 0x01);
    EXPECT_TRUE(tool.link().Queue().next.empty());
  }
}

// At 40 km per hour, 150 hours gives 6000 km. Kilometres entered are turned into hours with ties
// to even and then back: 6100 km is 152.5 h, kept as 152 h and shown as 6080 km, while 6140 km is
// 153.5 h, which becomes 154 h and 6160 km.
TEST_F(ServiceBlockTest, IntervalInHoursAndKmFollowEachOther) {
  m.przelicznik.value = 40;
  m.za_godz.value = 150;
  service.za_godzValueChanged();
  EXPECT_EQ(m.za_km.value, 6000);
  m.za_km.value = 6100;  // 152.5 hours: the even neighbour
  service.za_kmValueChanged();
  EXPECT_EQ(m.za_godz.value, 152);
  EXPECT_EQ(m.za_km.value, 6080);  // the km entered snap to whole hours
  m.za_km.value = 6140;  // 153.5 hours
  service.za_kmValueChanged();
  EXPECT_EQ(m.za_godz.value, 154);
  EXPECT_EQ(m.za_km.value, 6160);
}

// The factor handler queues only once the link is up, and then it queues the same four-byte
// command the service button puts first.
TEST_F(ServiceBlockTest, FactorWhileDisconnectedSendsNothing) {
  m.przelicznik.value = 55;
  service.przelicznikChange();
  EXPECT_TRUE(tool.link().Queue().current.empty());
  testing::BringUp(tool.link(), port, vp.scheduler);
  service.przelicznikChange();
  EXPECT_EQ(tool.link().Queue().current, (Bytes{0xAA, 0x4E, 0x00, 0xF8}));
}

// Without a link the dates stay as the controller has them: nothing shows as
// written that was not.
TEST_F(ServiceBlockTest, NoAdaptationDatesWithoutALink) {
  // The values are captured before the call, so any change StampAdaptationDates makes would show,
  // whatever the model's defaults are.
  const double first = m.Data_Pierwsza_Pick.value, last = m.Data_Ostatnia_Pick.value;
  const std::string lastTime = m.Data_Ostatnia_time.text;
  service.StampAdaptationDates();
  EXPECT_EQ(m.Data_Pierwsza_Pick.value, first);
  EXPECT_EQ(m.Data_Ostatnia_Pick.value, last);
  EXPECT_EQ(m.Data_Ostatnia_time.text, lastTime);
  EXPECT_TRUE(tool.link().Queue().current.empty());
}

// Showing the tab sets the info caption to a single space, and with no controller generation known
// it queues no read.
TEST_F(ServiceBlockTest, ShowingTheAdaptationTabBlanksItsInfo) {
  m.Adaptacja_info.caption = "Adaptacja anulowana";
  service.TabSheet3Show();
  EXPECT_EQ(m.Adaptacja_info.caption, " ");
  EXPECT_TRUE(tool.link().Queue().current.empty());  // no controller generation yet: no read
}

}  // namespace
}  // namespace tavu
