/*
 * Maps values onto scales, formats their numbers and draws the shared face. Rounding goes halves
 * to even, and tick labels lose trailing zeros. TextCache keeps laid-out texts for one font, so a
 * repeated readout skips shaping.
 */
#include "ui/instruments/instrument_style.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QStringList>

#include "core/platform/locale.h"

namespace tavu::ui::instrument {

double Fraction(double value, double minimum, double maximum) {
  // The test !(maximum > minimum) catches equal, inverted and NaN bounds at once. Example: 75 in
  // 50..150 gives 0.25; 200 clamps to 1.
  if (!(maximum > minimum) || std::isnan(value)) return 0.0;
  return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

double ScaleValue(int k, int steps, double minimum, double maximum) {
  if (steps <= 0) return minimum;
  // Example: k = 2 of 4 steps on 0..10 gives 5.
  return minimum + (maximum - minimum) * k / steps;
}

qint64 ShownFigures(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  // Every non-finite value maps to the lowest qint64, matching FormatNumber's "--" for all of
  // them.
  if (!std::isfinite(value)) return std::numeric_limits<qint64>::min();
  return platform::RoundHalfEven(value * std::pow(10.0, decimals));
}

QString FormatNumber(double value, int decimals, const QLocale& locale) {
  decimals = std::clamp(decimals, 0, 9);
  if (!std::isfinite(value)) return QStringLiteral("--");
  const double scale = std::pow(10.0, decimals);
  const double rounded = static_cast<double>(platform::RoundHalfEven(value * scale)) / scale;  // never -0
  QLocale plain = locale;
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  return plain.toString(rounded, 'f', decimals);
}

QString JoinNonEmpty(std::initializer_list<QString> texts) {
  QStringList parts;
  for (const QString& t : texts)
    if (!t.trimmed().isEmpty()) parts << t.trimmed();
  return parts.join(QLatin1Char(' '));
}

QString FormatTick(double value, const QLocale& locale, int maxDecimals) {
  QString text = FormatNumber(value, maxDecimals, locale);
  const QString point = locale.decimalPoint();
  // Zeros are cut only after a decimal point, so "100" keeps its zeros. Example: 2.50 becomes
  // "2,5" in a comma locale, and 3.00 becomes "3".
  if (maxDecimals > 0 && text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QStringList TickLabels(int steps, double minimum, double maximum, const QLocale& locale) {
  steps = std::max(1, steps);
  QStringList labels;
  for (int k = 0; k <= steps; ++k) labels << FormatTick(ScaleValue(k, steps, minimum, maximum), locale);
  return labels;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

void DrawFace(QPainter& p, const QRectF& rect, qreal radius) {
  QLinearGradient rim(rect.topLeft(), rect.bottomLeft());
  rim.setColorAt(0, colors::kBezel.lighter(130));
  rim.setColorAt(1, colors::kBezel.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(rim);
  p.drawRoundedRect(rect, radius, radius);
  // The bezel is 3% of the shorter side, but at least 1.5 px; a 200×100 face gets 3 px. The inner
  // radius shrinks by the same inset.
  const qreal inset = std::max<qreal>(1.5, std::min(rect.width(), rect.height()) * 0.03);
  p.setBrush(colors::kFace);
  p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), std::max<qreal>(0, radius - inset),
                    std::max<qreal>(0, radius - inset));
}

QFont ScaledFont(const QFont& base, double scale) {
  QFont f = base;
  // Point-sized fonts scale in points with a 6 pt floor, so 10 pt at 0.5 gives 6 pt. Other fonts
  // scale in pixels with an 8 px floor.
  if (f.pointSizeF() > 0)
    f.setPointSizeF(std::max(6.0, f.pointSizeF() * scale));
  else
    f.setPixelSize(std::max(8, static_cast<int>(std::lround(f.pixelSize() * scale))));
  return f;
}

TextCache::Laid& TextCache::laid(const QFont& font, const QString& text) {
  // A new font, or a full cache of kKept texts, drops every entry at once rather than evicting
  // one.
  if (font != font_ || texts_.size() >= kKept) {
    texts_.clear();
    font_ = font;
  }
  auto it = texts_.find(text);
  if (it == texts_.end()) {
    Laid laid{QStaticText(text), QFontMetricsF(font).horizontalAdvance(text)};
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.prepare(QTransform(), font);
    it = texts_.insert(text, laid);
  }
  return *it;
}

qreal TextCache::advance(const QFont& font, const QString& text) { return laid(font, text).advance; }

void TextCache::draw(QPainter& p, const QRectF& rect, Qt::Alignment align, const QString& text) {
  if (p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster) {
    p.drawText(rect, static_cast<int>(align), text);
    return;
  }
  // drawStaticText takes only a point, so alignment is worked out from the text's size. Example: a
  // 40-wide text centred in a 100-wide rect starts 30 px in.
  const QStaticText& shown = laid(p.font(), text).text;
  const QSizeF size = shown.size();
  qreal x = rect.left();
  if (align & Qt::AlignRight) x = rect.right() - size.width();
  else if (align & Qt::AlignHCenter) x = rect.center().x() - size.width() / 2;
  qreal y = rect.top();
  if (align & Qt::AlignBottom) y = rect.bottom() - size.height();
  else if (align & Qt::AlignVCenter) y = rect.center().y() - size.height() / 2;
  p.drawStaticText(QPointF(x, y), shown);
}

}  // namespace tavu::ui::instrument
