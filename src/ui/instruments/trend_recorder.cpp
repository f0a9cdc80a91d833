/*
 * Records two channels of samples in a fixed-size ring and draws them as traces that scroll left,
 * with the newest at the right edge. addSample() writes at head_ and counts up to the capacity,
 * after which each new sample overwrites the oldest. sample() reads by age, with 0 the newest, and
 * history(), the value text and the traces all read through it. paintEvent() first gets the
 * layout, recomputed only when size, font, locale or channels change. It then paints the cached
 * backdrop under the layout's key and draws the traces on top.
 */
#include "ui/instruments/trend_recorder.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

TrendRecorder::TrendRecorder(QWidget* parent) : QWidget(parent), ring_(kDefaultCapacity) {
  // It fills its whole rectangle, so a new sample repaints the recorder alone, not the page under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  channels_[0].color = QColor(0xff, 0x4d, 0x4d);
  channels_[1].color = QColor(0x4d, 0xe0, 0x5a);
}

double TrendRecorder::yFraction(double value, double minimum, double maximum) {
  return instrument::Fraction(value, minimum, maximum);
}

void TrendRecorder::addSample(double a, double b) {
  // With capacity 3, after s1, s2 and s3 head_ is back at 0 and count_ is 3. s4 then overwrites s1
  // in slot 0, head_ moves to 1 and count_ stays 3.
  ring_[static_cast<std::size_t>(head_)] = {a, b};
  head_ = (head_ + 1) % capacity();
  count_ = std::min(count_ + 1, capacity());
  update(plotRect());  // the scales and descriptions stay
}

void TrendRecorder::clear() {
  // Clearing only resets the counters; old values stay in the ring, but sample() never reads past
  // count_.
  if (count_ == 0) return;
  count_ = 0;
  head_ = 0;
  update();
}

void TrendRecorder::setCapacity(int samples) {
  samples = std::max(1, samples);
  if (samples == capacity()) return;
  // The newest min(count_, samples) samples are copied oldest first into the front of the new
  // ring, so they keep their order and head_ points just past them. Reading goes through sample()
  // before ring_ is replaced, since sample() needs the old head_ and capacity. For example, 5
  // samples into capacity 3 keep the newest three in slots 0..2, and head_ wraps to 0.
  std::vector<std::array<double, kChannels>> kept;
  const int keep = std::min(count_, samples);
  kept.reserve(static_cast<std::size_t>(samples));
  for (int age = keep - 1; age >= 0; --age) kept.push_back({sample(0, age), sample(1, age)});
  kept.resize(static_cast<std::size_t>(samples));
  ring_ = std::move(kept);
  count_ = keep;
  head_ = keep % samples;
  update();
}

double TrendRecorder::sample(int channel, int age) const {
  // An age or channel out of range reads as 0.
  if (age < 0 || age >= count_ || channel < 0 || channel >= kChannels) return 0;
  // The newest sample sits at head_ - 1. The double modulo keeps the index non-negative, because %
  // of a negative int is negative: head_ 0, age 0 and capacity 5 give (-1 % 5 + 5) % 5 = 4.
  const int index = ((head_ - 1 - age) % capacity() + capacity()) % capacity();
  return ring_[static_cast<std::size_t>(index)][static_cast<std::size_t>(channel)];
}

std::vector<double> TrendRecorder::history(int channel) const {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count_));
  // The oldest sample comes first, so index 0 is the oldest one kept.
  for (int age = count_ - 1; age >= 0; --age) values.push_back(sample(channel, age));
  return values;
}

void TrendRecorder::setChannel(int channel, const Channel& s) {
  Channel& c = at(channel);
  // Each per-field setter below copies the channel, changes one field and lands here, so an
  // unchanged setting skips the repaint. A real change repaints the whole recorder, because the
  // layout and backdrop key depend on channels_.
  if (c == s) return;
  c = s;
  update();
}

void TrendRecorder::setChannelName(int channel, const QString& name) {
  Channel s = this->channel(channel);
  s.name = name;
  setChannel(channel, s);
}

void TrendRecorder::setChannelUnit(int channel, const QString& unit) {
  Channel s = this->channel(channel);
  s.unit = unit;
  setChannel(channel, s);
}

