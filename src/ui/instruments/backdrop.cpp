#include "ui/instruments/backdrop.h"

#include <QPaintEngine>

#include "ui/instruments/instrument_style.h"

namespace tavu::ui::instrument {

void Backdrop::draw(QPainter& p, const QWidget& widget, const QString& key,
                    const std::function<void(QPainter&)>& paint) {
  // A printer, a PDF or any device other than a screen's picture gets the
  // drawing itself: its texts stay texts, and a document keeps its resolution.
  if (p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster) {
    p.save();
    Prepare(p);
    paint(p);
    p.restore();
    redrawn_ = true;
    return;
  }
  const qreal ratio = widget.devicePixelRatioF();
  const QString full = key + QLatin1Char('|') + QString::number(widget.width()) + QLatin1Char('x') +
                       QString::number(widget.height()) + QLatin1Char('@') + QString::number(ratio) +
                       (widget.isEnabled() ? QLatin1String("|on|") : QLatin1String("|off|")) + widget.font().key() +
                       QLatin1Char('|') + QString::number(widget.palette().cacheKey()) + QLatin1Char('|') +
                       widget.locale().name();
  redrawn_ = pixmap_.isNull() || full != key_;
  if (redrawn_) {
    pixmap_ = QPixmap(widget.size() * ratio);
    pixmap_.setDevicePixelRatio(ratio);
    pixmap_.fill(Qt::transparent);
    QPainter bp(&pixmap_);
    bp.setFont(widget.font());
    Prepare(bp);
    paint(bp);
    key_ = full;
  }
  p.drawPixmap(0, 0, pixmap_);
}

}  // namespace tavu::ui::instrument
