/*
 * Draws the thermometer in two layers. The backdrop holds the face, caption, empty glass, ticks
 * and labels, and is redrawn only when its key changes. The reading and the liquid column are
 * painted over it on every paint. paintEvent stores the scale's height in device pixels and the
 * column height it drew, and setValue() compares against these to skip repaints that would give
 * the same picture. Scale labels are kept with the ScaleKey they were laid out for and rebuilt
 * only when that key differs.
 */
#include "ui/instruments/thermometer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

// The paint covers the whole rectangle, so Qt need not clear the background first.
Thermometer::Thermometer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

double Thermometer::levelFor(double value, double minimum, double maximum) {
  return instrument::Fraction(value, minimum, maximum);
}

// Uses scalePixels_ from the last paint, so before the first paint it returns 0 for every value.
int Thermometer::levelPixels(double value) const {
  return static_cast<int>(std::lround(levelFor(value, minimum_, maximum_) * scalePixels_));
}

void Thermometer::setValue(double value) {
  if (value == value_) return;
  // The shown figures are taken before value_ changes, so the test below compares old against new.
  // With 0 decimals, a change from 87.2 to 87.4 keeps the same figures and repaints only if the
  // column moves to another device pixel.
  const qint64 figures = instrument::ShownFigures(value_, decimals_);
  value_ = value;
  // The column ends on a whole pixel: the same figures and the same pixel are the same picture.
  if (instrument::ShownFigures(value_, decimals_) != figures || levelPixels(value_) != shownPixels_) update();
  // Assistive technology hears of every change, even one that draws nothing new.
  NotifyAccessibleValue(this, value_);
}

void Thermometer::setRange(double minimum, double maximum) {
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  update();
}

void Thermometer::setScaleSteps(int steps) {
  // Negative counts become 0, while paintEvent still draws at least one division.
  steps = std::max(0, steps);
  if (steps == scaleSteps_) return;
  scaleSteps_ = steps;
  update();
}

void Thermometer::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

void Thermometer::setUnit(const QString& unit) {
  if (unit == unit_) return;
  unit_ = unit;
  update();
}

void Thermometer::setDecimals(int decimals) {
  if (decimals == decimals_) return;
  decimals_ = decimals;
  update();
}

QString Thermometer::valueText() const {
  return instrument::JoinNonEmpty({instrument::FormatNumber(value_, decimals_, locale()), unit_});
}

QSize Thermometer::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {std::max(fm.horizontalAdvance(QStringLiteral("-000 \u00b0C")), fm.height() * 4) + 8, fm.height() * 12};
}

QSize Thermometer::minimumSizeHint() const {
  // The caption, the value and a tube of a few lines between them; on a short
  // tube the scale labels thin out rather than run into each other.
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(QStringLiteral("000")) + fm.height() + 8, fm.height() * 6};
}

QStringList Thermometer::accessibleScale() const { return instrument::TickLabels(scaleSteps_, minimum_, maximum_, locale()); }