void TrendRecorder::setChannelRange(int channel, double minimum, double maximum) {
  Channel s = this->channel(channel);
  s.minimum = minimum;
  s.maximum = maximum;
  setChannel(channel, s);
}

void TrendRecorder::setChannelColor(int channel, const QColor& color) {
  Channel s = this->channel(channel);
  s.color = color;
  setChannel(channel, s);
}

void TrendRecorder::setChannelDecimals(int channel, int decimals) {
  Channel s = this->channel(channel);
  s.decimals = decimals;
  setChannel(channel, s);
}

void TrendRecorder::setSampleSpacing(double pixels) {
  // Zero, negative and NaN spacing are refused, because paintEvent divides the plot width by it.
  if (!(pixels > 0) || pixels == spacing_) return;
  spacing_ = pixels;
  update();
}

void TrendRecorder::setCaption(const QString& caption) {
  // The caption is read only by assistive technology, so nothing is repainted.
  if (caption == caption_) return;
  caption_ = caption;
  NotifyAccessibleName(this);
}

void TrendRecorder::setPlaceholder(const QString& text) {
  if (text == placeholder_) return;
  placeholder_ = text;
  NotifyAccessibleName(this);
  update();
}

QString TrendRecorder::description(int channel) const {
  const Channel& c = this->channel(channel);
  return instrument::JoinNonEmpty({c.name, c.unit});
}

QString TrendRecorder::accessibleCaption() const {
  return instrument::JoinNonEmpty({caption_, description(0), description(1), placeholder_});
}

QString TrendRecorder::accessibleValueText() const {
  if (count_ == 0) return {};
  QStringList parts;
  for (int k = 0; k < kChannels; ++k) {
    const Channel& c = channel(k);
    // At least one decimal is used, so the spoken reading shows a fraction even for a channel
    // whose scale has none.
    parts << instrument::JoinNonEmpty({c.name, instrument::FormatNumber(sample(k, 0), std::max(c.decimals, 1), locale()),
                                       c.unit});
  }
  return parts.join(QStringLiteral(", "));
}

QSize TrendRecorder::sizeHint() const {
  const int h = fontMetrics().height();
  return {h * 40, h * 14};
}

QSize TrendRecorder::minimumSizeHint() const {
  const int h = fontMetrics().height();
  return {h * 12, h * 6};
}

QString TrendRecorder::gridLabel(int ch, int row) const {
  const Channel& c = channel(ch);
  // Row 0 is the bottom grid line and kGridRows the top one, each labelled with at least two
  // decimals.
  return instrument::FormatTick(instrument::ScaleValue(row, kGridRows, c.minimum, c.maximum), locale(),
                                std::max(c.decimals, 2));
}

QStringList TrendRecorder::accessibleScale() const {
  QStringList labels;
  for (int ch = 0; ch < kChannels; ++ch)
    for (int row = 0; row <= kGridRows; ++row) labels << gridLabel(ch, row);
  return labels;
}

bool TrendRecorder::layoutCurrent() const {
  // Samples, spacing and placeholder do not enter the layout, so they never force it to be worked
  // out again.
  return layout_.size == size() && layout_.font == font() && layout_.locale == locale() && layout_.channels == channels_;
}

const TrendRecorder::Layout& TrendRecorder::layout() {
  if (layoutCurrent()) return layout_;
  Layout& l = layout_;
  l.size = size();
  l.font = font();
  l.locale = locale();
  l.channels = channels_;
  l.small = instrument::ScaledFont(font(), 0.9);
  const QFontMetricsF fm(l.small);
  l.pad = std::max<qreal>(4, fm.height() * 0.35);
  for (int ch = 0; ch < kChannels; ++ch) {
    qreal& width = l.labelWidth[static_cast<std::size_t>(ch)];
    width = 0;
    for (int row = 0; row <= kGridRows; ++row) width = std::max(width, fm.horizontalAdvance(gridLabel(ch, row)));
  }
  // Descriptions on top in the channels' colours, scales left and right.
  const QRectF face = rect();
  l.top = QRectF(face.left() + l.pad, face.top() + l.pad / 2, face.width() - 2 * l.pad, fm.height());
  // The plot starts after a pad, the left label column and another pad. Its width leaves four pads
  // and both label columns, so its right edge ends one pad plus the right label column short of
  // the right padding. The top sits three quarters of a line under the descriptions, and the
  // bottom half a line above the padding so the lowest label fits.
  l.area = QRectF(face.left() + l.pad + l.labelWidth[0] + l.pad, l.top.bottom() + fm.height() * 0.75,
                  face.width() - 4 * l.pad - l.labelWidth[0] - l.labelWidth[1], 0);
  l.area.setBottom(face.bottom() - l.pad - fm.height() / 2);
  // The key covers every channel setting the backdrop shows, so any change to one redraws the
  // cached grid and scales.
  l.key.clear();
  for (const Channel& c : channels_)
    l.key += QStringLiteral("%1|%2|%3|%4|%5|%6|").arg(c.name, c.unit).arg(c.minimum).arg(c.maximum).arg(c.color.rgba()).arg(c.decimals);
  return l;
}

