#pragma once
// Input as the window system delivers it, and a widget's timer run when due,
// so that tests of the wheel and of held keys need no wall clock.
#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

namespace tavu::testing {

// One notch of the wheel (angleDelta 120, or -120 towards the user) over the
// middle of `widget`. Delivered as the window system's own event: the wheel may
// give the widget the focus, and an event the widget leaves goes on to its
// parents. True when some widget took it.
inline bool Notch(QWidget* widget, int delta = 120) {
  const QPointF at = QRectF(widget->rect()).center();
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(widget, &wheel);
  return wheel.isAccepted();
}

// A key held down: its press, `repeats` auto-repeated presses (each with its
// auto-repeated release, as X11 sends them), and `release` its release.
inline void HoldKey(QWidget* widget, Qt::Key key, int repeats, bool release = true) {
  QTest::simulateEvent(widget, true, key, Qt::NoModifier, QString(), false);
  for (int i = 0; i < repeats; ++i) {
    QTest::simulateEvent(widget, false, key, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(widget, true, key, Qt::NoModifier, QString(), true);
  }
  if (release) QTest::simulateEvent(widget, false, key, Qt::NoModifier, QString(), false);
}

// Runs a started timer's time-out now, as its time coming would.
inline bool Fire(QTimer* timer) {
  if (timer == nullptr || !timer->isActive()) return false;
  QTimerEvent due(timer->timerId());
  QCoreApplication::sendEvent(timer, &due);
  return true;
}

}  // namespace tavu::testing
