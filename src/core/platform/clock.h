#pragma once
#include "core/platform/bytes.h"

namespace tavu::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time, milliseconds included.
  virtual DateTime now() const = 0;
};

}  // namespace tavu::platform