QRect TrendRecorder::plotRect() const {
  // The traces' clip and a pixel of antialiased edge around it; the whole
  // recorder while its layout is not worked out for how it looks now.
  if (!layoutCurrent()) return rect();
  return layout_.area.adjusted(-2, -2, 2, 2).toAlignedRect();
}

void TrendRecorder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const Layout& l = layout();
  const QRectF face = rect();
  const QFontMetricsF fm(l.small);
  const QRectF& area = l.area;
  // A plot under 4 px either way gets only the bare face.
  const bool room = area.width() >= 4 && area.height() >= 4;

  // The face, the descriptions, the grid and the scales change only with the channels.
  backdrop_.draw(p, *this, l.key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    instrument::DrawFace(p, face, 4);
    p.setFont(l.small);
    if (!room) return;
    p.setPen(channel(0).color);
    p.drawText(l.top, Qt::AlignLeft | Qt::AlignVCenter, description(0));
    p.setPen(channel(1).color);
    p.drawText(l.top, Qt::AlignRight | Qt::AlignVCenter, description(1));

    p.setPen(QPen(QColor(0x3a, 0x40, 0x48), 1));
    for (int row = 0; row <= kGridRows; ++row) {
      const qreal y = area.bottom() - area.height() * row / kGridRows;
      p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    for (int col = 0; col <= kGridColumns; ++col) {
      const qreal x = area.left() + area.width() * col / kGridColumns;
      p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int row = 0; row <= kGridRows; ++row) {
      const qreal y = area.bottom() - area.height() * row / kGridRows;
      p.setPen(channel(0).color);
      p.drawText(QRectF(face.left() + l.pad, y - fm.height() / 2, l.labelWidth[0], fm.height()),
                 Qt::AlignRight | Qt::AlignVCenter, gridLabel(0, row));
      p.setPen(channel(1).color);
      p.drawText(QRectF(area.right() + l.pad, y - fm.height() / 2, l.labelWidth[1], fm.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, gridLabel(1, row));
    }
  });
  if (!room) return;
  // The placeholder lies over the grid and under the traces.
  if (!placeholder_.isEmpty()) {
    p.setFont(font());
    p.setPen(instrument::colors::kDimMarking);
    p.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, placeholder_);
  }

  // The traces, newest at the right edge, clipped to the plot.
  const int visible = std::min(count_, static_cast<int>(area.width() / spacing_) + 1);
  if (visible == 0) return;
  // The clip reaches one pixel past the plot so a trace on the top or bottom grid line keeps its
  // full width; anything further out is cut off.
  p.setClipRect(area.adjusted(-1, -1, 1, 1));
  for (int ch = 0; ch < kChannels; ++ch) {
    const Channel& c = channel(ch);
    QPolygonF line;
    line.reserve(visible);
    // Points run oldest to newest from left to right, and y is the sample's share of the channel's
    // range measured up from the bottom.
    for (int age = visible - 1; age >= 0; --age)
      line << QPointF(area.right() - age * spacing_,
                      area.bottom() - area.height() * yFraction(sample(ch, age), c.minimum, c.maximum));
    // A one-pixel line: the painter draws it on its fast path, where a wider
    // stroke with round joins costs milliseconds for a full recorder.
    p.setPen(QPen(isEnabled() ? c.color : instrument::colors::kDimMarking, 1));
    // A single sample has no segment to draw, so it is shown as a point.
    if (line.size() == 1)
      p.drawPoint(line.front());
    else
      p.drawPolyline(line);
  }
}

}  // namespace tavu::ui
