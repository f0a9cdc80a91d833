/*
 * Gives Qt's accessibility layer an interface for each widget that implements
 * AccessibleInstrument, and replaces Qt's own interface for check boxes and radio buttons. Factory
 * picks the interface by class name or by cast. InstrumentInterface answers every query by asking
 * the instrument at that moment, so what is heard follows the current values. The two Notify
 * functions push value and name changes to listeners, but only while accessibility is active.
 */
#include "ui/instruments/instrument_accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace tavu::ui {
namespace {

// The value interface is implemented on the same object, so interface_cast can hand out this
// pointer itself.
class InstrumentInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  InstrumentInterface(QWidget* widget, AccessibleInstrument* instrument)
      : QAccessibleWidget(widget, instrument->accessibleRole()), instrument_(instrument) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      // Example: label "Bank" and caption "3" give "Bank, 3". A label that already contains the
      // caption, such as "Oil 3", is spoken alone, so the caption is not heard twice. With no
      // label, only the caption is spoken.
      case QAccessible::Name: {
        // The label beside the instrument (a buddy, a group's title) and the
        // instrument's own captions: a bar's second signal name tells which
        // cylinder it shows.
        const QString label = widget()->accessibleName();
        const QString caption = instrument_->accessibleCaption().trimmed();
        if (label.isEmpty()) return caption;
        return caption.isEmpty() || label.contains(caption) ? label : label + QStringLiteral(", ") + caption;
      }
      case QAccessible::Value:
        return instrument_->accessibleValueText();
      case QAccessible::Description: {
        // Without an explicit description, the objectName is used; the scale labels follow after a
        // colon, e.g. "pressure: 0, 2, 4".
        const QString description =
            widget()->accessibleDescription().isEmpty() ? widget()->objectName() : widget()->accessibleDescription();
        const QStringList scale = instrument_->accessibleScale();
        return scale.isEmpty() ? description : description + QStringLiteral(": ") + scale.join(QStringLiteral(", "));
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // A value the instrument does not accept is reported read-only. Instruments without a value
    // keep Qt's state here.
    if (instrument_->hasAccessibleValue() && !canSet()) s.readOnly = true;
    if (const auto checked = instrument_->accessibleChecked()) {
      s.checkable = true;
      s.checked = *checked;
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface && instrument_->hasAccessibleValue())
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QVariant currentValue() const override { return instrument_->accessibleValue(); }
  void setCurrentValue(const QVariant& value) override {
    // A disabled widget ignores value changes, and the result of setAccessibleValue is dropped.
    if (widget()->isEnabled()) instrument_->setAccessibleValue(value.toDouble());
  }
  QVariant maximumValue() const override { return instrument_->accessibleMaximum(); }
  QVariant minimumValue() const override { return instrument_->accessibleMinimum(); }
  QVariant minimumStepSize() const override { return instrument_->accessibleStep(); }

  QStringList actionNames() const override {
    QStringList names = instrument_->accessibleActions();
    // While the widget is disabled, the instrument's own actions are hidden, but the widget's
    // actions remain. doAction applies the same test before running an instrument action.
    if (!widget()->isEnabled()) names.clear();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (widget()->isEnabled() && instrument_->accessibleActions().contains(name))
      instrument_->doAccessibleAction(name);
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  bool canSet() const { return instrument_->acceptsAccessibleValue(); }

  AccessibleInstrument* instrument_;
};

// Check boxes and radio buttons. Qt's own interface toggles them with toggle(),
// which emits no clicked(): the window's handler never runs and the next redraw
// puts the model's state back. Here the toggle is a click, as with the mouse or
// the space key.
class CheckableButtonInterface : public QAccessibleWidget {
 public:
  CheckableButtonInterface(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return QString(button()->text()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << QAccessibleActionInterface::toggleAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    // Both toggle and press go through click(), so clicked() reaches the handler just as a mouse
    // click would.
    if (name == QAccessibleActionInterface::toggleAction() || name == QAccessibleActionInterface::pressAction())
      button()->click();  // does nothing while the button is disabled
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Exact class names are matched, so a subclass of QCheckBox or QRadioButton falls through to the
// instrument test. A nullptr leaves the object to Qt's default interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("QCheckBox"))
    return new CheckableButtonInterface(static_cast<QCheckBox*>(object), QAccessible::CheckBox);
  if (className == QLatin1String("QRadioButton"))
    return new CheckableButtonInterface(static_cast<QRadioButton*>(object), QAccessible::RadioButton);
  auto* widget = qobject_cast<QWidget*>(object);
  auto* instrument = dynamic_cast<AccessibleInstrument*>(object);
  if (widget == nullptr || instrument == nullptr) return nullptr;
  return new InstrumentInterface(widget, instrument);
}

}  // namespace

void InstallInstrumentAccessibility() {
  // The static flag keeps a second call from installing the factory twice.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

void NotifyAccessibleValue(QWidget* widget, double value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(widget, value);
  QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleName(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace tavu::ui
