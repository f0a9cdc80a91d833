#pragma once
// The part of an instrument that changes only with its size, its scale or its
// look (face, ticks, labels, grid), kept as a picture. A new value then costs a
// copy of the picture and what moves over it, not the whole drawing again.
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace tavu::ui::instrument {

class Backdrop {
 public:
  // Draws the picture over the whole widget, first drawing it again with
  // `paint` (a painter over the widget's rectangle, antialiased) when `key`, the
  // widget's size, pixel ratio, enabled state, font, palette or locale changed.
  // `key` names every other value the picture depends on. A painter on anything
  // but a raster picture (a printer, a PDF) is drawn on directly, uncached.
  void draw(QPainter& p, const QWidget& widget, const QString& key, const std::function<void(QPainter&)>& paint);

  // Whether the last draw made the picture again; for tests of the cache.
  bool redrawn() const { return redrawn_; }

 private:
  QPixmap pixmap_;
  QString key_;
  bool redrawn_ = false;
};

}  // namespace tavu::ui::instrument
