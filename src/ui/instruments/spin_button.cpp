/*
 * Drives an up/down button pair. A mouse press picks its half with directionAt(), emits one step
 * at once and starts repeat_ at the initial delay. The first timeout switches the timer to the
 * shorter interval, and each timeout steps only while over_ says the pointer is still on the
 * pressed half. Keys step on every press, auto-repeats included. release() stops the timer, clears
 * the held state and emits released() only if a button or key was held, so a second call stays
 * silent.
 */
#include "ui/instruments/spin_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), repeat_(new QTimer(this)) {
  // With tab focus only, a click does not move keyboard focus onto the button.
  setFocusPolicy(Qt::TabFocus);
  repeat_->setObjectName(QStringLiteral("repeat"));
  repeat_->setTimerType(Qt::PreciseTimer);
  connect(repeat_, &QTimer::timeout, this, [this] {
    // The first timeout comes after kDelayMs; from then on the timer runs at kRepeatMs until the
    // next press restarts it at the delay. While the pointer is off the half, steps are skipped
    // rather than queued, and stepping resumes when the pointer returns.
    repeat_->setInterval(kRepeatMs);
    if (pressed_ != 0 && over_) emit stepped(pressed_);
  });
}

// A press exactly on the middle line counts as down: with height 40, y 19.9 gives +1 and y 20
// gives -1.
int SpinButton::directionAt(qreal y, qreal height) { return y < height / 2 ? +1 : -1; }

void SpinButton::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  NotifyAccessibleName(this);
}

QSize SpinButton::sizeHint() const {
  const int h = fontMetrics().height();
  return {h + 8, h * 2 + 8};
}

QSize SpinButton::minimumSizeHint() const {
  const int h = fontMetrics().height();
  return {h / 2 + 6, h + 4};
}

QStringList SpinButton::accessibleActions() const {
  return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

// Each assistive action is a whole run, one step followed by released(). Unknown names emit
// nothing.
void SpinButton::doAccessibleAction(const QString& name) {
  int direction = 0;
  if (name == QAccessibleActionInterface::increaseAction()) direction = +1;
  if (name == QAccessibleActionInterface::decreaseAction()) direction = -1;
  if (direction == 0) return;
  emit stepped(direction);
  emit released();
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  // The half is fixed at the press, so moving into the other half later pauses the repeat rather
  // than reversing it.
  if (event->button() != Qt::LeftButton) return;
  pressed_ = directionAt(event->position().y(), height());
  over_ = true;
  repeat_->start(kDelayMs);
  update();
  emit stepped(pressed_);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == 0) return;
  // The pointer counts as over only inside the widget and on the half first pressed. The repaint
  // happens only when that changes, so the half pops up while the pointer is away.
  const bool over = rect().contains(event->position().toPoint()) &&
                    directionAt(event->position().y(), height()) == pressed_;
  if (over == over_) return;
  over_ = over;
  update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) release();
}

void SpinButton::release() {
  // The timer stops even when nothing was held. A held key and a held mouse button share one
  // released(), and a repaint is needed only when a half was drawn down.
  repeat_->stop();
  const bool held = pressed_ != 0 || keyHeld_;
  keyHeld_ = false;
  if (!held) return;
  if (pressed_ != 0) {
    pressed_ = 0;
    update();
  }
  emit released();
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
  // Each press, including every auto-repeat the platform sends, emits one step; keys use no timer.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    keyHeld_ = true;
    emit stepped(event->key() == Qt::Key_Up ? +1 : -1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void SpinButton::keyReleaseEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !event->isAutoRepeat()) {
    // While the mouse also holds a half, the key's release is left to the mouse release, so the
    // run does not end twice.
    if (keyHeld_ && pressed_ == 0) release();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
  // The focus going elsewhere ends a held key, whose release would no longer arrive here, and ends
  // a mouse hold too.
  release();
  QWidget::focusOutEvent(event);
}

void SpinButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) release();
  QWidget::changeEvent(event);
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const bool enabled = isEnabled();
  const qreal half = height() / 2.0;
  for (int direction : {+1, -1}) {
    // The 0.5 offsets put the one-pixel outline on pixel centres; the lower box starts at half the
    // height.
    const QRectF box(0.5, direction > 0 ? 0.5 : half + 0.5, width() - 1.0, half - 1.0);
    const bool down = pressed_ == direction && over_;
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    const QColor base = palette().color(QPalette::Button);
    face.setColorAt(0, down ? base.darker(125) : base.lighter(108));
    face.setColorAt(1, down ? base.darker(110) : base.darker(112));
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.setBrush(face);
    p.drawRoundedRect(box, 2, 2);

    const qreal s = std::min(box.width(), box.height()) * 0.28;
    // A pressed half shifts its arrow half a pixel down and right so it looks pushed in.
    const QPointF c = box.center() + (down ? QPointF(0.5, 0.5) : QPointF());
    QPainterPath arrow;
    // The base lies 0.5 s from the centre and the tip 0.6 s on the other side, and multiplying by
    // direction flips the pair. For +1 the base is below the centre and the tip above, because y
    // grows downward.
    arrow.moveTo(c.x() - s, c.y() + direction * s * 0.5);
    arrow.lineTo(c.x() + s, c.y() + direction * s * 0.5);
    arrow.lineTo(c.x(), c.y() - direction * s * 0.6);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawPath(arrow);
  }
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }
}

}  // namespace tavu::ui
