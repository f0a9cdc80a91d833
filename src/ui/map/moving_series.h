#pragma once
// A chart series that moves with every live frame, the operating point's
// cross, drawn over the plot by an item of its own just as Qt Charts draws a
// line series with its points. A move repaints only the thin rectangles its
// lines and dots left and reached; as a Qt series it had the whole rectangle
// spanned by its points repainted, with every series under it, at each move.
#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <vector>

namespace tavu::ui {

class MovingSeries : public QGraphicsItem {
 public:
  struct Point {
    QPointF at;  // in the chart's coordinates
    QColor color;
    friend bool operator==(const Point&, const Point&) = default;
  };
  struct Look {
    int penWidth = 1;
    bool dashed = false;
    int pointSize = 0;  // the radius of the dots; 0 draws none
  };

  // An item of `chart`, which owns it.
  MovingSeries(QGraphicsItem* chart, Look look);

  // Shows `points` joined in order within `plot`, the chart's plot area.
  void draw(const std::vector<Point>& points, const QRectF& plot);
  // Its title, as a Qt series has one for the legend (which the map charts hide).
  const QString& title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }
  // The rectangles its lines and dots may paint, in the chart's coordinates.
  const std::vector<QRectF>& pieces() const { return pieces_; }

  QRectF boundingRect() const override { return clip_; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  // Has the views repaint `rects` of the chart.
  void repaint(const std::vector<QRectF>& rects) const;

  Look look_;
  QString title_;
  std::vector<Point> points_;
  QRectF clip_;
  std::vector<QRectF> pieces_;
};

}  // namespace tavu::ui
