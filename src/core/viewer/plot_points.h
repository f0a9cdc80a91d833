#pragma once
// The points that draw a long series in a plot a few hundred pixels wide. Where
// a pixel column holds many rows, it is drawn by its first, lowest, highest and
// last value, so the picture holds every spike while the points stay a few a
// column; where rows are fewer, every row is a point. Lines break over a gap in
// the recording and over rows with no value.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavu::viewer {

// Which rows fall in which pixel column of a view: rows [starts[c], starts[c + 1])
// lie in column c, from the row before the view to the row after it (so lines
// run on to the plot's edges).
struct PlotColumns {
  double from = 0;  // the view's first and last moment, ms
  double to = 0;
  int width = 0;  // pixel columns
  std::size_t before = 0;  // the row drawn left of the view (the first row when none)
  std::size_t after = 0;   // one past the row drawn right of it
  std::vector<std::size_t> starts;  // width + 1 entries
};

// The lowest and highest value of each whole block of kBlockRows rows (NaN
// ignored; +inf and -inf for a block with none), so a pixel column of many
// rows is read a block at a time. Blocks stay true while rows are only appended.
inline constexpr std::size_t kBlockRows = 32;
struct BlockExtremes {
  std::vector<float> lo, hi;
};
BlockExtremes BlockExtremesOf(const std::vector<float>& values);

// The columns of the view [from, to] over `width` pixels. Times never decrease.
PlotColumns ColumnsOf(const std::vector<std::int64_t>& times, double from, double to, int width);

struct PlotPoint {
  float x = 0;          // pixels from the view's left edge (outside 0..width for the rows beyond it)
  float y = 0;          // the value
  bool joined = false;  // a line runs to it from the point before
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// The points of one series (a value a row; NaN for none) in the view;
// `blocks`, when given, are the series' block extremes.
std::vector<PlotPoint> PlotPointsOf(const PlotColumns& columns, const std::vector<std::int64_t>& times,
                                    const std::vector<float>& values, std::int64_t gapMs,
                                    const BlockExtremes* blocks = nullptr);

}  // namespace tavu::viewer
