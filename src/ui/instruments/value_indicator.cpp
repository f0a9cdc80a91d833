/*
 * Draws a digital readout: the name on the left, the unit on the right, and the figures
 * right-aligned in a dark window between them, formatted with the widget's locale(). The setters
 * store the new value or text and ask for a repaint, plus a new size hint when widths change.
 * paintEvent lays out the window for the current width, passes the name, unit and empty window to
 * the backdrop, and draws the figures through the readout text cache.
 */
#include "ui/instruments/value_indicator.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

// Opaque painting: the backdrop's drawing fills the whole rect with the window colour, so Qt need
// not clear the background first.
ValueIndicator::ValueIndicator(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ValueIndicator::setValue(double value) {
  if (value == value_) return;
  const qint64 before = instrument::ShownFigures(value_, decimals_);
  value_ = value;
  // value_ is kept even when nothing is redrawn: a change that yields the same ShownFigures for
  // decimals_ neither repaints nor notifies assistive technology.
  if (instrument::ShownFigures(value_, decimals_) == before) return;  // same figures, same picture
  update();
  NotifyAccessibleValue(this, value_);
}

void ValueIndicator::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

void ValueIndicator::setUnit(const QString& unit) {
  if (unit == unit_) return;
  unit_ = unit;
  updateGeometry();
  update();
}

void ValueIndicator::setDecimals(int decimals) {
  if (decimals == decimals_) return;
  decimals_ = decimals;
  updateGeometry();
  update();
}

void ValueIndicator::changeEvent(QEvent* event) {
  // valueText() reads locale(), so a locale change can change the separator; only a repaint
  // follows, and the size hint is left as it was.
  if (event->type() == QEvent::LocaleChange) update();
  QWidget::changeEvent(event);
}

QString ValueIndicator::valueText() const { return instrument::FormatNumber(value_, decimals_, locale()); }

QString ValueIndicator::text() const {
  QString line = name_;
  // A space goes between parts only where neither side already has one: the name "Bateria" gets a
  // space before the figures, while a unit " V" that starts with a space gets none.
  if (!line.isEmpty() && !line.endsWith(QLatin1Char(' '))) line += QLatin1Char(' ');
  line += valueText();
  if (!unit_.isEmpty() && !unit_.startsWith(QLatin1Char(' '))) line += QLatin1Char(' ');
  return line + unit_;
}

QString ValueIndicator::accessibleValueText() const { return instrument::JoinNonEmpty({valueText(), unit_}); }

QSize ValueIndicator::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  // Room for the figures is max(4, decimals_ + 5) zeros, so 2 decimals reserve 7 digit widths; the
  // trimmed name, the trimmed unit and two font heights of margin make up the rest.
  const int figures = fm.horizontalAdvance(QString(std::max(4, decimals_ + 5), QLatin1Char('0')));
  return {fm.horizontalAdvance(name_.trimmed()) + figures + fm.horizontalAdvance(unit_.trimmed()) + fm.height() * 2,
          fm.height() + 10};
}

QSize ValueIndicator::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(valueText()) + 8, fm.height() + 4};
}

void ValueIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const QFontMetricsF fm(font());
  const qreal gap = readout_.advance(font(), QStringLiteral(" "));
  const QString name = name_.trimmed(), unit = unit_.trimmed();
  const qreal nameW = name.isEmpty() ? 0 : readout_.advance(font(), name) + gap;
  const qreal unitW = unit.isEmpty() ? 0 : readout_.advance(font(), unit) + gap;

  // Name left, unit right, the figures right-aligned in the window between them;
  // a narrow widget gives up the name first, then the unit.
  QRectF window = rect();
  const QString figures = valueText();
  const qreal figuresW = readout_.advance(font(), figures) + 8;
  // The name needs room for itself, the unit and the figures, but the unit needs room only for
  // itself and the figures, so the name is dropped first. Width 100, name 40, unit 20, figures 50:
  // 100-60 < 50 hides the name; 100-20 >= 50 keeps the unit, and the window spans 0..80.
  const bool showName = window.width() - nameW - unitW >= figuresW && nameW > 0;
  const bool showUnit = window.width() - unitW >= figuresW && unitW > 0;
  if (showName) window.setLeft(nameW);
  if (showUnit) window.setRight(width() - unitW);
  const qreal h = std::min<qreal>(window.height(), fm.height() + 8);
  window = QRectF(window.left(), (height() - h) / 2, window.width(), h);

  // The name, the unit and the empty window change only with the texts shown.
  const QString key = (showName ? name : QString()) + QLatin1Char('|') + (showUnit ? unit : QString());
  backdrop_.draw(p, *this, key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    if (showName) p.drawText(QRectF(0, 0, nameW, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    if (showUnit)
      p.drawText(QRectF(width() - unitW + gap, 0, unitW - gap, height()), Qt::AlignLeft | Qt::AlignVCenter, unit);
    instrument::DrawFace(p, window, 3);
  });
  p.setPen(isEnabled() ? instrument::colors::kReadout : instrument::colors::kDimMarking);
  readout_.draw(p, window.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, figures);
}

}  // namespace tavu::ui
