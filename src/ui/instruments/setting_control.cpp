/*
 * Implements the shared whole-number setting. Every user path (mouse drag, wheel notches, keys and
 * assistive actions) goes through edit(), which quantises the value onto the step grid and shows
 * it through display(). Every way of letting go goes through commit(), which emits
 * valueCommitted() only when value_ differs from reported_. setValue() and setRange() update
 * reported_ themselves, so an owner's change is never reported back. dragging_ and keyHeld_ hold
 * back the wheel's settled commit while another gesture is still going on.
 */
#include "ui/instruments/setting_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/instruments/wheel_guard.h"

namespace tavu::ui {

SettingControl::SettingControl(QWidget* parent) : QWidget(parent), wheel_(new WheelGuard(this)) {
  setFocusPolicy(Qt::StrongFocus);
  // When the wheel's turn settles, the leftover fraction of a notch is dropped so the next turn
  // starts from zero. The commit waits if a drag or a held key still owns the value, since that
  // gesture's own release commits.
  connect(wheel_, &WheelGuard::settled, this, [this] {
    wheelRemainder_ = 0;
    if (!dragging_ && !keyHeld_) commit();
  });
}

int SettingControl::quantise(int value, int minimum, int maximum, int step) {
  if (maximum < minimum) std::swap(minimum, maximum);
  value = std::clamp(value, minimum, maximum);
  if (step <= 1) return value;
  // The offset is taken in long long so that value - minimum cannot overflow. For example, minimum
  // 10, step 4 and value 12 give offset 2, which (2 + 2) / 4 * 4 snaps up to 4, so the result is
  // 14.
  const long long offset = static_cast<long long>(value) - minimum;
  long long snapped = (offset + step / 2) / step * step;  // offset >= 0: halves go up
  // The top grid point may lie past maximum when the range is not a whole number of steps. With
  // minimum 0, maximum 10, step 4 and value 10, offset 10 snaps to 12, which this pulls back to 8.
  if (minimum + snapped > maximum) snapped -= step;
  return static_cast<int>(minimum + snapped);
}

// Returns whether the shown value changed, so edit() emits valueEdited() only on a real change. It
// repaints and tells assistive technology, but never touches reported_.
bool SettingControl::display(int value) {
  if (value == value_) return false;
  value_ = value;
  update();
  NotifyAccessibleValue(this, value_);
  return true;
}

// The owner's value is clamped but not quantised onto the step grid. reported_ follows it, so
// commit() stays silent until the user moves the value.
void SettingControl::setValue(int value) {
  display(std::clamp(value, minimum_, maximum_));
  reported_ = value_;
}

void SettingControl::setRange(int minimum, int maximum) {
  // An inverted range collapses onto minimum instead of being swapped as quantise() does.
  if (maximum < minimum) maximum = minimum;
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  // A value pulled into the new range is the owner's doing, not the user's.
  const bool wasReported = value_ == reported_;
  display(std::clamp(value_, minimum_, maximum_));
  // A value the owner already knew stays known after the clamp. A pending user edit that the clamp
  // moves is still left for commit() to report.
  if (wasReported) reported_ = value_;
  update();
}

void SettingControl::setSingleStep(int step) {
  // Steps below one become one, so every key and wheel move changes the value by at least one.
  step = std::max(1, step);
  if (step == step_) return;
  step_ = step;
}

void SettingControl::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  captionChanged();
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

// Nothing is emitted when quantising lands on the value already shown, e.g. a drag that stays
// within one step.
void SettingControl::edit(int value) {
  if (display(quantise(value, minimum_, maximum_, step_))) emit valueEdited(value_);
}

void SettingControl::commit() {
  if (value_ == reported_) return;
  reported_ = value_;
  emit valueCommitted(value_);
}

void SettingControl::setAccessibleUnit(double origin, double scale) {
  // A zero or non-finite scale would make setAccessibleValue() divide by zero or produce NaN, so
  // such a unit is ignored and the previous one is kept.
  if (scale == 0 || !std::isfinite(scale) || !std::isfinite(origin)) return;
  origin_ = origin;
  scale_ = scale;
}

bool SettingControl::setAccessibleValue(double value) {
  if (!std::isfinite(value)) return false;
  // Converts from the unit back to a position. With origin 0.40 and scale 0.01, a value of 1.234
  // gives 83.4, which is clamped to the range, rounded to 83 and then quantised by edit().
  const double position = std::clamp<double>((value - origin_) / scale_, minimum_, maximum_);
  edit(static_cast<int>(std::lround(position)));
  commit();  // a value set from outside is a release
  return true;
}

QStringList SettingControl::accessibleActions() const {
  return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

void SettingControl::doAccessibleAction(const QString& name) {
  // Each known action is one step plus an immediate release. An unknown name returns before
  // commit().
  if (name == QAccessibleActionInterface::increaseAction())
    edit(value_ + step_);
  else if (name == QAccessibleActionInterface::decreaseAction())
    edit(value_ - step_);
  else
    return;
  commit();
}

// By default a press anywhere takes hold. A press that grabsAt() refuses is ignored, so it passes
// to the parent.
bool SettingControl::grabsAt(const QPointF&) const { return true; }

void SettingControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !grabsAt(event->position())) {
    event->ignore();
    return;
  }
  wheel_->settle();  // a wheel change still settling belongs to the turn before this one
  // Any earlier change still pending is reported before the drag begins, so it is not merged into
  // the drag's report.
  commit();
  dragging_ = true;
  edit(valueAt(event->position()));
}

