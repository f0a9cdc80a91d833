#pragma once
// Dates as numbers: day counts, as the date pickers of the "Serwis" tab hold
// them; date-time codes, as the controller's service block stores them; and
// milliseconds since 1970, as recordings and the log viewer count time. One
// calendar (std::chrono's proleptic Gregorian) serves them all.
#include <cstdint>

#include "core/platform/bytes.h"

namespace tavu {

// The code of 1 July 2008 00:00, which stands for "never" (the controller
// stores a 0 for a date it never had).
inline constexpr std::int32_t kNeverCode = 363'000'000;

// Dates as day counts since 30 December 1899, the fraction being the time of day.
double DayCount(const DateTime& when);
// The local date and time of a day count, to the whole second (rounded to the millisecond first).
DateTime DateTimeOfDayCount(double days);
// Date-time codes: hundred-thousandths of a day since 24 July 1998 00:00.
double DayCountOfCode(std::int32_t code);
std::int32_t CodeOfDayCount(double days);  // rounded half to even, bounded to 32 bits
// The date and time of a code, exact to the 0.864 s of one step, cut to the second.
DateTime DateTimeOfCode(std::int32_t code);

// Milliseconds from 1 January 1970 0:00 to `when`, both on the same clock (no
// time zone: a recording's local clock), and back.
std::int64_t MillisecondsOf(const DateTime& when);
DateTime DateTimeOfMilliseconds(std::int64_t ms);

// Whether the day exists (29 February only in a leap year).
bool IsValidDate(int year, int month, int day);

}  // namespace tavu
