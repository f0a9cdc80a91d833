// The wall clock in a zone with summer time: the local time is right on both
// sides of a change of offset, read in order as a running clock reads it,
// and agrees with Qt's own local time now.
#include "adapters/qt_clock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <ctime>

namespace tavu {
namespace {

class QtClockTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("TZ", "Europe/Warsaw");
    tzset();
  }
  static qint64 Utc(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC).toMSecsSinceEpoch();
  }
};

TEST_F(QtClockTest, FollowsTheZoneAcrossItsChangesOfOffset) {
  struct Case {
    qint64 utc;
    DateTime local;
  };
  const Case cases[] = {
      // Spring: 01:00 UTC is 02:00 winter time, which becomes 03:00 summer time.
      {Utc(2026, 3, 29, 0, 59, 0), {2026, 3, 29, 1, 59, 0, 0}},
      {Utc(2026, 3, 29, 0, 59, 59, 999), {2026, 3, 29, 1, 59, 59, 999}},
      {Utc(2026, 3, 29, 1, 0, 0), {2026, 3, 29, 3, 0, 0, 0}},
      {Utc(2026, 3, 29, 1, 0, 30, 250), {2026, 3, 29, 3, 0, 30, 250}},
      // Autumn: 01:00 UTC is 03:00 summer time, which becomes 02:00 again.
      {Utc(2026, 10, 25, 0, 59, 59, 999), {2026, 10, 25, 2, 59, 59, 999}},
      {Utc(2026, 10, 25, 1, 0, 0), {2026, 10, 25, 2, 0, 0, 0}},
      // A clock set back across midnight, into the year before.
      {Utc(2026, 1, 1, 0, 0, 5), {2026, 1, 1, 1, 0, 5, 0}},
      {Utc(2025, 12, 31, 22, 59, 59, 500), {2025, 12, 31, 23, 59, 59, 500}},
      // Before the epoch.
      {Utc(1969, 12, 31, 23, 59, 59, 1), {1970, 1, 1, 0, 59, 59, 1}},
  };
  const adapters::QtClock clock;
  for (const Case& c : cases) {
    const DateTime t = clock.at(c.utc);
    EXPECT_EQ(t, c.local) << QDateTime::fromMSecsSinceEpoch(c.utc, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
  }
}

TEST_F(QtClockTest, NowIsQtsLocalTime) {
  const adapters::QtClock clock;
  const QDateTime before = QDateTime::currentDateTime();
  const DateTime now = clock.now();
  const QDateTime after = QDateTime::currentDateTime();
  const QDateTime read(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second, now.millisecond));
  EXPECT_LE(before, read);
  EXPECT_LE(read, after);
}

}  // namespace
}  // namespace tavu
