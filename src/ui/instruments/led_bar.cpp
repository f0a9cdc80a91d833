/*
 * Draws a vertical segment bar with a numeric readout on its face and captions above and below.
 * One Backdrop holds the captions, face and dark segments. A TextCache draws the figures. A second
 * Backdrop holds the whole column lit, clipped down to the lit part. setValue repaints only the
 * readout or column rectangle stored by the last paint.
 */
#include "ui/instruments/led_bar.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "core/platform/locale.h"
#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

// paintEvent's backdrop fills the whole widget with the window colour, so Qt need not clear the
// background first.
LedBar::LedBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

int LedBar::litSegments(double value, double minimum, double maximum, int segments) {
  if (segments <= 0) return 0;
  const double f = instrument::Fraction(value, minimum, maximum);
  // Example: 37 on 0..100 with 10 segments gives 3.7, so 4 segments light. Exactly 2.5 rounds half
  // to even, giving 2.
  return static_cast<int>(std::clamp<long long>(platform::RoundHalfEven(f * segments), 0, segments));
}

void LedBar::setValue(double value) {
  if (value == value_) return;
  // The old figures and lit count are taken before value_ changes, so they can be compared with
  // the new ones.
  const qint64 figures = instrument::ShownFigures(value_, decimals_);
  const int lit = litSegments(value_, minimum_, maximum_, segments_);
  value_ = value;
  // Only what a new value changes is drawn again: the figures, the lit column,
  // or nothing when both look the same.
  if (instrument::ShownFigures(value_, decimals_) != figures) update(readoutRect_.isEmpty() ? rect() : readoutRect_);
  if (litSegments(value_, minimum_, maximum_, segments_) != lit) update(columnRect_.isEmpty() ? rect() : columnRect_);
  NotifyAccessibleValue(this, value_);
}

void LedBar::setRange(double minimum, double maximum) {
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  update();
}

void LedBar::setSegments(int segments) {
  // At least one segment, so the pitch division in paintEvent never divides by zero.
  segments = std::max(1, segments);
  if (segments == segments_) return;
  segments_ = segments;
  update();
}

void LedBar::setDecimals(int decimals) {
  if (decimals == decimals_) return;
  decimals_ = decimals;
  updateGeometry();
  update();
}

void LedBar::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

void LedBar::setSecondCaption(const QString& caption) {
  if (caption == secondCaption_) return;
  secondCaption_ = caption;
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

void LedBar::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void LedBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) update();
  QWidget::changeEvent(event);
}

QString LedBar::valueText() const { return instrument::FormatNumber(value_, decimals_, locale()); }

QString LedBar::accessibleCaption() const {
  return instrument::JoinNonEmpty({caption_, secondCaption_});
}

QString LedBar::accessibleValueText() const { return valueText(); }

QSize LedBar::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  const int textWidth = std::max({fm.horizontalAdvance(caption_.trimmed()), fm.horizontalAdvance(secondCaption_.trimmed()),
                                  fm.horizontalAdvance(QStringLiteral("000.0"))});
  return {textWidth + 8, fm.height() * 10};
}

QSize LedBar::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(QStringLiteral("00.0")) + 4, fm.height() * 5};
}

void LedBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const QFontMetricsF fm(font());
  const qreal lineH = fm.height();
  QRectF area = rect();
  if (!caption_.isEmpty()) area.setTop(area.top() + lineH);
  if (!secondCaption_.isEmpty()) area.setBottom(area.bottom() - lineH);
  // Example: a 50 px wide face gets a 4 px pad.
  const qreal pad = std::max<qreal>(3, area.width() * 0.08);
  QRectF inner = area.adjusted(pad, pad, -pad, -pad);
  const QRectF readout(inner.left(), inner.top(), inner.width(), lineH);
  inner.setTop(readout.bottom() + pad / 2);
  // Figures wider than the face may reach past it: the whole width is theirs.
  readoutRect_ = QRectF(0, readout.top(), width(), readout.height()).toAlignedRect().adjusted(0, -1, 0, 1);
  columnRect_ = inner.toAlignedRect().adjusted(-1, -1, 1, 1);

  // Segments from the bottom up, with a gap of a quarter of a segment.
  const qreal pitch = inner.height() / segments_;
  const qreal gap = std::min<qreal>(pitch * 0.25, 3);
  const qreal segW = std::min<qreal>(inner.width(), std::max<qreal>(lineH, inner.width() * 0.7));
  const qreal x = inner.center().x() - segW / 2;
  const QColor on = isEnabled() ? color_ : instrument::colors::kDimMarking;
  auto segments = [&](QPainter& p, int from, int to, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int k = from; k < to; ++k) {
      const QRectF seg(x, inner.bottom() - (k + 1) * pitch + gap / 2, segW, pitch - gap);
      p.drawRoundedRect(seg, std::min<qreal>(1.5, seg.height() / 3), std::min<qreal>(1.5, seg.height() / 3));
    }
  };

  // Captions outside the face in the window's text colour, the face and the
  // dark segments change only with the bar's look.
  const QString key = caption_ + QLatin1Char('|') + secondCaption_ + QLatin1Char('|') + QString::number(segments_) +
                      QLatin1Char('|') + QString::number(color_.rgba());
  backdrop_.draw(p, *this, key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    if (!caption_.isEmpty()) p.drawText(QRectF(0, 0, width(), lineH), Qt::AlignCenter, caption_.trimmed());
    if (!secondCaption_.isEmpty())
      p.drawText(QRectF(0, height() - lineH, width(), lineH), Qt::AlignCenter, secondCaption_.trimmed());
    instrument::DrawFace(p, area, 3);
    if (inner.height() < 2) return;
    // Dark segments keep the hue, at two thirds of the saturation and a fifth of the brightness
    // plus 20.
    const QColor off = QColor::fromHsv(on.hsvHue(), std::max(0, on.hsvSaturation() * 2 / 3), on.value() / 5 + 20);
    segments(p, 0, segments_, off);
  });

  // The figures on top of the face, and the lit segments: the picture of the
  // whole column lit, cut off above the last lit segment (a new value costs a
  // copy, not a drawing of each segment).
  p.setPen(isEnabled() ? color_.lighter(120) : instrument::colors::kDimMarking);
  readout_.draw(p, readout, Qt::AlignCenter, valueText());
  const int lit = litSegments(value_, minimum_, maximum_, segments_);
  if (inner.height() < 2 || lit == 0) return;
  p.save();
  // Example: 4 lit segments at pitch 20 clip 80 px above the column's bottom. The extra pad below
  // the column keeps the lowest segment's antialiased edge.
  p.setClipRect(QRectF(0, inner.bottom() - lit * pitch, width(), lit * pitch + pad));
  litColumn_.draw(p, *this, key, [&](QPainter& p) { segments(p, 0, segments_, on); });
  p.restore();
}

}  // namespace tavu::ui
