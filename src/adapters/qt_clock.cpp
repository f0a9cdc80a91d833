/*
 * Converts UTC milliseconds to local calendar fields. The zone offset is cached per UTC minute in
 * mutable members, so const calls can refresh it.
 */
#include "adapters/qt_clock.h"

#include <QDateTime>

namespace tavu::adapters {

DateTime QtClock::now() const { return at(QDateTime::currentMSecsSinceEpoch()); }

DateTime QtClock::at(qint64 utcMs) const {
  constexpr qint64 kMinuteMs = 60000;
  // Floor division puts negative times in the minute before: -1 ms gives (-1+1)/60000-1 = -1, not
  // 0.
  const qint64 minute = utcMs >= 0 ? utcMs / kMinuteMs : (utcMs + 1) / kMinuteMs - 1;
  if (minute != minute_) {
    offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(minute * kMinuteMs).offsetFromUtc();
    minute_ = minute;
  }
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(utcMs + qint64{offsetSeconds_} * 1000, Qt::UTC);
  const QDate d = t.date();
  const QTime time = t.time();
  return {d.year(), d.month(), d.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

}  // namespace tavu::adapters
