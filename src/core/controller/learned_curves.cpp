#include "core/controller/learned_curves.h"

#include <algorithm>

#include "core/platform/locale.h"

namespace tavu {
namespace {

constexpr std::size_t kTableSize = 256;
constexpr int kPasses = 4;
// The curves are rebuilt while the window lies at these positions, once a sweep.
constexpr int kRebuildFirst = 128;
constexpr int kRebuildLast = 134;
// A bin is drawn and smoothed only above this average pressure.
constexpr int kMinimumAverage = 5;
// Within five positions of the last accepted bin the average must rise by this
// much per position short of five; further on it may fall by as much per position.
constexpr double kRejectSlope = 0.85;
constexpr int kRejectReach = 5;
// The cursor's lines run off the plot to the right and to the top.
constexpr double kCursorRight = 100;
constexpr double kCursorTop = 500;

// Where each curve byte of the frame goes: petrol i, i+1, i+2 from bytes 38, 40,
// 41; gas i+2, i+3, i+4 from bytes 42, 44, 46. Bytes 37, 39, 43, 45 are not kept.
struct WindowByte {
  std::size_t frameByte;
  std::size_t offset;
  bool petrol;
};
constexpr WindowByte kWindow[] = {{38, 0, true}, {40, 1, true}, {41, 2, true},
                                  {42, 2, false}, {44, 3, false}, {46, 4, false}};

void SortByTime(window::Series& series) {
  std::stable_sort(series.points.begin(), series.points.end(),
                   [](const window::ChartPoint& a, const window::ChartPoint& b) { return a.x < b.x; });
}

}  // namespace

LearnedCurves::LearnedCurves(window::WindowModel& model, LearnedTables& tables) : model_(model), tables_(tables) {}

void LearnedCurves::StoreLearnedCurves(const Bytes& frame) {
  if (frame.size() <= learned::kCurveSelect) return;
  const std::size_t i = frame[learned::kSweepIndex];
  for (const WindowByte& w : kWindow) {
    const std::size_t position = i + w.offset;
    if (position >= kTableSize) continue;  // past the end of the table
    (w.petrol ? tables_.LearnedPetrolTable : tables_.LearnedGasTable)[position] = frame[w.frameByte];
  }
  tables_.LastSweepIndex = static_cast<std::uint8_t>(i);
  UpdateLearnedCurves(frame[learned::kCurveSelect]);
}

void LearnedCurves::UpdateLearnedCurves(int select) {
  auto& one = model_.Chart1.series;
  auto& two = model_.Chart2.series;

  const double pb = model_.Skala_PB_time.value;
  const double map = model_.Slala_P_MAP.value;
  auto& cursor = one[learned::kCursor];
  cursor.clear();
  cursor.add(pb, map, colors::kRed);
  cursor.add(kCursorRight, map, colors::kRed);
  cursor.add(pb, kCursorTop, colors::kRed);
  cursor.add(pb, map, colors::kRed);
  two[learned::kCursor].points = cursor.points;

  if (tables_.LastSweepIndex < kRebuildFirst || tables_.LastSweepIndex > kRebuildLast) return;

  const bool rawPoints = select != 3;
  Accepted at;
  BuildBins(tables_.LearnedGasTable);
  one[learned::kGasCurve].clear();
  one[learned::kGasPoints].clear();
  at.a0 = 0;
  RunPasses(tables_.LearnedGasTable, at, one[learned::kGasCurve], select == 2 || select == 3,
            one[learned::kGasPoints], rawPoints, colors::kGreen);

  BuildBins(tables_.LearnedPetrolTable);
  one[learned::kPetrolCurve].clear();
  one[learned::kPetrolPoints].clear();
  tables_.CurveReadyWord.clear();
  at.a0 = 0;
  if (RunPasses(tables_.LearnedPetrolTable, at, one[learned::kPetrolCurve], select == 1 || select == 3,
                one[learned::kPetrolPoints], rawPoints, colors::kRed))
    tables_.CurveReadyWord = kCurveReady;

  for (std::size_t s : {learned::kGasCurve, learned::kPetrolCurve, learned::kGasPoints, learned::kPetrolPoints})
    two[s].points = one[s].points;
}

// Bin v collects up to four positions j at which the table holds v; position 0
// never counts, and neither does the value 0 (no data).
void LearnedCurves::BuildBins(const std::array<std::uint8_t, 256>& table) {
  bins_.fill(Bin{});
  for (std::size_t j = 0; j < kTableSize; ++j) {
    auto& entries = bins_[table[j]].entries;
    const auto free = std::find(entries.begin(), entries.end(), 0);
    if (free != entries.end()) *free = static_cast<std::uint8_t>(j);
  }
  bins_[0].entries.fill(0);
}

bool LearnedCurves::RunPasses(const std::array<std::uint8_t, 256>& table, Accepted& at, window::Series& curve,
                              bool drawCurve, window::Series& points, bool drawPoints, Rgb color) {
  bool drew = false;
  for (int pass = 1; pass <= kPasses; ++pass) {
    const bool last = pass == kPasses;
    int d0 = 0, d1 = 0, d2 = 0;
    for (int j = 0; j < static_cast<int>(kTableSize); ++j) {
      Bin& b = bins_[static_cast<std::size_t>(j)];
      int n = 0, sum = 0;
      for (const auto slot : b.entries) {
        n += slot != 0;
        sum += slot;
      }
      if (n > 0) b.average = static_cast<std::uint8_t>(platform::RoundHalfEven(static_cast<double>(sum) / n));
      bins_[0].entries.fill(0);

      if (n > 0 && d0 > 0 && (b.average - d0) < -kRejectSlope * (j - at.a0 - kRejectReach)) {
        b.average = 0;
        continue;
      }
      if (n > 0) {
        at.a2 = at.a1;
        d2 = d1;
        at.a1 = at.a0;
        d1 = d0;
        at.a0 = j;
        d0 = b.average;
      }
      if (b.average > kMinimumAverage && d2 > 0 && at.a0 != at.a2) {
        // The middle one of the last three accepted bins gets the straight-line
        // value between its neighbours, and keeps its own average beside it.
        Bin& middle = bins_[static_cast<std::size_t>(at.a1)];
        const double line = static_cast<double>(at.a1 - at.a2) * (d0 - d2) / (at.a0 - at.a2) + d2;
        const std::uint8_t own = middle.average;
        middle.entries[0] = static_cast<std::uint8_t>(platform::RoundHalfEven(line) & 0xFF);
        middle.entries[1] = own;
      }
      if (last && drawCurve && b.average > kMinimumAverage) {
        curve.add(at.a1 / 10.0, bins_[static_cast<std::size_t>(at.a1)].average, color);
        drew = true;
      }
      if (last && drawPoints && table[static_cast<std::size_t>(j)] > 0)
        points.add(table[static_cast<std::size_t>(j)] / 10.0, j, color);
    }
  }
  SortByTime(curve);
  return drew;
}

}  // namespace tavu
