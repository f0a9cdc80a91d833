#include "core/viewer/marks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/controller/live_recording.h"

namespace tavu::viewer {
namespace {

// An error as the list shows it ("2 - Injector error") without the number the
// list gave it: the number is the error's place in the list, which changes when
// an error before it clears.
std::string_view WithoutListNumber(std::string_view line) {
  const auto digits = line.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return line;
  line.remove_prefix(digits);
  const auto text = line.find_first_not_of(" -");
  return text == std::string_view::npos ? line : line.substr(text);
}

std::vector<std::string> ErrorList(std::string_view text) {
  std::vector<std::string> errors;
  const std::string_view separator = live_recording::kErrorSeparator;
  while (!text.empty()) {
    const auto at = text.find(separator);
    const std::string_view one = WithoutListNumber(text.substr(0, at));
    if (!one.empty()) errors.emplace_back(one);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + separator.size());
  }
  return errors;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::vector<Mark> MarksOf(const RecordingData& data, std::int64_t gapMs) {
  std::vector<Mark> marks;
  const auto& t = data.times;
  // Errors, at each change of the list.
  std::vector<std::string> before;
  for (const auto& change : data.errorChanges) {
    if (change.row >= t.size()) break;
    const std::vector<std::string> now = ErrorList(change.errors);
    for (const auto& e : before)
      if (!Contains(now, e)) marks.push_back({t[change.row], MarkKind::ErrorClears, e, 0});
    for (const auto& e : now)
      if (!Contains(before, e)) marks.push_back({t[change.row], MarkKind::ErrorAppears, e, 0});
    before = now;
  }
  // The fuel, where it differs from the last row that showed it.
  if (const auto fuel = data.Find("fuel")) {
    const auto& values = data.channels[*fuel].values;
    float last = std::nanf("");
    for (std::size_t r = 0; r < values.size(); ++r) {
      if (std::isnan(values[r])) continue;
      if (!std::isnan(last) && values[r] != last)
        marks.push_back({t[r], values[r] > 0.5F ? MarkKind::ToGas : MarkKind::ToPetrol, {}, 0});
      last = values[r];
    }
  }
  for (std::size_t r = 1; r < t.size(); ++r)
    if (t[r] - t[r - 1] > gapMs) marks.push_back({t[r - 1], MarkKind::Gap, {}, t[r] - t[r - 1]});
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.time < b.time; });
  return marks;
}

}  // namespace tavu::viewer
