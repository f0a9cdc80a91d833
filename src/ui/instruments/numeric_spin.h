#pragma once
// A small numeric field with up/down arrows. setValue() is the owner's and
// never reports. valueCommitted() comes for every step the user takes with the
// arrows, for a typed number once it is entered, and once a held key or a turn
// of the wheel (see WheelGuard) ends, when the value then differs from the one
// the owner knows; meanwhile valueEdited() follows every step.
#include <QDoubleSpinBox>

#include "ui/instruments/instrument_accessibility.h"

namespace tavu::ui {

class WheelGuard;

class NumericSpin : public QDoubleSpinBox, public AccessibleInstrument {
  Q_OBJECT
 public:
  explicit NumericSpin(QWidget* parent = nullptr);

  // Typing off leaves only the arrows, the keys and the wheel.
  void setTypingEnabled(bool enabled);
  bool isTypingEnabled() const;
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

  void stepBy(int steps) override;

  QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
  QString accessibleCaption() const override { return caption_; }
  QString accessibleValueText() const override { return text(); }
  double accessibleValue() const override { return value(); }
  double accessibleMinimum() const override { return minimum(); }
  double accessibleMaximum() const override { return maximum(); }
  double accessibleStep() const override { return singleStep(); }
  bool acceptsAccessibleValue() const override { return true; }
  bool setAccessibleValue(double value) override;
  QStringList accessibleActions() const override;
  void doAccessibleAction(const QString& name) override;

 signals:
  void valueEdited(double value);
  void valueCommitted(double value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void commitIfChanged();

  double known_ = 0;  // the value the owner knows
  bool userChange_ = false;
  bool typed_ = false;
  int keyHeld_ = 0;  // a stepping key held down, until its release
  WheelGuard* wheel_;
  QString caption_;
};

}  // namespace tavu::ui
