#pragma once
// The lowest, highest and mean value of a series over a span of a recording.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavu::viewer {

struct SpanStatistics {
  std::size_t count = 0;  // rows in the span that hold a value; the rest is meaningless without one
  double minimum = 0;
  double maximum = 0;
  double mean = 0;  // of the rows, each counted once
};

// Over the rows whose time lies in [from, to] (either order).
SpanStatistics StatisticsOf(const std::vector<std::int64_t>& times, const std::vector<float>& values,
                            std::int64_t from, std::int64_t to);

}  // namespace tavu::viewer
