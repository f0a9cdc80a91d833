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
  Look look{widget.size(), ratio, widget.isEnabled(), widget.font(), widget.palette().cacheKey(), widget.locale()};
  redrawn_ = pixmap_.isNull() || key != key_ || !(look == look_);
  if (redrawn_) {
    pixmap_ = QPixmap(widget.size() * ratio);
    pixmap_.setDevicePixelRatio(ratio);
    const bool opaque = layer_ == Layer::Bottom && widget.testAttribute(Qt::WA_OpaquePaintEvent);
    pixmap_.fill(opaque ? widget.palette().window().color() : QColor(Qt::transparent));
    QPainter bp(&pixmap_);
    bp.setFont(widget.font());
    Prepare(bp);
    paint(bp);
    key_ = key;
    look_ = std::move(look);
  }
  p.drawPixmap(0, 0, pixmap_);
}

}  // namespace tavu::ui::instrument
