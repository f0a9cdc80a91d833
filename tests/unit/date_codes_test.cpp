// Day counts, the controller's date-time codes and milliseconds since 1970, both ways.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "core/platform/date_codes.h"
#include "core/window/service_tab.h"

namespace tavu {
namespace {

TEST(DateTimeCode, BothWays) {
  EXPECT_EQ(DateTimeOfCode(417'950'000), (DateTime{2010, 1, 1, 12, 0, 0}));
  EXPECT_DOUBLE_EQ(DayCountOfCode(417'950'000), 40179.5);
  EXPECT_EQ(DateTimeOfCode(kNeverCode), (DateTime{2008, 7, 1, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(DayCountOfCode(kNeverCode), window::kNeverDate);
  EXPECT_EQ(DateTimeOfCode(0), (DateTime{1998, 7, 24, 0, 0, 0}));
  EXPECT_EQ(CodeOfDayCount(DayCount({2010, 1, 1, 12, 0, 0})), 417'950'000);
  // 10:30:00 is 0.4375 of a day; a step is 0.864 s, so 43750 steps.
  EXPECT_EQ(CodeOfDayCount(DayCount({2026, 12, 11, 10, 30, 0})), (46367 - 36000) * 100000 + 43750);
  EXPECT_EQ(DateTimeOfCode(CodeOfDayCount(DayCount({2026, 12, 11, 10, 30, 7}))), (DateTime{2026, 12, 11, 10, 30, 6}));
  EXPECT_EQ(DateTimeOfDayCount(DayCount({1999, 2, 28, 23, 59, 59})), (DateTime{1999, 2, 28, 23, 59, 59}));
}

TEST(DateTimeCode, CalendarEdges) {
  struct Case {
    DateTime when;
    double days;
  };
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0.0},
      {{1899, 12, 29, 18, 0, 0}, -0.25},  // before the epoch the day still starts at midnight
      {{1900, 3, 1, 0, 0, 0}, 61.0},      // 1900 had no 29 February
      {{2000, 2, 29, 6, 0, 0}, 36585.25},
      {{2024, 12, 31, 23, 59, 59}, 45657.0 + 86399.0 / 86400.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(DayCount(c.when), c.days) << c.days;
    EXPECT_EQ(DateTimeOfDayCount(c.days), c.when) << c.days;
  }
  // The millisecond counts towards the day; the date and time come back cut to the second.
  EXPECT_EQ(DateTimeOfDayCount(DayCount({2026, 12, 11, 10, 30, 5, 999})), (DateTime{2026, 12, 11, 10, 30, 5}));
  // Codes before their epoch count back from it.
  EXPECT_EQ(DateTimeOfCode(-100'000), (DateTime{1998, 7, 23, 0, 0, 0}));
  EXPECT_EQ(DateTimeOfCode(-1), (DateTime{1998, 7, 23, 23, 59, 59}));
  // A day count far beyond what 32 bits of codes reach is bounded, not wrapped.
  EXPECT_EQ(CodeOfDayCount(1e9), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(CodeOfDayCount(-1e9), std::numeric_limits<std::int32_t>::min());
}

TEST(Milliseconds, BothWaysAroundTheEpochAndLeapDays) {
  struct Case {
    DateTime when;
    std::int64_t ms;
  };
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0}, 0},
      {{1969, 12, 31, 23, 59, 59, 999}, -1},  // before 1970 counts back, the day is the one before
      {{2000, 2, 29, 12, 0, 0, 0}, 951'825'600'000},
      {{2026, 12, 11, 10, 30, 0, 240}, 1'796'985'000'240},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MillisecondsOf(c.when), c.ms) << c.ms;
    EXPECT_EQ(DateTimeOfMilliseconds(c.ms), c.when) << c.ms;
  }
  for (const auto& [y, m, d, ok] : {std::tuple{2024, 2, 29, true}, std::tuple{2026, 2, 29, false},
                                    std::tuple{1900, 2, 29, false}, std::tuple{2000, 2, 29, true},
                                    std::tuple{2026, 4, 31, false}, std::tuple{2026, 13, 1, false},
                                    std::tuple{2026, 0, 1, false}, std::tuple{2026, 1, 0, false}})
    EXPECT_EQ(IsValidDate(y, m, d), ok) << y << "-" << m << "-" << d;
}

}  // namespace
}  // namespace tavu
