/*
 * Draws a horizontal bar whose filled part takes, stretch by stretch, the colour of the band that
 * stretch belongs to, with an optional caption to its left. paintEvent takes the caption's width
 * off the left and pads the rest into the track. The caption, the face and every band in its dim
 * shade go through backdrop_, keyed on the caption and the bands. The bright part and the ticks
 * are drawn over that on each paint. Each paint records the track's width in device pixels, its
 * rectangle and the lit pixel count. setValue uses these to skip repaints that would change
 * nothing, or to repaint only the track.
 */
#include "ui/instruments/multi_color_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

MultiColorBar::MultiColorBar(QWidget* parent)
    : QWidget(parent),
      bands_{{0.35, QColor(0xff, 0xd0, 0x20)}, {0.65, QColor(0x30, 0xe0, 0x50)}, {1.0, QColor(0xff, 0x30, 0x30)}} {
  // The backdrop's closure fills the whole rect with the window colour, so Qt need not erase the
  // widget before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

double MultiColorBar::fractionFor(double value, double minimum, double maximum) {
  return instrument::Fraction(value, minimum, maximum);
}

// Bands are read in list order, and the first one whose upTo is at least f wins. With the default
// bands, f = 0.5 skips 0.35 and stops at 0.65, giving the second colour. Past the last band the
// last colour is kept.
QColor MultiColorBar::colorAt(const QList<Band>& bands, double f) {
  for (const Band& band : bands)
    if (f <= band.upTo) return band.color;
  return bands.isEmpty() ? QColor(Qt::green) : bands.back().color;
}

// Before the first paint trackPixels_ is 0, so every value lights 0 pixels. For example, a
// fraction of 0.5 on a 201-pixel track gives lround(100.5) = 101.
int MultiColorBar::litPixels(double value) const {
  return static_cast<int>(std::lround(fractionFor(value, minimum_, maximum_) * trackPixels_));
}

void MultiColorBar::setValue(double value) {
  if (value == value_) return;
  // Until the first paint trackRect_ is empty, so the whole widget is repainted; after that, only
  // the track and a pixel around it.
  value_ = value;
  // The bright part ends on a whole pixel: a value that moves it by less is the same picture.
  if (litPixels(value_) != shownPixels_) update(trackRect_.isEmpty() ? rect() : trackRect_);
  NotifyAccessibleValue(this, value_);
}

void MultiColorBar::setRange(double minimum, double maximum) {
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  update();
}

void MultiColorBar::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // -1 empties the cache, so captionWidth() measures the new caption on next use.
  captionWidth_ = -1;
  // Both size hints include the caption's width.
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

void MultiColorBar::setBands(const QList<Band>& bands) {
  // Band's defaulted == compares upTo and colour, so an equal list costs no repaint.
  if (bands == bands_) return;
  bands_ = bands;
  update();
}

// The value is always spoken with two decimals.
QString MultiColorBar::accessibleValueText() const { return instrument::FormatNumber(value_, 2, locale()); }

QSize MultiColorBar::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(caption_) + fm.height() * 10, fm.height() + 8};
}

QSize MultiColorBar::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(caption_) + fm.height() * 3, fm.height() / 2 + 6};
}

qreal MultiColorBar::captionWidth() const {
  if (caption_.isEmpty()) return 0;
  // Also re-measured when the font differs from the one measured with; the members are mutable so
  // this const getter can fill them.
  if (captionWidth_ < 0 || font() != captionFont_) {
    captionFont_ = font();
    captionWidth_ = fontMetrics().horizontalAdvance(caption_) + 6;
  }
  return captionWidth_;
}

void MultiColorBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  QRectF area = rect();
  const qreal captionW = captionWidth();
  area.setLeft(area.left() + captionW);
  // The pad is at least 2.5 px, otherwise 14% of the height: a 30 px tall widget gets a pad of 4.2
  // and a track 21.6 tall.
  const qreal pad = std::max<qreal>(2.5, area.height() * 0.14);
  const QRectF track = area.adjusted(pad, pad, -pad, -pad);
  // A band's stretch of the track, from where the one before it ends.
  auto stretch = [&](double from, double to) {
    // For example, 0.35..0.65 of a 200 px track starting at x = 50 spans x = 120 to 180.
    return QRectF(track.left() + from * track.width(), track.top(), (to - from) * track.width(), track.height());
  };

  // The caption, the face and each band dim along its whole length change only with the look.
  QString key = caption_;
  // Each band's limit and colour go into the key, so changing any of them rebuilds the cached
  // picture.
  for (const Band& band : bands_) key += QStringLiteral("|%1-%2").arg(band.upTo).arg(band.color.rgba());
  backdrop_.draw(p, *this, key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    if (!caption_.isEmpty()) {
      p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
      p.drawText(QRectF(0, 0, captionW, height()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
    instrument::DrawFace(p, area, 3);
    if (track.width() <= 1 || track.height() <= 1) return;
    double from = 0;
    p.setPen(Qt::NoPen);
    for (const Band& band : bands_) {
      // Clamping to [from, 1] gives a band that ends before the previous one zero width, and stops
      // any band at the right end.
      const double to = std::clamp(band.upTo, from, 1.0);
      const QColor c = isEnabled() ? band.color : instrument::colors::kDimMarking;
      // A dim shade keeps the hue, halves the saturation and takes a quarter of the value plus 16:
      // 255 becomes 79.
      p.setBrush(QColor::fromHsv(c.hsvHue(), c.hsvSaturation() / 2, c.value() / 4 + 16));
      p.drawRect(stretch(from, to));
      from = to;
    }
  });
  if (track.width() <= 1 || track.height() <= 1) return;

  // Each band bright as far as the value reaches, to the nearest whole pixel.
  const qreal ratio = devicePixelRatioF();
  trackPixels_ = track.width() * ratio;
  trackRect_ = track.toAlignedRect().adjusted(-1, -1, 1, 1);
  shownPixels_ = litPixels(value_);
  // fillX is snapped to the same whole device pixel that litPixels counted.
  const qreal fillX = track.left() + shownPixels_ / ratio;
  double from = 0;
  p.setPen(Qt::NoPen);
  for (const Band& band : bands_) {
    const double to = std::clamp(band.upTo, from, 1.0);
    QRectF lit = stretch(from, to);
    // Only bands the fill reaches past are drawn, each cut off at fillX.
    if (fillX > lit.left()) {
      lit.setRight(std::min(fillX, lit.right()));
      const QColor c = isEnabled() ? band.color : instrument::colors::kDimMarking;
      QLinearGradient shine(lit.topLeft(), lit.bottomLeft());
      shine.setColorAt(0, c.lighter(140));
      shine.setColorAt(0.5, c);
      shine.setColorAt(1, c.darker(130));
      p.setBrush(shine);
      p.drawRect(lit);
    }
    from = to;
  }
  // Ticks at tenths of the range, over the bands.
  p.setPen(QPen(QColor(0, 0, 0, 140), 1));
  // Nine ticks, at k = 1..9; the middle one spans the track's full height and the rest 35% of it.
  for (int k = 1; k < 10; ++k) {
    const qreal x = track.left() + track.width() * k / 10;
    p.drawLine(QPointF(x, track.top()), QPointF(x, track.top() + track.height() * (k == 5 ? 1.0 : 0.35)));
  }
}

}  // namespace tavu::ui
