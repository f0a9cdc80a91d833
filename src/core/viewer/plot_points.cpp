#include "core/viewer/plot_points.h"

#include <algorithm>
#include <cmath>

namespace tavu::viewer {

PlotColumns ColumnsOf(const std::vector<std::int64_t>& times, double from, double to, int width) {
  PlotColumns c;
  c.from = from;
  c.to = to;
  c.width = std::max(1, width);
  const auto lower = [&](double t) {
    return static_cast<std::size_t>(
        std::lower_bound(times.begin(), times.end(), t, [](std::int64_t a, double b) { return static_cast<double>(a) < b; }) -
        times.begin());
  };
  const std::size_t first = lower(from);
  const std::size_t last = static_cast<std::size_t>(
      std::upper_bound(times.begin(), times.end(), to, [](double a, std::int64_t b) { return a < static_cast<double>(b); }) -
      times.begin());
  c.before = first > 0 ? first - 1 : 0;
  c.after = std::min(times.size(), last + 1);
  c.starts.resize(static_cast<std::size_t>(c.width) + 1);
  const double span = to > from ? to - from : 1.0;
  // Column k begins at from + k * span / width; the rows in the view are walked once.
  std::size_t row = first;
  for (int k = 0; k < c.width; ++k) {
    c.starts[static_cast<std::size_t>(k)] = row;
    const double end = from + span * (k + 1) / c.width;
    while (row < last && static_cast<double>(times[row]) < end) ++row;
  }
  c.starts[static_cast<std::size_t>(c.width)] = last;
  return c;
}

std::vector<PlotPoint> PlotPointsOf(const PlotColumns& columns, const std::vector<std::int64_t>& times,
                                    const std::vector<float>& values, std::int64_t gapMs) {
  std::vector<PlotPoint> points;
  if (times.empty() || values.size() != times.size()) return points;
  const double span = columns.to > columns.from ? columns.to - columns.from : 1.0;
  const double scale = columns.width / span;
  const auto xOf = [&](std::size_t row) {
    return static_cast<float>((static_cast<double>(times[row]) - columns.from) * scale);
  };
  std::size_t lastRow = 0;
  bool any = false;
  bool broken = false;  // a row with no value since the last point
  // One point for `row`, joined to the last when no gap or missing value lies between.
  const auto add = [&](std::size_t row, bool sameColumn) {
    const bool joined = any && !broken && (sameColumn || times[row] - times[lastRow] <= gapMs);
    points.push_back({xOf(row), values[row], joined});
    lastRow = row;
    any = true;
    broken = false;
  };
  const auto addRows = [&](std::size_t begin, std::size_t end) {
    for (std::size_t r = begin; r < end; ++r) {
      if (std::isnan(values[r])) broken = true;
      else add(r, false);
    }
  };
  const std::size_t first = columns.starts.front();
  addRows(columns.before, first);
  for (std::size_t k = 0; k + 1 < columns.starts.size(); ++k) {
    const std::size_t begin = columns.starts[k];
    const std::size_t end = columns.starts[k + 1];
    if (end - begin <= 4) {
      addRows(begin, end);
      continue;
    }
    // Many rows: the first, the lowest and highest in their order, the last.
    std::size_t lo = end, hi = end, firstValue = end, lastValue = end;
    for (std::size_t r = begin; r < end; ++r) {
      const float v = values[r];
      if (std::isnan(v)) continue;
      if (firstValue == end) firstValue = r;
      lastValue = r;
      if (lo == end || v < values[lo]) lo = r;
      if (hi == end || v > values[hi]) hi = r;
    }
    if (firstValue == end) {
      broken = true;
      continue;
    }
    add(firstValue, false);
    const std::size_t a = std::min(lo, hi), b = std::max(lo, hi);
    if (a != firstValue) add(a, true);
    if (b != a && b != firstValue) add(b, true);
    if (lastValue != b && lastValue != firstValue) add(lastValue, true);
  }
  addRows(columns.starts.back(), columns.after);
  return points;
}

}  // namespace tavu::viewer
