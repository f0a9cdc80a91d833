#include "ui/instruments/wheel_guard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavu::ui {

WheelGuard::WheelGuard(QWidget* control) : QObject(control), control_(control), timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("wheel_settle"));
  timer_->setSingleShot(true);
  timer_->setInterval(kSettleMs);
  connect(timer_, &QTimer::timeout, this, &WheelGuard::settled);
  // Lists and spin boxes take the focus from the wheel by default.
  if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(this);
}

bool WheelGuard::turning() const { return timer_->isActive(); }

void WheelGuard::settle() {
  if (!timer_->isActive()) return;
  timer_->stop();
  emit settled();
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      if (!control_->hasFocus()) {
        event->ignore();  // for the parents
        return true;
      }
      timer_->start();  // before the control moves, so its change is seen as the turn's
      break;
    case QEvent::FocusOut:
    case QEvent::Hide:
      settle();
      break;
    case QEvent::EnabledChange:
      if (!control_->isEnabled()) settle();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tavu::ui
