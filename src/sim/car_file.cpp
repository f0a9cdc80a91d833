/*
 * Reads a simulator car from JSON text. A small recursive reader accepts only what a car file
 * needs: numbers, true and false, arrays, objects and strings without escapes. ParseCar then walks
 * the top-level object key by key, checks each value's type and range, and fills a Car that starts
 * with its defaults. It refuses the file if a key is unknown, "multiplier" is absent, or the
 * full-load time does not exceed the idle time. ReadCarFile loads the whole file and puts its path
 * in front of any error.
 */
#include "sim/car_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tavu::sim {
namespace {

// The few JSON values a car file holds: numbers, true and false, arrays, one
// object with plain string keys.
struct Member;
// One parsed value. Only the field matching kind is filled; a default-built Value is the number 0.
struct Value {
  enum class Kind { Number, Bool, Array, Object, String } kind = Kind::Number;
  double number = 0;
  bool flag = false;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;  // a pair would need Value complete here
};
struct Member {
  std::string key;
  Value value;
};

// Walks text_ with one cursor. Only the first failure is kept, so an error raised deeper in the
// recursion is the one reported.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Parses one value, then lets only whitespace follow it. On any failure the message goes to
  // `error` and nothing is returned.
  std::optional<Value> Document(std::string& error) {
    auto v = Parse(0);
    if (v) {
      Skip();
      if (at_ != text_.size()) Fail("unexpected text after the end");
    }
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return v;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Later failures are ignored once one is recorded. Positions are 1-based, so a fault at the very
  // first character reads "at character 1".
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at character " + std::to_string(at_ + 1);
  }
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // depth counts containers and object keys from 0. Anything parsed below depth 8 is refused,
  // which bounds the recursion on hostile nesting. A car file reaches depth 3: object, multiplier
  // list, point, number.
  std::optional<Value> Parse(int depth) {
    if (depth > 8) {
      Fail("nested too deeply");
      return std::nullopt;
    }
    Skip();
    if (at_ >= text_.size()) {
      Fail("unexpected end");
      return std::nullopt;
    }
    Value v;
    const char c = text_[at_];
    if (c == '{' || c == '[') {
      ++at_;
      const bool object = c == '{';
      v.kind = object ? Value::Kind::Object : Value::Kind::Array;
      // An empty {} or [] closes at once, so "[]" yields an array with no items rather than
      // failing on a missing value.
      if (Take(object ? '}' : ']')) return v;
      do {
        if (object) {
          auto key = Parse(depth + 1);
          if (!key || key->kind != Value::Kind::String) {
            Fail("a key in quotes expected");
            return std::nullopt;
          }
          if (!Take(':')) {
            Fail("':' expected");
            return std::nullopt;
          }
          auto item = Parse(depth + 1);
          if (!item) return std::nullopt;
          v.members.push_back(Member{key->text, std::move(*item)});
        } else {
          auto item = Parse(depth + 1);
          if (!item) return std::nullopt;
          v.items.push_back(std::move(*item));
        }
      } while (Take(','));
      if (!Take(object ? '}' : ']')) {
        Fail(object ? "'}' expected" : "']' expected");
        return std::nullopt;
      }
      return v;
    }
    if (c == '"') {
      const std::size_t end = text_.find('"', at_ + 1);
      // The string ends at the next quote. Any backslash inside is refused, because escapes are
      // not decoded.
      if (end == std::string_view::npos || text_.substr(at_ + 1, end - at_ - 1).find('\\') != std::string_view::npos) {
        Fail("a plain string expected");
        return std::nullopt;
      }
      v.kind = Value::Kind::String;
      v.text = std::string(text_.substr(at_ + 1, end - at_ - 1));
      at_ = end + 1;
      return v;
    }
    for (const bool b : {true, false}) {
      const std::string_view word = b ? "true" : "false";
      // true and false are matched as prefixes. Whatever follows is judged by the caller, through
      // Take or the end-of-text check.
      if (text_.substr(at_, word.size()) == word) {
        at_ += word.size();
        v.kind = Value::Kind::Bool;
        v.flag = b;
        return v;
      }
    }
    const char* first = text_.data() + at_;
    const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), v.number);
    // Besides a malformed number this refuses inf and nan, which from_chars accepts for double but
    // a car file must not hold.
    if (ec != std::errc() || !std::isfinite(v.number)) {
      Fail("a number expected");
      return std::nullopt;
    }
    at_ += static_cast<std::size_t>(end - first);
    return v;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

