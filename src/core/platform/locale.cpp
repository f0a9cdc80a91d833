/*
 * Turns numbers and dates into the locale's text. Every number formatter rounds half to even
 * itself with RoundedHalfEven, prints the rounded value with std::to_chars in fixed form using a
 * '.', and lets Localize swap that dot for the locale's decimal separator, encoded by Utf8. Dates
 * go through FormatPattern, which replaces each run of pattern letters with a zero-padded field
 * and copies everything else.
 */
#include "core/platform/locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tavu::platform {

double RoundedHalfEven(double value) {
  // From 2^52 on every double is whole; infinities and NaN stay as they are.
  if (!(std::abs(value) < 0x1p52)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;
  // 2.5 has floor 2, which is even, and stays 2; 3.5 has odd floor 3 and gives 4; -2.5 has odd
  // floor -3 and gives -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0)) return floor + 1;
  return floor;
}

long long RoundHalfEven(double value) {
  // A number read from a file or the wire may lie beyond long long: it is held
  // at the nearest end (and NaN taken as 0) rather than converted out of range.
  const double rounded = RoundedHalfEven(value);
  if (std::isnan(rounded)) return 0;
  // 2^63 is one past long long's maximum, so anything reaching it is held at the maximum; -2^63
  // itself fits, hence < below.
  if (rounded >= 0x1p63) return std::numeric_limits<long long>::max();
  if (rounded < -0x1p63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(rounded);
}

std::string Utf8(char32_t c) {
  std::string out;
  // The byte count follows the code point's range: under 0x80 one byte, under 0x800 two, under
  // 0x10000 three, otherwise four; every following byte carries six bits under a 0x80 mark.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

namespace {

// Room for the largest double written out whole, with its decimals.
constexpr int kNumberRoom = std::numeric_limits<double>::max_exponent10 + 64;

std::string Localize(const Locale& locale, std::string text) {
  const auto dot = text.find('.');
  // Only the first dot is replaced; fixed output without grouping has at most one.
  if (dot != std::string::npos) text.replace(dot, 1, Utf8(locale.decimalSeparator()));
  return text;
}

}  // namespace

std::string FormatFixed(const Locale& locale, double value, int decimals) {
  // Scale and round half to even ourselves so the text does not depend on printf's rounding.
  const double scale = std::pow(10.0, decimals);
  char buf[kNumberRoom];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, RoundedHalfEven(value * scale) / scale, std::chars_format::fixed, decimals);
  // A failed conversion leaves the text empty.
  std::string text(buf, ec == std::errc() ? end : buf);
  // A negative value that rounds to zero would show as "-0" or "-0.00"; the minus goes only when
  // everything else is zeros and the dot, so "-0.01" keeps it.
  if (text == "-0" || text.rfind("-0.", 0) == 0) {
    bool allZero = true;
    for (char ch : text) allZero = allZero && (ch == '-' || ch == '0' || ch == '.');
    if (allZero) text.erase(0, 1);
  }
  return Localize(locale, text);
}

namespace {

// The power of ten of the leading digit: 0.07 gives -2, 123 gives 2.
int Magnitude(double value) { return static_cast<int>(std::floor(std::log10(std::fabs(value)))); }

double ToSignificant(double value, int precision) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  // The scale puts `precision` digits before the point: 12.3533 at precision 4 has magnitude 1,
  // scale 100, 1235.33 rounds to 1235 and gives back 12.35.
  const double scale = std::pow(10.0, precision - 1 - Magnitude(value));
  return RoundedHalfEven(value * scale) / scale;
}

}  // namespace

std::string FormatSignificant(const Locale& locale, double value, int precision, int decimals) {
  return FormatFixed(locale, ToSignificant(value, precision), decimals);
}

double RoundSignificant(double value, int precision, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Two roundings, to significant digits and then to decimals: 0.0012345 at precision 3 and 4
  // decimals becomes 0.00123, then 0.0012.
  return RoundedHalfEven(ToSignificant(value, precision) * scale) / scale;
}

std::string FormatGeneral(const Locale& locale, double value, int precision) {
  value = ToSignificant(value, precision);
  // The decimals the significant digits still need: 1.23 at precision 3 has magnitude 0 and keeps
  // 2; 1234 becomes 1230 with magnitude 3, so none.
  const int decimals = (value == 0.0 || !std::isfinite(value)) ? 0 : std::max(0, precision - 1 - Magnitude(value));
  std::string text = FormatFixed(locale, value, decimals);
  const std::string separator = Utf8(locale.decimalSeparator());
  // Zeros are trimmed only when decimals were printed, so a whole 1230 keeps its zeros; "5.00"
  // trims to "5" once the bare separator left at the end, matched as its full UTF-8 sequence, is
  // removed.
  if (decimals > 0) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (text.size() >= separator.size() && text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
      text.erase(text.size() - separator.size());
  }
  return text;
}

std::string FormatShortest(const Locale& locale, double value) {
  constexpr double kFourDecimals = 10000.0;
  // Adding 0.0 turns a negative zero left by the rounding into a positive one.
  value = RoundedHalfEven(value * kFourDecimals) / kFourDecimals + 0.0;  // no "-0"
  char buf[kNumberRoom];
  // Without a precision, fixed to_chars writes the shortest digits that read back as the same
  // double, so 1.0 prints as "1" and 2.55 as "2.55".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  return Localize(locale, std::string(buf, end));
}

namespace {

std::string FormatPattern(const std::string& pattern, const DateTime& when) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int field = -1;
    switch (c) {
      case 'd': field = when.day; break;
      case 'M': field = when.month; break;
      // Two or fewer y's give the year within its century.
      case 'y': field = run <= 2 ? when.year % 100 : when.year; break;
      case 'H': case 'h': field = when.hour; break;
      case 'm': field = when.minute; break;
      case 's': field = when.second; break;
      default: break;
    }
    // Characters that name no field, such as separators, are copied as they stand.
    if (field < 0) {
      out.append(pattern, i, run);
    } else {
      char buf[16];
      // The run length is the minimum width, capped at 4: day 5 prints as "5" for "d" and "05" for
      // "dd".
      std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(run > 4 ? 4 : run), field);
      out += buf;
    }
    i += run;
  }
  return out;
}

}  // namespace

std::string FormatDateTime(const Locale& locale, const DateTime& when) {
  return FormatPattern(locale.shortDateFormat() + " " + locale.timeFormat(), when);
}

std::string FormatTime(const Locale& locale, const DateTime& when) { return FormatPattern(locale.timeFormat(), when); }

std::string FormatDate(const Locale& locale, const DateTime& when) {
  return FormatPattern(locale.shortDateFormat(), when);
}

std::string FormatThousands(const Locale& locale, long long value) {
  // The magnitude is taken by negating as unsigned, so the lowest long long does not overflow.
  const std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                      : static_cast<unsigned long long>(value));
  const char32_t separator = locale.thousandsSeparator();
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that begins a group of three counted from the right:
    // 12345 gets one before the 3; a locale whose separator is 0 gets none.
    if (i > 0 && separator != 0 && (digits.size() - i) % 3 == 0) out += Utf8(separator);
    out += digits[i];
  }
  return out;
}

}  // namespace tavu::platform