void SettingControl::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) edit(valueAt(event->position()));
}

void SettingControl::mouseReleaseEvent(QMouseEvent* event) {
  // A release of another button, or one after a refused press, does nothing.
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  commit();
}

// Turning the wheel during a drag is ignored. angleDelta is summed because fine wheels send
// fractions of a 120-unit notch: deltas of 40, 40 and 50 make one notch at 130 and leave 10.
// Division truncates toward zero, so -130 gives -1 with -10 carried. No commit happens here.
void SettingControl::wheelEvent(QWheelEvent* event) {
  if (dragging_) return;
  wheelRemainder_ += event->angleDelta().y();
  const int notches = wheelRemainder_ / 120;
  wheelRemainder_ -= notches * 120;
  if (notches != 0) edit(value_ + notches * step_);
  event->accept();
}

void SettingControl::keyPressEvent(QKeyEvent* event) {
  // Home and End jump to the ends. Every press, auto-repeats included, goes through edit() and is
  // reported once at the real release. Other keys go to QWidget.
  int target = value_;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
      target = value_ + step_;
      break;
    case Qt::Key_Down:
    case Qt::Key_Left:
      target = value_ - step_;
      break;
    case Qt::Key_PageUp:
      target = value_ + step_ * pageSteps_;
      break;
    case Qt::Key_PageDown:
      target = value_ - step_ * pageSteps_;
      break;
    case Qt::Key_Home:
      target = minimum_;
      break;
    case Qt::Key_End:
      target = maximum_;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  keyHeld_ = true;
  edit(target);
}

void SettingControl::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases arrive between repeated presses and must not commit; only the final real
  // release does.
  if (keyHeld_ && !event->isAutoRepeat()) {
    keyHeld_ = false;
    commit();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void SettingControl::focusOutEvent(QFocusEvent* event) {
  // Losing focus ends a held key, because its release then goes to another widget. A drag keeps
  // going, since the mouse release still ends it.
  keyHeld_ = false;
  if (!dragging_) commit();
  QWidget::focusOutEvent(event);
}

void SettingControl::changeEvent(QEvent* event) {
  // Disabling the control mid-gesture ends the drag and the held key and reports the value
  // reached, because a disabled widget gets no further mouse or key events to end them.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    dragging_ = false;
    keyHeld_ = false;
    commit();
  }
  QWidget::changeEvent(event);
}

}  // namespace tavu::ui
