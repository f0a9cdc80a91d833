#include "ui/map/moving_series.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

namespace tavu::ui {
namespace {

// The height at which Qt Charts stacks its series, each over those added before
// it: a moving series made in its turn lies where its Qt series would.
constexpr qreal kSeriesZ = 4;

// The plot as the chart clips its series: widened by the part of a pixel its
// corner lies off the pixel grid, so that lines along the edges still show.
QRectF ClipOf(const QRectF& plot) {
  const auto fraction = [](qreal v) { return v - static_cast<int>(v); };
  const qreal x1 = fraction(plot.x()), y1 = fraction(plot.y());
  const qreal x2 = fraction(plot.width() + 0.5), y2 = fraction(plot.height() + 0.5);
  return plot.adjusted(-x1, -y1, std::max(x1, x2), std::max(y1, y2));
}

// The part of the line from `a` to `b` within `rect`, if any.
std::optional<QRectF> PartWithin(QPointF a, QPointF b, const QRectF& rect) {
  const QPointF d = b - a;
  qreal from = 0, to = 1;
  // Each edge in turn: the line's distance along d to it, seen from inside.
  const std::pair<qreal, qreal> edges[] = {{-d.x(), a.x() - rect.left()},
                                           {d.x(), rect.right() - a.x()},
                                           {-d.y(), a.y() - rect.top()},
                                           {d.y(), rect.bottom() - a.y()}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return std::nullopt;  // parallel to the edge, outside it
    } else if (p < 0) {
      from = std::max(from, q / p);
    } else {
      to = std::min(to, q / p);
    }
    if (from > to) return std::nullopt;
  }
  return QRectF(a + from * d, a + to * d).normalized();
}

}  // namespace

MovingSeries::MovingSeries(QGraphicsItem* chart, Look look) : QGraphicsItem(chart), look_(look) {
  setAcceptedMouseButtons(Qt::NoButton);  // presses and hovers reach the series under it
  setZValue(kSeriesZ);
}

void MovingSeries::draw(const std::vector<Point>& points, const QRectF& plot) {
  const QRectF clip = ClipOf(plot);
  if (points == points_ && clip == clip_) return;
  if (clip != clip_) {
    prepareGeometryChange();  // the whole plot is repainted anyway when it moves
    clip_ = clip;
  }
  points_ = points;

  // The part of each line and each dot within the plot, with the room its pen
  // and antialiased edge take.
  std::vector<QRectF> pieces;
  const qreal lineReach = look_.penWidth + 1;
  for (std::size_t i = 1; i < points_.size(); ++i)
    if (const auto part = PartWithin(points_[i - 1].at, points_[i].at, clip_))
      pieces.push_back(part->adjusted(-lineReach, -lineReach, lineReach, lineReach));
  if (look_.pointSize > 0)
    for (const Point& p : points_) {
      const qreal reach = look_.pointSize + 1;
      pieces.push_back(QRectF(p.at, p.at).adjusted(-reach, -reach, reach, reach));
    }
  for (QRectF& piece : pieces) piece &= clip_;
  std::erase_if(pieces, [](const QRectF& r) { return r.isEmpty(); });

  repaint(pieces_);
  repaint(pieces);
  pieces_ = std::move(pieces);
}

void MovingSeries::repaint(const std::vector<QRectF>& rects) const {
  // Straight to the views, one rectangle at a time: the item's own update
  // would join them into one rectangle around them all, and the scene's would
  // tell its watchers that the chart under it changed.
  if (const QGraphicsScene* s = scene())
    for (QGraphicsView* view : s->views())
      for (const QRectF& r : rects)
        view->viewport()->update(view->viewportTransform().mapRect(mapRectToScene(r)).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void MovingSeries::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (points_.empty()) return;
  painter->setClipRect(clip_);
  // As Qt Charts draws a line series: a dashed line as one path, so that its
  // pattern runs on from one line into the next; a solid one line by line.
  // A point where the colour changes starts the next run and takes its colour.
  if (look_.dashed) {
    for (std::size_t i = 1; i < points_.size();) {
      const QColor color = points_[i].color;
      QPainterPath run(points_[i - 1].at);
      for (; i < points_.size() && points_[i].color == color; ++i) run.lineTo(points_[i].at);
      painter->setPen(QPen(color, look_.penWidth, Qt::DashLine));
      painter->drawPath(run);
    }
  } else {
    for (std::size_t i = 1; i < points_.size(); ++i) {
      painter->setPen(QPen(points_[i].color, look_.penWidth));
      painter->drawLine(points_[i - 1].at, points_[i].at);
    }
  }
  if (look_.pointSize <= 0) return;
  painter->setPen(Qt::NoPen);
  for (std::size_t i = 0; i < points_.size(); ++i) {
    painter->setBrush(points_[std::min(i + 1, points_.size() - 1)].color);
    painter->drawEllipse(points_[i].at, look_.pointSize, look_.pointSize);
  }
}

}  // namespace tavu::ui
