#pragma once
// The adaptation's state number and its sample tables: while an adaptation
// runs, the live decoder stores nine bytes of every live frame into nine
// tables at the frame's sweep position; the adaptation's steps reduce them to
// averages, minima and maxima.
#include <array>
#include <cstdint>

#include "core/platform/bytes.h"

namespace tavu {

namespace adaptation_samples {
inline constexpr std::size_t kTables = 9;
inline constexpr std::size_t kSamples = 256;
inline constexpr std::size_t kTableSize = 259;  // 256 samples, average, minimum, maximum
inline constexpr std::size_t kAverage = 256;
inline constexpr std::size_t kMinimum = 257;
inline constexpr std::size_t kMaximum = 258;
inline constexpr std::size_t kSweepIndex = 36;  // live-frame byte: the sample position
// The live-frame byte each table records: P1 low byte, MAP low byte, cylinder-1
// petrol time low byte, multiplier, gas temperature, reducer temperature,
// lambda 1, lambda 2, engine speed.
inline constexpr std::array<std::size_t, kTables> kFrameBytes{24, 26, 6, 28, 33, 32, 22, 55, 21};
inline constexpr int kIdle = -1;
}  // namespace adaptation_samples

struct AdaptationData {
  int AdaptationState = adaptation_samples::kIdle;  // -1: no adaptation runs
  std::array<std::uint8_t, adaptation_samples::kTables * adaptation_samples::kTableSize> AdaptationSamples{};

  std::uint8_t& at(std::size_t table, std::size_t index) {
    return AdaptationSamples[table * adaptation_samples::kTableSize + index];
  }
  std::uint8_t at(std::size_t table, std::size_t index) const {
    return AdaptationSamples[table * adaptation_samples::kTableSize + index];
  }
  std::uint8_t average(std::size_t table) const { return at(table, adaptation_samples::kAverage); }
  std::uint8_t minimum(std::size_t table) const { return at(table, adaptation_samples::kMinimum); }
};

// Stores the nine bytes of a live frame (start byte first, at least 56 bytes)
// at its sweep position, while an adaptation runs.
void RecordAdaptationSample(AdaptationData& data, const Bytes& frame);

// For each table: the average of the samples that are not 0 (rounded half to
// even; kept when every sample is 0), the smallest sample that is not 0 (kept
// when there is none below 255), the largest sample (kept when all are 0).
void UpdateSampleStatistics(AdaptationData& data);

}  // namespace tavu