// Linear interpolation over the multiplier points, held flat beyond the first and last. With (2.5,
// 1.10) and (8.0, 1.18), 5.25 ms gives share 0.5 and k 1.14. Exactly 8.0 ms finds (14.0, ...) as
// `after` and gives 1.18.
double Car::K(double petrolMs) const {
  if (multiplier.empty()) return 1.0;
  if (petrolMs <= multiplier.front().first) return multiplier.front().second;
  if (petrolMs >= multiplier.back().first) return multiplier.back().second;
  // Here petrolMs lies strictly between the end points. So upper_bound finds a point that is
  // neither the first nor past the last, and ascending times keep the division from being by zero.
  const auto after = std::upper_bound(multiplier.begin(), multiplier.end(), petrolMs,
                                      [](double t, const auto& point) { return t < point.first; });
  const auto before = after - 1;
  const double share = (petrolMs - before->first) / (after->first - before->first);
  return before->second + share * (after->second - before->second);
}

std::optional<Car> ParseCar(std::string_view json, std::string& error) {
  const auto document = Reader(json).Document(error);
  if (!document) return std::nullopt;
  if (document->kind != Value::Kind::Object) {
    error = "a car file is one JSON object";
    return std::nullopt;
  }
  Car car;
  bool haveMultiplier = false;
  // Checks an inclusive range and writes to out only on success. On failure the message names the
  // key and range, e.g. "idle_ms" must be a number from 1 to 25.5.
  const auto number = [&](const std::string& key, const Value& v, double low, double high, double& out) {
    if (v.kind != Value::Kind::Number || v.number < low || v.number > high) {
      char range[64];
      std::snprintf(range, sizeof range, " must be a number from %g to %g", low, high);
      error = "\"" + key + "\"" + range;
      return false;
    }
    out = v.number;
    return true;
  };
  for (const auto& [key, v] : document->members) {
    if (key == "multiplier") {
      haveMultiplier = true;
      if (v.kind != Value::Kind::Array || v.items.empty()) {
        error = "\"multiplier\" must be a list of [petrol ms, multiplier] points";
        return std::nullopt;
      }
      for (const Value& point : v.items) {
        // A point is exactly two numbers: a time above 0 and a multiplier above 0 and at most
        // 2.55.
        if (point.kind != Value::Kind::Array || point.items.size() != 2 ||
            point.items[0].kind != Value::Kind::Number || point.items[1].kind != Value::Kind::Number ||
            point.items[0].number <= 0 || point.items[1].number <= 0 || point.items[1].number > 2.55) {
          error = "each \"multiplier\" point is [petrol ms > 0, multiplier 0..2.55]";
          return std::nullopt;
        }
        // Times must rise strictly, so [8, 1.1] followed by [8, 1.2] is refused.
        if (!car.multiplier.empty() && point.items[0].number <= car.multiplier.back().first) {
          error = "the \"multiplier\" points must go up in petrol time";
          return std::nullopt;
        }
        car.multiplier.emplace_back(point.items[0].number, point.items[1].number);
      }
    } else if (key == "cylinders") {
      double n = 0;
      // Both a range failure and a fraction such as 3.5 end with this one message.
      if (!number(key, v, 3, 8, n) || n != std::floor(n)) {
        error = "\"cylinders\" must be a whole number from 3 to 8";
        return std::nullopt;
      }
      car.cylinders = static_cast<int>(n);
    } else if (key == "idle_ms") {
      if (!number(key, v, 1.0, 25.5, car.idleMs)) return std::nullopt;
    } else if (key == "full_load_ms") {
      if (!number(key, v, 1.0, 25.5, car.fullLoadMs)) return std::nullopt;
    } else if (key == "noise") {
      if (!number(key, v, 0.0, 0.2, car.noise)) return std::nullopt;
    } else if (key == "turbo") {
      if (v.kind != Value::Kind::Bool) {
        error = "\"turbo\" must be true or false";
        return std::nullopt;
      }
      car.turbo = v.flag;
    } else {
      error = "unknown key \"" + key +
              "\" (known: multiplier, cylinders, idle_ms, full_load_ms, turbo, noise)";
      return std::nullopt;
    }
  }
  // These checks wait for the whole object because keys may come in any order and missing times
  // keep their defaults. A file giving only idle_ms 15 fails, since the default full load of 14.0
  // is not longer.
  if (!haveMultiplier) {
    error = "\"multiplier\" is missing";
    return std::nullopt;
  }
  if (car.fullLoadMs <= car.idleMs) {
    error = "\"full_load_ms\" must be longer than \"idle_ms\"";
    return std::nullopt;
  }
  return car;
}

std::optional<Car> ReadCarFile(const std::string& path, std::string& error) {
  // Binary mode hands the bytes over unchanged; the reader skips any whitespace, including CR.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets eof and fail, which is normal here; only bad() marks a read
  // that broke off.
  if (in.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  auto car = ParseCar(text, error);
  if (!car) error = path + ": " + error;
  return car;
}

}  // namespace tavu::sim
