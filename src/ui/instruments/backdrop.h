#pragma once
// The part of an instrument that changes only with its size, its scale or its
// look (face, ticks, labels, grid), kept as a picture. A new value then costs a
// copy of the picture and what moves over it, not the whole drawing again.
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace tavu::ui::instrument {

class Backdrop {
 public:
  // The bottom picture of a widget that paints every pixel (WA_OpaquePaintEvent)
  // starts from the window's colour, has no alpha, and is copied, not blended.
  // A picture laid over another keeps its transparent ground.
  enum class Layer { Bottom, Over };
  explicit Backdrop(Layer layer = Layer::Bottom) : layer_(layer) {}

  // Draws the picture over the whole widget, first drawing it again with
  // `paint` (a painter over the widget's rectangle, antialiased) when `key`, the
  // widget's size, pixel ratio, enabled state, font, palette or locale changed.
  // `key` names every other value the picture depends on. A painter on anything
  // but a raster picture (a printer, a PDF) is drawn on directly, uncached.
  void draw(QPainter& p, const QWidget& widget, const QString& key, const std::function<void(QPainter&)>& paint);

  // Whether the last draw made the picture again; for tests of the cache.
  bool redrawn() const { return redrawn_; }

 private:
  // What the picture was drawn for, besides the caller's key.
  struct Look {
    QSize size;
    qreal ratio = 0;
    bool enabled = false;
    QFont font;
    qint64 palette = 0;
    QLocale locale;
    bool operator==(const Look&) const = default;
  };

  Layer layer_;
  QPixmap pixmap_;
  QString key_;
  Look look_;
  bool redrawn_ = false;
};

}  // namespace tavu::ui::instrument
