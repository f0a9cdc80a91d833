#include "core/viewer/plot_points.h"

#include <algorithm>
#include <cmath>

namespace tavu::viewer {

BlockExtremes BlockExtremesOf(const std::vector<float>& values) {
  BlockExtremes b;
  const std::size_t count = values.size() / kBlockRows;
  b.lo.assign(count, INFINITY);
  b.hi.assign(count, -INFINITY);
  for (std::size_t k = 0; k < count; ++k) {
    for (std::size_t r = k * kBlockRows; r < (k + 1) * kBlockRows; ++r) {
      const float v = values[r];
      b.lo[k] = v < b.lo[k] ? v : b.lo[k];
      b.hi[k] = v > b.hi[k] ? v : b.hi[k];
    }
  }
  return b;
}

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
                                    const std::vector<float>& values, std::int64_t gapMs,
                                    const BlockExtremes* blocks) {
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
    // Many rows: the first, the lowest and highest, the last. Within one
    // pixel column the order of the lowest and highest cannot be seen; the one
    // nearer the first value comes first.
    std::size_t firstValue = begin;
    while (firstValue < end && std::isnan(values[firstValue])) ++firstValue;
    if (firstValue == end) {
      broken = true;
      continue;
    }
    std::size_t lastValue = end - 1;
    while (std::isnan(values[lastValue])) --lastValue;
    // A NaN never replaces the running value. Whole blocks are read from their extremes.
    float lo = values[firstValue], hi = lo;
    const auto scan = [&](std::size_t from, std::size_t to) {
      for (std::size_t r = from; r < to; ++r) {
        const float v = values[r];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
      }
    };
    const std::size_t stop = lastValue + 1;
    const std::size_t wholeFrom = (firstValue + kBlockRows) / kBlockRows;  // the first block after firstValue's
    const std::size_t wholeTo = blocks ? std::min(stop / kBlockRows, blocks->lo.size()) : 0;
    if (wholeFrom < wholeTo) {
      scan(firstValue + 1, wholeFrom * kBlockRows);
      for (std::size_t k = wholeFrom; k < wholeTo; ++k) {
        lo = blocks->lo[k] < lo ? blocks->lo[k] : lo;
        hi = blocks->hi[k] > hi ? blocks->hi[k] : hi;
      }
      scan(wholeTo * kBlockRows, stop);
    } else {
      scan(firstValue + 1, stop);
    }
    add(firstValue, false);
    const float middle = (xOf(firstValue) + xOf(lastValue)) / 2;
    const bool lowFirst = values[firstValue] - lo <= hi - values[firstValue];
    points.push_back({middle, lowFirst ? lo : hi, true});
    points.push_back({middle, lowFirst ? hi : lo, true});
    if (lastValue != firstValue) add(lastValue, true);
  }
  addRows(columns.starts.back(), columns.after);
  return points;
}

}  // namespace tavu::viewer
