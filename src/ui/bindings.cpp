/*
 * Keeps Qt widgets in line with plain window model structs, and feeds user input back into those
 * models. Show functions mostly compare the widget's current state with the model before setting
 * it. A refresh that changes nothing then sends no events, signals or palette updates. The On
 * functions connect widget signals that write into the model and then run an action. Several
 * separate a value still being edited from a committed one, so the action runs once per change.
 * The models are captured by reference, so they must outlive the widgets they are bound to.
 */
#include "ui/bindings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <memory>
#include <optional>

#include "ui/instruments/dial.h"
#include "ui/instruments/instrument_style.h"
#include "ui/instruments/led.h"
#include "ui/instruments/led_bar.h"
#include "ui/instruments/linear_meter.h"
#include "ui/instruments/multi_color_bar.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/instruments/round_meter.h"
#include "ui/instruments/thermometer.h"
#include "ui/instruments/toggle_switch.h"
#include "ui/instruments/value_indicator.h"
#include "ui/instruments/vertical_slider.h"
#include "ui/instruments/wheel_guard.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Sets the text only when it differs, and names the button for assistive technology only when
// there is a caption.
void ShowTitle(QAbstractButton* button, const std::string& caption) {
  const QString text = ToQString(caption);
  if (button->text() != text) button->setText(text);
  // An empty caption leaves the name to the button's label.
  if (!text.isEmpty()) ShowAccessibleName(button, text);
}

// The position of `steps` nearest to the slider's model value.
int SliderPosition(const window::Slider& slider) {
  // Example: minimum 0, maximum 10, 20 steps, value 2.5 gives 2.5 / 10 × 20 = position 5. An empty
  // range or no steps gives 0.
  const double span = slider.maximum - slider.minimum;
  if (span <= 0 || slider.steps <= 0) return 0;
  return static_cast<int>(std::lround((slider.value - slider.minimum) / span * slider.steps));
}

// The fewest decimals that show a step exactly (0.01 -> 2), at most 2.
int DecimalsOf(double step) {
  // Multiplies by ten until the step is whole. 0.5 stops at 1; 0.25 reaches the cap of 2; 1 gives
  // 0.
  int decimals = 0;
  for (double scaled = std::abs(step); decimals < 2; ++decimals, scaled *= 10)
    if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
  return decimals;
}

}  // namespace

// The inverse of SliderPosition: with the range above, position 5 gives 0 + 10 × 5 / 20 = 2.5.
// With no steps, every position gives the minimum.
double SliderValue(const window::Slider& slider, int position) {
  if (slider.steps <= 0) return slider.minimum;
  return slider.minimum + (slider.maximum - slider.minimum) * position / slider.steps;
}

void ShowState(QWidget* widget, const window::Control& control) {
  // isHidden equal to visible means the widget disagrees with the model, and only then is it
  // changed.
  if (widget->isHidden() == control.visible) widget->setVisible(control.visible);
  // WA_ForceDisabled is the widget's own state, whatever its parents say.
  if (widget->testAttribute(Qt::WA_ForceDisabled) == control.enabled) widget->setEnabled(control.enabled);
}

void ShowColor(QWidget* widget, QPalette::ColorRole role, const Rgb& color) {
  const QColor wanted = ToQColor(color);
  // Returns early on the same colour, since setPalette propagates to children even when nothing
  // changes.
  if (widget->palette().color(role) == wanted) return;
  QPalette palette = widget->palette();
  palette.setColor(role, wanted);
  widget->setPalette(palette);
}

