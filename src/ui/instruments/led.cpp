/*
 * Paints a lamp and drives its flash. setOn, setFlashing, show and hide all pass through
 * followFlash, which runs the timer only while the lamp is flashing, on and visible. Each tick
 * flips phase_, which isLit combines with on_ when painting. A left click and the accessible press
 * action both emit clicked().
 */
#include "ui/instruments/led.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui {

Led::Led(QWidget* parent) : QWidget(parent), flash_(new QTimer(this)) {
  flash_->setObjectName(QStringLiteral("flash"));
  // The timer ticks twice per cycle, once for the lit half and once for the dark half: 125 ms for
  // a 250 ms period.
  flash_->setInterval(kFlashPeriodMs / 2);
  flash_->setTimerType(Qt::PreciseTimer);
  connect(flash_, &QTimer::timeout, this, [this] {
    phase_ = !phase_;
    if (on_) update();  // a dark lamp looks the same in both phases
  });
}

void Led::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  followFlash();
  update();
}

void Led::setFlashing(bool flashing) {
  if (flashing == flashing_) return;
  flashing_ = flashing;
  followFlash();
}

void Led::followFlash() {
  // A lamp set flashing while hidden keeps the timer off; showEvent calls this again to start it.
  const bool run = flashing_ && on_ && isVisible();
  if (run == flash_->isActive()) return;
  phase_ = true;  // a flash starts lit and a stopped lamp shows its state
  if (run)
    flash_->start();
  else
    flash_->stop();
  // Starting or stopping the flash changes only a lit lamp's picture.
  if (on_) update();
}

void Led::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followFlash();
}

void Led::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  followFlash();
}

void Led::setColors(const QColor& onColor, const QColor& offColor) {
  if (onColor == onColor_ && offColor == offColor_) return;
  onColor_ = onColor;
  offColor_ = offColor;
  update();
}

void Led::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateGeometry();
  update();
  NotifyAccessibleName(this);
}

int Led::captionHeight() const { return caption_.isEmpty() ? 0 : fontMetrics().height(); }

QSize Led::sizeHint() const {
  const int lamp = fontMetrics().height() + 4;
  return {std::max(lamp + 4, fontMetrics().horizontalAdvance(caption_) + 4), lamp + 4 + captionHeight()};
}

QSize Led::minimumSizeHint() const {
  const int lamp = std::max(8, fontMetrics().height() / 2);
  return {lamp + 2, lamp + 2 + captionHeight()};
}

QString Led::accessibleValueText() const {
  if (!on_) return tr("off");
  return flashing_ ? tr("flashing") : tr("on");
}

QStringList Led::accessibleActions() const { return {QAccessibleActionInterface::pressAction()}; }

void Led::doAccessibleAction(const QString& name) {
  if (name == QAccessibleActionInterface::pressAction()) emit clicked();
}

void Led::paintEvent(QPaintEvent*) {
  QPainter p(this);
  instrument::Prepare(p);
  const int ch = captionHeight();
  // Example: a 30×50 lamp with a 16 px caption has 34 px above the caption. The diameter is
  // min(30, 34) − 2 = 28, centred at (1, 3).
  const qreal d = std::max<qreal>(4, std::min<qreal>(width(), height() - ch) - 2);
  const QRectF lamp((width() - d) / 2.0, (height() - ch - d) / 2.0, d, d);
  const bool lit = isLit();
  QColor face = lit ? onColor_ : offColor_;
  if (!lit) face = face.darker(150);
  // A disabled lamp keeps its hue and brightness, with a third of its saturation.
  if (!isEnabled()) face = QColor::fromHsv(face.hsvHue(), face.hsvSaturation() / 3, face.value());

  // Bezel, then the lens with a highlight; a lit lens glows from its centre.
  p.setPen(Qt::NoPen);
  p.setBrush(instrument::colors::kBezel);
  p.drawEllipse(lamp);
  const QRectF lens = lamp.adjusted(d * 0.1, d * 0.1, -d * 0.1, -d * 0.1);
  QRadialGradient glow(lens.center() - QPointF(lens.width() / 6, lens.height() / 6), lens.width() * 0.7);
  glow.setColorAt(0, lit ? face.lighter(175) : face.lighter(125));
  glow.setColorAt(1, lit ? face : face.darker(130));
  p.setBrush(glow);
  p.setPen(QPen(face.darker(200), std::max<qreal>(0.8, d / 24)));
  p.drawEllipse(lens);

  if (ch > 0) {
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRectF(0, height() - ch, width(), ch), Qt::AlignCenter, caption_);
  }
}

void Led::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void Led::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press, then a left release inside the lamp. Releasing after dragging
  // outside emits nothing.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

}  // namespace tavu::ui
