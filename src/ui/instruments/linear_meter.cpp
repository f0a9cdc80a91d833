#include "ui/instruments/linear_meter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

namespace {
constexpr int kMinorPerMajor = 5;
constexpr qreal kLeastBar = 3;  // the thinnest bar drawn below a caption
}

LinearMeter::LinearMeter(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

double LinearMeter::fractionFor(double value, double minimum, double maximum) {
  return instrument::Fraction(value, minimum, maximum);
}

int LinearMeter::barPixels(double value) const {
  return static_cast<int>(std::lround(fractionFor(value, minimum_, maximum_) * trackPixels_));
}

void LinearMeter::setValue(double value) {
  if (value == value_) return;
  value_ = value;
  // The bar and the pointer stand on whole pixels: a value that moves them by less is the same picture.
  if (barPixels(value_) != shownPixels_) update(valueRect_.isEmpty() ? rect() : valueRect_);
  NotifyAccessibleValue(this, value_);
}

void LinearMeter::setRange(double minimum, double maximum) {
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  update();
}

void LinearMeter::setScaleSteps(int steps) {
  steps = std::max(0, steps);
  if (steps == scaleSteps_) return;
  scaleSteps_ = steps;
  update();
}

void LinearMeter::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateGeometry();  // the caption takes a row of its own
  update();
  NotifyAccessibleName(this);
}

void LinearMeter::setDecimals(int decimals) { decimals_ = decimals; }

QString LinearMeter::accessibleValueText() const { return instrument::FormatNumber(value_, decimals_, locale()); }

QSize LinearMeter::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.height() * 11, fm.height() * 3 + 12};
}

QSize LinearMeter::minimumSizeHint() const {
  // Room for every row the paint lays out: the caption, a bar of a few pixels,
  // the ticks and their labels; a caption is never left out for want of room.
  const QFontMetricsF fm(instrument::ScaledFont(font(), 0.9));
  const qreal pad = std::max<qreal>(4, fm.height() * 0.3);
  const qreal tickLen = std::max<qreal>(3, fm.height() * 0.35);
  const qreal caption = caption_.isEmpty() ? 0 : fm.height();
  return {fontMetrics().height() * 6, static_cast<int>(std::ceil(caption + fm.height() + 2 * pad + tickLen + kLeastBar))};
}

QStringList LinearMeter::accessibleScale() const { return instrument::TickLabels(scaleSteps_, minimum_, maximum_, locale()); }

void LinearMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const QRectF face = rect();
  const QFont small = instrument::ScaledFont(font(), 0.9);
  const QFontMetricsF fm(small);
  const qreal pad = std::max<qreal>(4, fm.height() * 0.3);
  const int steps = std::max(1, scaleSteps_);
  // The end labels are centred on their ticks, so keep half of each inside.
  const instrument::ScaleKey scale{small, locale(), minimum_, maximum_, scaleSteps_};
  if (!(scale == scale_)) {
    scale_ = scale;
    labels_ = accessibleScale();
    halfLabel_ = std::max(fm.horizontalAdvance(labels_.front()), fm.horizontalAdvance(labels_.back())) / 2;
  }
  const QStringList& labels = labels_;
  const qreal halfLabel = halfLabel_;
  const qreal left = face.left() + pad + halfLabel;
  const qreal right = face.right() - pad - halfLabel;
  const qreal width = std::max<qreal>(1, right - left);

  // Rows: caption, bar, ticks, labels; whatever does not fit is left out from the top.
  const qreal labelTop = face.bottom() - pad - fm.height();
  const qreal tickLen = std::max<qreal>(3, fm.height() * 0.35);
  const qreal tickTop = labelTop - tickLen;
  const bool roomForCaption = !caption_.isEmpty() && tickTop - face.top() - pad - fm.height() >= kLeastBar;
  const qreal barTop = roomForCaption ? face.top() + pad + fm.height() : face.top() + pad;
  const qreal barBottom = tickTop - 1;
  const QColor marking = isEnabled() ? instrument::colors::kMarking : instrument::colors::kDimMarking;
  const QRectF track(left, barTop, width, barBottom - barTop);

  // The face, caption, empty track, ticks and labels change only with the scale.
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(minimum_).arg(maximum_).arg(steps).arg(caption_);
  backdrop_.draw(p, *this, key, [&](QPainter& p) {
    p.fillRect(rect(), palette().window());
    instrument::DrawFace(p, face, 4);
    p.setFont(small);
    if (roomForCaption) {
      p.setPen(marking);
      p.drawText(QRectF(face.left() + pad, face.top() + pad / 2, face.width() - 2 * pad, fm.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
    if (barBottom > barTop) {
      p.setPen(Qt::NoPen);
      p.setBrush(instrument::colors::kFace.lighter(160));
      p.drawRect(track);
    }
    p.setPen(QPen(marking, 1));
    const int minors = steps * kMinorPerMajor;
    for (int k = 0; k <= minors; ++k) {
      const qreal x = left + width * k / minors;
      const bool major = k % kMinorPerMajor == 0;
      p.drawLine(QPointF(x, tickTop + (major ? 0 : tickLen * 0.5)), QPointF(x, labelTop));
    }
    for (int k = 0; k <= steps; ++k) {
      const qreal x = left + width * k / steps;
      p.drawText(QRectF(x - halfLabel * 2, labelTop, halfLabel * 4, fm.height()), Qt::AlignCenter, labels[k]);
    }
  });

  if (barBottom <= barTop) return;
  const qreal ratio = devicePixelRatioF();
  trackPixels_ = track.width() * ratio;
  shownPixels_ = barPixels(value_);
  // The bar and the pointer, which reaches a little past the track's ends and below it.
  valueRect_ = QRectF(0, track.top(), rect().width(), labelTop - track.top()).toAlignedRect().adjusted(0, -1, 0, 1);
  const qreal barW = shownPixels_ / ratio;
  p.setPen(Qt::NoPen);
  QLinearGradient fill(track.topLeft(), track.bottomLeft());
  const QColor c = isEnabled() ? QColor(0x3d, 0xa5, 0xff) : instrument::colors::kDimMarking;
  fill.setColorAt(0, c.lighter(130));
  fill.setColorAt(1, c.darker(130));
  p.setBrush(fill);
  p.drawRect(QRectF(track.left(), track.top(), barW, track.height()));
  // Pointer: a triangle standing on the scale under the value.
  const qreal x = track.left() + barW;
  const qreal s = std::min<qreal>(track.height() * 0.6, fm.height() * 0.5);
  QPainterPath pointer;
  pointer.moveTo(x, track.bottom() - s);
  pointer.lineTo(x + s * 0.6, track.bottom() + tickLen * 0.6);
  pointer.lineTo(x - s * 0.6, track.bottom() + tickLen * 0.6);
  pointer.closeSubpath();
  p.setBrush(isEnabled() ? instrument::colors::kNeedle : marking);
  p.drawPath(pointer);
}

}  // namespace tavu::ui
