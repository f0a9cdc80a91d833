/*
 * Fills and reduces the adaptation sample tables. Each live frame writes one byte per table at its
 * sweep position, and the adaptation steps later turn each table's 256 samples into average,
 * minimum and maximum slots kept after them.
 */
#include "core/map/adaptation_samples.h"

#include "core/platform/locale.h"

namespace tavu {

namespace as = adaptation_samples;

void RecordAdaptationSample(AdaptationData& data, const Bytes& frame) {
  // Frames too short to carry the sweep byte are ignored. A table whose byte lies past the end of
  // the frame keeps its old sample.
  if (data.AdaptationState == as::kIdle || frame.size() <= as::kSweepIndex) return;
  const std::size_t position = frame[as::kSweepIndex];
  for (std::size_t t = 0; t < as::kTables; ++t) {
    const std::size_t at = as::kFrameBytes[t];
    if (at < frame.size()) data.at(t, position) = frame[at];
  }
}

void UpdateSampleStatistics(AdaptationData& data) {
  for (std::size_t t = 0; t < as::kTables; ++t) {
    long sum = 0;
    int count = 0;
    int minimum = 255;
    int maximum = 0;
    for (std::size_t i = 0; i < as::kSamples; ++i) {
      const int sample = data.at(t, i);
      sum += sample;
      // Zeros add nothing to the sum: samples 10, 0 and 11 give 21 / 2 = 10.5, which rounds half
      // to even to 10.
      if (sample != 0) ++count;
      if (sample != 0 && sample < minimum) {
        minimum = sample;
        data.at(t, as::kMinimum) = static_cast<std::uint8_t>(sample);
      }
      if (sample > maximum) {
        maximum = sample;
        data.at(t, as::kMaximum) = static_cast<std::uint8_t>(sample);
      }
    }
    if (count > 0)
      data.at(t, as::kAverage) = static_cast<std::uint8_t>(platform::RoundHalfEven(static_cast<double>(sum) / count));
  }
}

}  // namespace tavu
