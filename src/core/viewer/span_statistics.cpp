/*
 * Gives the lowest, highest and mean value of one series over the rows whose time lies in a closed
 * span. It finds those rows by binary search on the sorted times and skips NaN values.
 */
#include "core/viewer/span_statistics.h"

#include <algorithm>
#include <cmath>

namespace tavu::viewer {

SpanStatistics StatisticsOf(const std::vector<std::int64_t>& times, const std::vector<float>& values,
                            std::int64_t from, std::int64_t to) {
  if (from > to) std::swap(from, to);
  SpanStatistics s;
  // Series of different lengths give a count of 0.
  if (values.size() != times.size()) return s;
  const auto begin = static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), from) - times.begin());
  // Both ends are included: with times {0, 100, 200}, from = 100 and to = 200 select rows 1 and 2.
  const auto end = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), to) - times.begin());
  double sum = 0;
  for (std::size_t r = begin; r < end; ++r) {
    const double v = values[r];
    if (std::isnan(v)) continue;
    // The first value seeds both extremes, since the zero defaults are no values.
    if (s.count == 0) s.minimum = s.maximum = v;
    s.minimum = std::min(s.minimum, v);
    s.maximum = std::max(s.maximum, v);
    sum += v;
    ++s.count;
  }
  // Without any value the mean stays 0, like the extremes.
  if (s.count > 0) s.mean = sum / static_cast<double>(s.count);
  return s;
}

}  // namespace tavu::viewer
