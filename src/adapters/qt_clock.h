#pragma once
#include <QtGlobal>

#include "core/platform/clock.h"

namespace tavu::adapters {

// The local wall clock.
class QtClock final : public platform::Clock {
 public:
  DateTime now() const override;
  // The local date and time at `utcMs` milliseconds since the epoch. Calls
  // within one UTC minute share the zone's offset, asked of the system once:
  // zones change their offsets on whole minutes, and asking costs a look at
  // the zone's file, where a live frame asks the time three times a second.
  DateTime at(qint64 utcMs) const;

 private:
  mutable qint64 minute_ = -1;  // the UTC minute the offset was asked for
  mutable int offsetSeconds_ = 0;
};

}  // namespace tavu::adapters