void ShowTextColors(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, Rgb>> colors, bool usual) {
  if (usual) {
    // In the usual colours, a palette set earlier is dropped so the widget inherits again; with
    // none set, nothing is touched.
    if (widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(QPalette());
    return;
  }
  for (const auto& [role, color] : colors) ShowColor(widget, role, color);
}

void ShowAccessibleName(QWidget* widget, const QString& name) {
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

// Setting a tooltip sends the widget an event even when it is the same text.
void ShowToolTip(QWidget* widget, const QString& hint) {
  if (widget->toolTip() != hint) widget->setToolTip(hint);
}

void ShowText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

void Show(QLabel* label, const window::Label& model) {
  ShowState(label, model);
  const QString text = ToQString(model.caption);
  ShowText(label, text);
  ShowTextColors(label, {{QPalette::WindowText, model.color}}, model.color == colors::kWindowText);
  // A label's buddy takes the label's text as its accessible name.
  if (QWidget* buddy = label->buddy()) ShowAccessibleName(buddy, text);
}

void Show(QGroupBox* group, const window::Panel& model) {
  ShowState(group, model);
  const QString title = ToQString(model.caption);
  if (group->title() != title) group->setTitle(title);
  ShowAccessibleName(group, title);
}

void Show(QComboBox* list, const window::Choice& model) {
  ShowState(list, model);
  const QSignalBlocker quiet(list);  // the model's own change is no user's choice
  // The list is rebuilt only when the count or any item's text differs, so a steady refresh keeps
  // the current item.
  bool same = list->count() == static_cast<int>(model.items.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->itemText(i) == ToQString(model.items[static_cast<std::size_t>(i)]);
  if (!same) {
    list->clear();
    for (const auto& item : model.items) list->addItem(ToQString(item));
  }
  // An index past the items shows no selection (-1) instead of an invalid index.
  const int index = model.index < list->count() ? model.index : -1;
  if (list->currentIndex() != index) list->setCurrentIndex(index);
}

void ShowChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() == checked) return;
  QButtonGroup* group = button->group();
  // An exclusive group keeps its checked button; let go of it for a moment.
  const bool exclusive = group != nullptr && group->exclusive() && !checked;
  if (exclusive) group->setExclusive(false);
  button->setChecked(checked);
  if (exclusive) group->setExclusive(true);
}

void Show(QAbstractButton* button, const window::CheckBox& model) {
  ShowState(button, model);
  ShowTitle(button, model.caption);
  ShowChecked(button, model.checked);
}

void Show(QPushButton* button, const window::Button& model) {
  ShowState(button, model);
  ShowTitle(button, model.caption);
  ShowToolTip(button, ToQString(model.hint));
}

void Show(QLabel* strip, const window::Strip& model) {
  ShowState(strip, model);
  ShowText(strip, ToQString(model.caption));
  // A hidden strip takes its colour when it shows: the error strip flashes at
  // every frame, and a new palette is sent to every child and repolished.
  if (model.visible) ShowColor(strip, QPalette::Window, model.color);
}

void Show(QLineEdit* box, const window::TextBox& model) {
  ShowState(box, model);
  const QString text = ToQString(model.text);
  if (box->text() != text) box->setText(text);
  if (box->isReadOnly() != model.readOnly) box->setReadOnly(model.readOnly);
  // Both default colours together mean the usual palette; if either differs, both roles are set.
  ShowTextColors(box, {{QPalette::Base, model.color}, {QPalette::Text, model.textColor}},
                 model.color == colors::kWindow && model.textColor == colors::kWindowText);
}

// shown is the caller's record of the lines last written. Comparing against it avoids reading the
// whole text back, and skips setPlainText when nothing changed.
void Show(QPlainTextEdit* memo, const window::Memo& model, window::Memo& shown) {
  ShowState(memo, model);
  if (model.lines == shown.lines) return;
  shown.lines = model.lines;
  QStringList lines;
  for (const auto& line : model.lines) lines << ToQString(line);
  memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void Show(Led* led, const window::Lamp& model) {
  ShowState(led, model);
  led->setColors(ToQColor(model.onColor), ToQColor(model.offColor));
  led->setOn(model.on);
  led->setFlashing(model.flashing);
  led->setCaption(ToQString(model.caption));
}

void Show(ToggleSwitch* toggle, const window::Toggle& model) {
  ShowState(toggle, model);
  toggle->setTexts(ToQString(model.offText), ToQString(model.onText));
  toggle->setColors(ToQColor(model.offColor), ToQColor(model.onColor));
  toggle->setOn(model.on);
}

void Show(LedBar* bar, const window::Gauge& model) {
  ShowState(bar, model);
  bar->setRange(model.minimum, model.maximum);
  bar->setDecimals(model.decimals);
  bar->setValue(model.value);
  bar->setCaption(ToQString(model.caption));
  bar->setSecondCaption(ToQString(model.secondCaption));
  bar->setColor(ToQColor(model.onColor));
}

void Show(MultiColorBar* bar, const window::Gauge& model) {
  ShowState(bar, model);
  bar->setRange(model.minimum, model.maximum);
  bar->setValue(model.value);
  bar->setCaption(ToQString(model.caption));
}

void Show(LinearMeter* meter, const window::Gauge& model) {
  ShowState(meter, model);
  meter->setRange(model.minimum, model.maximum);
  meter->setScaleSteps(model.scaleSteps);
  meter->setDecimals(model.decimals);
  meter->setValue(model.value);
  meter->setCaption(ToQString(model.caption));
}

void Show(RoundMeter* meter, const window::Gauge& model) {
  ShowState(meter, model);
  meter->setRange(model.minimum, model.maximum);
  meter->setScaleSteps(model.scaleSteps);
  meter->setDecimals(model.decimals);
  meter->setValue(model.value);
  meter->setUnit(ToQString(model.unit));
  meter->setCaption(ToQString(model.caption));
  meter->setSectorOffset(model.sectorOffset);
  meter->setNeedleShape(model.needleShape);
}

void Show(Thermometer* thermometer, const window::Gauge& model) {
  ShowState(thermometer, model);
  thermometer->setRange(model.minimum, model.maximum);
  thermometer->setScaleSteps(model.scaleSteps);
  thermometer->setDecimals(model.decimals);
  thermometer->setValue(model.value);
  thermometer->setCaption(ToQString(model.caption));
  thermometer->setUnit(ToQString(model.unit));
}

void Show(ValueIndicator* indicator, const window::Gauge& model) {
  ShowState(indicator, model);
  indicator->setDecimals(model.decimals);
  indicator->setValue(model.value);
  indicator->setName(ToQString(model.caption));
  indicator->setUnit(ToQString(model.unit));
}

void Show(Dial* dial, const window::Dial& model) {
  ShowState(dial, model);
  dial->setRange(model.minimum, model.maximum);
  dial->setScaleMaximum(model.scaleMaximum);
  dial->setUnit(ToQString(model.unit));
  const QString caption = ToQString(model.caption);
  dial->setCaption(caption);
  // The accessible name joins the second caption with the caption, leaving out empty parts.
  ShowAccessibleName(dial, instrument::JoinNonEmpty({ToQString(model.secondCaption), caption}));
  if (dial->value() != model.value) dial->setValue(model.value);
}

void Show(VerticalSlider* slider, const window::Slider& model) {
  ShowState(slider, model);
  // The slider works in positions 0 to steps; model values are converted with SliderPosition and
  // SliderValue.
  slider->setRange(0, model.steps);
  if (model.steps > 0) {
    // Example: 0 to 10 in 20 steps gives a step of 0.5, shown with 1 decimal.
    const double step = (model.maximum - model.minimum) / model.steps;
    slider->setAccessibleUnit(model.minimum, step);
    slider->setDecimals(DecimalsOf(step));
  }
  slider->setCaption(ToQString(model.caption));
  const int position = SliderPosition(model);
  if (slider->value() != position) slider->setValue(position);
}

void Show(NumericSpin* spin, const window::Spin& model) {
  ShowState(spin, model);
  // Decimals first: the spin rounds its range to them.
  if (spin->decimals() != model.decimals) spin->setDecimals(model.decimals);
  // Range, step, typing and value are each set only when they differ, so a refresh does not
  // disturb the spin.
  if (spin->minimum() != model.minimum || spin->maximum() != model.maximum)
    spin->setRange(model.minimum, model.maximum);
  if (spin->singleStep() != model.step) spin->setSingleStep(model.step);
  if (spin->isTypingEnabled() != model.typing) spin->setTypingEnabled(model.typing);
  if (spin->value() != model.value) spin->setValue(model.value);
  spin->setCaption(ToQString(model.caption));
}

void OnChosen(QComboBox* list, window::Choice& model, Action act) {
  // Any change but the model's own (Show blocks it): the mouse, the keys, or
  // assistive technology selecting an item. The items a turn of the wheel
  // passes are shown and kept in the model; the one it ends on is chosen.
  auto* wheel = new WheelGuard(list);
  // Shared by both handlers. It holds the index from before a wheel turn, and is empty between
  // turns.
  auto turnFrom = std::make_shared<std::optional<int>>();  // the index before the turn
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [&model, act, wheel, turnFrom](int index) {
    // The first change of a turn records where it started; later changes in the same turn keep
    // that record.
    if (wheel->turning() && !*turnFrom) *turnFrom = model.index;
    model.index = index;
    // While the wheel turns the model follows each item, but the action waits for the turn to
    // settle.
    if (!wheel->turning()) act();
  });
  QObject::connect(wheel, &WheelGuard::settled, list, [&model, act, turnFrom] {
    // The exchange empties the record for the next turn. The action runs only if the turn ended
    // elsewhere: 2 to 3 to 4 and back to 2 runs nothing.
    const std::optional<int> from = std::exchange(*turnFrom, std::nullopt);
    if (from && *from != model.index) act();
  });
}

void OnClicked(QAbstractButton* button, window::CheckBox& model, Action act) {
  // clicked carries the new checked state and comes from user interaction, not from ShowChecked's
  // setChecked.
  QObject::connect(button, &QAbstractButton::clicked, button, [&model, act](bool checked) {
    model.checked = checked;
    act();
  });
}

void OnReleased(Dial* dial, window::Dial& model, Action act) {
  // An edit only updates the model; the action runs once, on commit.
  QObject::connect(dial, &Dial::valueEdited, dial, [&model](int value) { model.value = value; });
  QObject::connect(dial, &Dial::valueCommitted, dial, [&model, act](int value) {
    model.value = value;
    act();
  });
}

void OnReleased(VerticalSlider* slider, window::Slider& model, Action act) {
  QObject::connect(slider, &VerticalSlider::valueEdited, slider,
                   [&model](int position) { model.value = SliderValue(model, position); });
  QObject::connect(slider, &VerticalSlider::valueCommitted, slider, [&model, act](int position) {
    model.value = SliderValue(model, position);
    act();
  });
}

void OnStepped(NumericSpin* spin, window::Spin& model, Action act) {
  // As with the dial: edits update the model, and only a committed value runs the action.
  QObject::connect(spin, &NumericSpin::valueEdited, spin, [&model](double value) { model.value = value; });
  QObject::connect(spin, &NumericSpin::valueCommitted, spin, [&model, act](double value) {
    model.value = value;
    act();
  });
}

}  // namespace tavu::ui
