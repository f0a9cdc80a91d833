#pragma once
// Marks on a recording's time axis: where an error appears and where it
// clears, where the fuel switches between petrol and gas, where the recording
// has a gap.
#include <cstdint>
#include <string>
#include <vector>

#include "core/viewer/recording_data.h"

namespace tavu::viewer {

enum class MarkKind { ErrorAppears, ErrorClears, ToGas, ToPetrol, Gap };

struct Mark {
  std::int64_t time = 0;  // the row where it happens (a gap: the last row before it)
  MarkKind kind = MarkKind::Gap;
  std::string error;        // the error that appears or clears, without its number in the list
  std::int64_t length = 0;  // a gap's length, ms
  friend bool operator==(const Mark&, const Mark&) = default;
};

// The marks of a recording in time order. Errors listed in the first row
// appear there; an error is the same error whatever its number in the list;
// the fuel of the first row is no switch.
std::vector<Mark> MarksOf(const RecordingData& data, std::int64_t gapMs = kGapMs);

}  // namespace tavu::viewer
