/*
 * A QDoubleSpinBox that reports user changes through two signals. valueEdited follows each step
 * while a stepping key is held or the wheel turns. valueCommitted is sent when the value settles
 * and differs from known_. known_ follows setValue through valueChanged, but not changes made by
 * stepping, typing or accessibility; those reach it only through commitIfChanged. keyHeld_, typed_
 * and the wheel's turning() decide when a commit may happen.
 */
#include "ui/instruments/numeric_spin.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/instruments/wheel_guard.h"

namespace tavu::ui {

namespace {

bool StepsKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}  // namespace

NumericSpin::NumericSpin(QWidget* parent) : QDoubleSpinBox(parent), wheel_(new WheelGuard(this)) {
  setKeyboardTracking(false);  // a typed number counts once it is entered
  setAccelerated(false);
  known_ = value();
  // While a key is held, its release does the commit instead.
  connect(wheel_, &WheelGuard::settled, this, [this] {
    if (keyHeld_ == 0) commitIfChanged();
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  connect(this, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    // Without this check, a user's change would move known_ at once, and commitIfChanged would
    // never see a difference.
    if (!userChange_ && !typed_) known_ = v;
  });
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    if (!typed_) return;
    typed_ = false;
    commitIfChanged();
  });
}

void NumericSpin::setTypingEnabled(bool enabled) { lineEdit()->setReadOnly(!enabled); }

bool NumericSpin::isTypingEnabled() const { return !lineEdit()->isReadOnly(); }

void NumericSpin::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  NotifyAccessibleName(this);
}

void NumericSpin::stepBy(int steps) {
  const double before = value();
  userChange_ = true;
  QDoubleSpinBox::stepBy(steps);
  userChange_ = false;
  // A step replaces whatever was typed, so editingFinished must not commit it again.
  typed_ = false;
  // A single step commits at once; during a held key or a turning wheel, only valueEdited is sent.
  if (keyHeld_ == 0 && !wheel_->turning())
    commitIfChanged();
  else if (value() != before)
    emit valueEdited(value());
}

void NumericSpin::keyPressEvent(QKeyEvent* event) {
  if (StepsKey(event->key())) keyHeld_ = event->key();
  QDoubleSpinBox::keyPressEvent(event);
}

void NumericSpin::keyReleaseEvent(QKeyEvent* event) {
  QDoubleSpinBox::keyReleaseEvent(event);
  // Auto-repeated presses send releases flagged isAutoRepeat; only the real release ends the hold.
  if (event->key() != keyHeld_ || event->isAutoRepeat()) return;
  keyHeld_ = 0;
  if (!wheel_->turning()) commitIfChanged();
}

void NumericSpin::focusOutEvent(QFocusEvent* event) {
  keyHeld_ = 0;  // its release goes elsewhere
  QDoubleSpinBox::focusOutEvent(event);
  // Losing focus commits anything pending, a typed number included.
  commitIfChanged();
}

void NumericSpin::commitIfChanged() {
  if (value() == known_) return;
  known_ = value();
  emit valueCommitted(known_);
}

bool NumericSpin::setAccessibleValue(double v) {
  userChange_ = true;
  setValue(v);
  userChange_ = false;
  commitIfChanged();
  return true;
}

QStringList NumericSpin::accessibleActions() const {
  return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

void NumericSpin::doAccessibleAction(const QString& name) {
  if (name == QAccessibleActionInterface::increaseAction()) stepBy(1);
  if (name == QAccessibleActionInterface::decreaseAction()) stepBy(-1);
}

}  // namespace tavu::ui
