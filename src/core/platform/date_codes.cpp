/*
 * Converts between the three time scales the header names through one std::chrono calendar. Day
 * counts and codes are turned into milliseconds on the 1899 scale and shifted by kDaysTo1970 onto
 * the system clock's 1970 epoch, where DateTimeOfMilliseconds splits them into fields. The reverse
 * paths build a sys_days from the fields and add the time of day. No time zone is applied
 * anywhere: every DateTime is read and written as it stands.
 */
#include "core/platform/date_codes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/platform/locale.h"

namespace tavu {
namespace {

namespace chrono = std::chrono;

constexpr chrono::days kDaysTo1970{25'569};     // 30 December 1899 to 1 January 1970
constexpr std::int64_t kCodeEpochDay = 36'000;  // 24 July 1998
constexpr chrono::milliseconds kCodeStep{864};  // a hundred-thousandth of a day

// The date and time, cut to the second, of a point counted from 30 December 1899.
DateTime CivilOf(chrono::milliseconds since1899) {
  // Subtracting kDaysTo1970 moves the 1899 count onto the 1970 epoch that DateTimeOfMilliseconds
  // expects; floor, not truncation, keeps a point before 1970 on the second at or before it (-0.5
  // s becomes -1 s).
  const auto second = chrono::floor<chrono::seconds>(since1899 - kDaysTo1970);
  return DateTimeOfMilliseconds(chrono::milliseconds{second}.count());
}

}  // namespace

double DayCount(const DateTime& when) {
  // The fields are taken as a real civil date; IsValidDate is the check for one.
  const chrono::sys_days date{chrono::year{when.year} / chrono::month{static_cast<unsigned>(when.month)} /
                              chrono::day{static_cast<unsigned>(when.day)}};
  // Whole days from sys_days plus the time of day as a fraction: 1 January 1970 12:00 gives 25569
  // + 0.5 = 25569.5.
  return static_cast<double>((date.time_since_epoch() + kDaysTo1970).count()) +
         (when.hour * 3600.0 + when.minute * 60.0 + when.second + when.millisecond / 1000.0) / 86400.0;
}

DateTime DateTimeOfDayCount(double days) {
  constexpr double kMsPerDay = chrono::milliseconds{chrono::days{1}}.count();
  // Rounding to the nearest millisecond before CivilOf cuts to the second means a count a hair
  // short of a second boundary (say 1e-9 day, 0.0864 ms) lands on that second rather than the one
  // before.
  return CivilOf(chrono::milliseconds{std::llround(days * kMsPerDay)});
}

// Code 100000 is one day after the epoch day: 36001.0.
double DayCountOfCode(std::int32_t code) { return code / 100000.0 + static_cast<double>(kCodeEpochDay); }

std::int32_t CodeOfDayCount(double days) {
  // The scaled difference is rounded half to even and then clamped, so a day count far outside the
  // code range gives the extreme code instead of wrapping.
  const long long code = platform::RoundHalfEven((days - static_cast<double>(kCodeEpochDay)) * 100000.0);
  return static_cast<std::int32_t>(std::clamp<long long>(code, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

// Each code step is 864 ms after midnight of the epoch day: code 1000 is 864 000 ms, 00:14:24 on
// 24 July 1998.
DateTime DateTimeOfCode(std::int32_t code) { return CivilOf(chrono::days{kCodeEpochDay} + code * kCodeStep); }

std::int64_t MillisecondsOf(const DateTime& when) {
  const chrono::sys_days date{chrono::year{when.year} / chrono::month{static_cast<unsigned>(when.month)} /
                              chrono::day{static_cast<unsigned>(when.day)}};
  const chrono::milliseconds time = chrono::hours{when.hour} + chrono::minutes{when.minute} +
                                    chrono::seconds{when.second} + chrono::milliseconds{when.millisecond};
  // For example 2 January 1970 00:00:00.005 gives 86 400 005.
  return (chrono::milliseconds{date.time_since_epoch()} + time).count();
}

DateTime DateTimeOfMilliseconds(std::int64_t ms) {
  const chrono::sys_time<chrono::milliseconds> when{chrono::milliseconds{ms}};
  // Flooring to days puts a negative count (before 1970) on the previous day with a positive time
  // of day, which hh_mm_ss then splits; its subseconds are milliseconds.
  const auto day = chrono::floor<chrono::days>(when);
  const chrono::year_month_day date{day};
  const chrono::hh_mm_ss time{when - day};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count())};
}

bool IsValidDate(int year, int month, int day) {
  // The range check comes first because month and day are converted to unsigned for chrono, so a
  // negative or oversized value would be altered before ok() saw it; within range, ok() rejects
  // days such as 31 April or 29 February in a common year.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return chrono::year_month_day{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

}  // namespace tavu