void Thermometer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const QFontMetricsF fm(font());
  const qreal lineH = fm.height();
  const bool enabled = isEnabled();
  const QColor marking = enabled ? instrument::colors::kMarking : instrument::colors::kDimMarking;

  const QRectF face = rect();
  // The padding grows with the font but never drops below 3 px. The caption takes the top line and
  // the reading the bottom line, and inner shrinks to the space between them.
  const qreal pad = std::max<qreal>(3, lineH * 0.3);
  QRectF inner = face.adjusted(pad, pad / 2, -pad, -pad / 2);
  const QRectF captionRect(inner.left(), inner.top(), inner.width(), lineH);
  const QRectF valueRect(inner.left(), inner.bottom() - lineH, inner.width(), lineH);
  inner.adjust(0, lineH + pad / 2, 0, -lineH - pad / 2);
  // With less than two lines of space, the tube, scale and column are left out; only the face,
  // caption and reading are drawn.
  const bool room = inner.height() >= lineH * 2;

  // Tube and bulb; the scale stands left of the tube.
  const int steps = std::max(1, scaleSteps_);
  const QFont small = instrument::ScaledFont(font(), 0.85);
  const QFontMetricsF sfm(small);
  // The labels and the widest label's width are worked out again only when the small font, locale,
  // range or step count differ from the last layout.
  const instrument::ScaleKey scale{small, locale(), minimum_, maximum_, scaleSteps_};
  if (!(scale == scale_)) {
    scale_ = scale;
    labels_ = accessibleScale();
    labelWidth_ = 0;
    for (const QString& label : labels_) labelWidth_ = std::max(labelWidth_, sfm.horizontalAdvance(label));
  }
  const QStringList& labels = labels_;
  const qreal labelW = labelWidth_;
  // The tube is 16% of the width, held between 4 px and 0.8 of a line: width 100 with a 16 px line
  // gives 12.8. The bulb, tick length and label-tick-bulb group are sized from it. The group is
  // centred, and tubeX sits one bulb radius inside its right end, so tube and bulb share a centre
  // line.
  const qreal tubeW = std::clamp<qreal>(inner.width() * 0.16, 4, lineH * 0.8);
  const qreal bulbR = tubeW * 1.1;
  const qreal tickLen = std::max<qreal>(3, tubeW * 0.6);
  const qreal groupW = labelW + 3 + tickLen + 2 + bulbR * 2;
  const qreal tubeX = inner.center().x() - groupW / 2 + labelW + 3 + tickLen + 2 + bulbR;
  const QPointF bulbC(tubeX, inner.bottom() - bulbR);
  // The scale starts half a small line below the top so the top label fits. It ends 1.3 bulb radii
  // above the bulb's centre, so the bottom tick sits on the tube, not in the bulb. scaleH is kept
  // at least 1 so a cramped face never gives a negative scale.
  const qreal scaleTop = inner.top() + sfm.height() / 2;
  const qreal scaleBottom = bulbC.y() - bulbR * 1.3;
  const qreal scaleH = std::max<qreal>(1, scaleBottom - scaleTop);

  // The face, caption, empty glass and scale change only with the look.
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(minimum_).arg(maximum_).arg(steps).arg(caption_);
  backdrop_.draw(p, *this, key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    instrument::DrawFace(p, face, 4);
    p.setPen(marking);
    p.drawText(captionRect, Qt::AlignCenter, caption_);
    // Without room the backdrop keeps only the face and caption.
    if (!room) return;
    QPainterPath glass;
    // The tube runs from half a tube width above the scale's top down to the bulb's centre.
    // Winding fill and simplified() merge it with the bulb, so one outline is stroked with no seam
    // at the join.
    glass.addRoundedRect(QRectF(tubeX - tubeW / 2, scaleTop - tubeW / 2, tubeW, bulbC.y() - scaleTop + tubeW / 2),
                         tubeW / 2, tubeW / 2);
    glass.addEllipse(bulbC, bulbR, bulbR);
    glass.setFillRule(Qt::WindingFill);
    p.setPen(QPen(instrument::colors::kBezel.lighter(150), 1));
    p.setBrush(instrument::colors::kFace.lighter(170));
    p.drawPath(glass.simplified());

    p.setFont(small);
    const qreal tickRight = tubeX - tubeW / 2 - 2;
    // On a short tube every second (third ...) major tick keeps its label, so
    // that the labels never run into each other.
    int labelEvery = 1;
    while (labelEvery < steps && scaleH * labelEvery / steps < sfm.height()) ++labelEvery;
    // k counts half-steps from the bottom: even k is a major tick with label k/2, and odd k is a
    // half-length minor tick between two majors.
    for (int k = 0; k <= steps * 2; ++k) {
      const qreal y = scaleBottom - scaleH * k / (steps * 2);
      const bool major = k % 2 == 0;
      p.setPen(QPen(marking, 1));
      p.drawLine(QPointF(tickRight - (major ? tickLen : tickLen / 2), y), QPointF(tickRight, y));
      if (major && (k / 2) % labelEvery == 0)
        p.drawText(QRectF(tickRight - tickLen - 3 - labelW, y - sfm.height() / 2, labelW, sfm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, labels[k / 2]);
    }
  });

  p.setPen(enabled ? instrument::colors::kReadout : instrument::colors::kDimMarking);
  // The reading is drawn over the backdrop on every paint, so value changes never redraw the
  // backdrop.
  readout_.draw(p, valueRect, Qt::AlignCenter, valueText());
  if (!room) return;

  // The column: the bulb is always full, the tube up to the level.
  const qreal ratio = devicePixelRatioF();
  // Working in device pixels lets setValue() tell whether a new value moves the column's top on a
  // dense screen, where one logical pixel holds several device pixels.
  scalePixels_ = scaleH * ratio;
  shownPixels_ = levelPixels(value_);
  // The top lands on a whole device pixel: scaleH 100 at ratio 2 gives 200, a level of 0.5 gives
  // 100, so top is 50 logical pixels above scaleBottom.
  const qreal top = scaleBottom - shownPixels_ / ratio;
  const QColor liquid = enabled ? QColor(0xe8, 0x34, 0x2c) : instrument::colors::kDimMarking;
  const qreal inset = std::max<qreal>(1.2, tubeW * 0.2);
  QPainterPath column;
  // The column is inset from the glass so a rim of glass shows around it. Its rectangle reaches
  // down to the bulb's centre, so it joins the bulb, which is always full.
  column.addRect(QRectF(tubeX - tubeW / 2 + inset, top, tubeW - 2 * inset, bulbC.y() - top));
  column.addEllipse(bulbC, bulbR - inset, bulbR - inset);
  column.setFillRule(Qt::WindingFill);
  // The horizontal gradient is dark at both edges and lighter left of centre, giving the liquid a
  // rounded look.
  QLinearGradient shine(QPointF(tubeX - bulbR, 0), QPointF(tubeX + bulbR, 0));
  shine.setColorAt(0, liquid.darker(130));
  shine.setColorAt(0.4, liquid.lighter(130));
  shine.setColorAt(1, liquid.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawPath(column.simplified());
}

}  // namespace tavu::ui
