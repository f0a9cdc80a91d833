#include "ui/map/map_chart_view.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QStyleOptionGraphicsItem>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "ui/bindings.h"
#include "ui/chart_axis.h"
#include "ui/map/mouse_state.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

constexpr int kModelPlotWidth = window::Chart::kPlotRight - window::Chart::kPlotLeft;
constexpr double kBottomIncrement = 0.5;  // the time axis labels at least every half millisecond

// The map charts' axes label round values: ticks anchored at 0.
QValueAxis* MakeAxis(QChart* chart, Qt::Alignment side) {
  auto* axis = MakeChartAxis(chart, side);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  return axis;
}

// The decimals a label step needs: 0 for 20, 1 for 2.5 or 0.5, 2 for 0.05.
int DecimalsOf(double step) {
  int decimals = 0;
  for (double scaled = step; decimals < 4 && std::abs(scaled - std::round(scaled)) > 1e-9; scaled *= 10) ++decimals;
  return decimals;
}

// Runs of one colour; a line's run starts at the last point of the run before
// it, so the line has no gaps.
std::vector<std::pair<QColor, QList<QPointF>>> ColorRuns(const window::Series& series) {
  std::vector<std::pair<QColor, QList<QPointF>>> runs;
  const bool joined = series.kind != window::SeriesKind::Points;
  for (const auto& p : series.points) {
    const QColor color = ToQColor(p.color);
    if (runs.empty() || runs.back().first != color) {
      QList<QPointF> start;
      if (joined && !runs.empty()) start.append(runs.back().second.back());
      runs.emplace_back(color, std::move(start));
    }
    runs.back().second.append(QPointF(p.x, p.y));
  }
  return runs;
}

void Paint(QXYSeries* part, const window::Series& series, const QColor& color) {
  if (series.kind == window::SeriesKind::Points) {
    part->setColor(color);
    static_cast<QScatterSeries*>(part)->setBorderColor(color);
    return;
  }
  QPen pen(color, series.penWidth);
  pen.setStyle(series.dashed ? Qt::DashLine : Qt::SolidLine);
  if (part->pen() != pen) part->setPen(pen);
}

}  // namespace

MapChartView::MapChartView(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::NoRubberBand);
  setMouseTracking(true);
  setMinimumSize(320, 140);

  QChart* c = chart();
  c->legend()->hide();
  c->setBackgroundRoundness(0);
  c->setMargins(QMargins(2, 4, 2, 2));
  c->layout()->setContentsMargins(0, 0, 0, 0);
  c->setLocalizeNumbers(true);

  bottom_ = MakeAxis(c, Qt::AlignBottom);
  left_ = MakeAxis(c, Qt::AlignLeft);
  left_->setGridLineVisible(false);
  right_ = MakeAxis(c, Qt::AlignRight);
  right_->setGridLineVisible(false);

  // Whatever changes in the scene may change what lies under the moving
  // series: the moving series sends its own repaints to the view directly.
  connect(scene(), &QGraphicsScene::changed, this, [this] { underValid_ = false; });
  connect(c, &QChart::plotAreaChanged, this, [this] {
    updateLabelSteps();
    placeMoving();
    emit plotMoved(plotRect());
  });
}

int MapChartView::toModelX(qreal x, const QRectF& plot) {
  if (plot.width() <= 0) return window::Chart::kPlotLeft;
  return window::Chart::kPlotLeft + static_cast<int>(std::floor((x - plot.left()) * kModelPlotWidth / plot.width()));
}

double MapChartView::labelStep(double increment, double span, double pixels, double labelPixels) {
  if (increment <= 0 || span <= 0 || pixels <= 0) return increment;
  double decade = increment;
  for (int i = 0; i < 12; ++i, decade *= 10)
    for (double factor : {1.0, 2.0, 5.0})
      if (pixels * decade * factor / span >= labelPixels) return decade * factor;
  return span;
}

// The view never scrolls its scene, so scene and view coordinates are the same.
QRect MapChartView::plotRect() const { return chart()->mapRectToScene(chart()->plotArea()).toAlignedRect(); }

void MapChartView::hideEvent(QHideEvent* event) {
  QChartView::hideEvent(event);
  under_ = QPixmap();  // no memory held for a chart out of sight
  underValid_ = false;
}

void MapChartView::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  emit plotMoved(plotRect());
}

QList<QGraphicsItem*>::const_iterator MapChartView::movingIn(const QList<QGraphicsItem*>& items) const {
  return std::find_if(items.begin(), items.end(), [this](const QGraphicsItem* item) { return isMoving(item); });
}

bool MapChartView::isMoving(const QGraphicsItem* item) const {
  return std::any_of(bindings_.begin(), bindings_.end(), [item](const Binding& b) { return b.moving == item; });
}

void MapChartView::paintEvent(QPaintEvent* event) {
  // What lies under the moving series is painted once into a picture, again
  // whenever the scene changes; the moving series and what lies over it are
  // painted on it at every repaint.
  const qreal ratio = viewport()->devicePixelRatioF();
  if (!underValid_ || under_.size() != viewport()->size() * ratio) {
    const QList<QGraphicsItem*> items = scene()->items(Qt::AscendingOrder);
    const auto moving = movingIn(items);
    // Items painted one by one as the scene paints them, which does without the
    // effects, fixed sizes and scene backgrounds that Qt Charts does not use.
    const bool plain = scene()->backgroundBrush().style() == Qt::NoBrush && backgroundBrush().style() == Qt::NoBrush &&
                       std::none_of(items.begin(), items.end(), [](const QGraphicsItem* item) {
                         return item->graphicsEffect() != nullptr ||
                                (item->flags() & QGraphicsItem::ItemIgnoresTransformations);
                       });
    if (moving == items.end() || !plain) {
      QChartView::paintEvent(event);
      return;
    }
    under_ = QPixmap(viewport()->size() * ratio);
    under_.setDevicePixelRatio(ratio);
    under_.fill(viewport()->palette().color(viewport()->backgroundRole()));
    QPainter painter(&under_);
    painter.setRenderHints(renderHints());
    paintItems(painter, items.begin(), moving, QRegion(viewport()->rect()));
    underValid_ = true;
    // Mostly nothing that shows lies over the moving series (series with no
    // points yet, the hidden legend); the moving series are then all a repaint
    // paints, with no search of the scene. What comes to show over them changes
    // the scene, and the next repaint looks again.
    movingOnTop_.clear();
    const bool onTop = std::all_of(moving, items.end(), [this](const QGraphicsItem* item) {
      return isMoving(item) || !item->isVisible() || item->boundingRect().isEmpty();
    });
    if (onTop)
      std::copy_if(moving, items.end(), std::back_inserter(movingOnTop_),
                   [this](const QGraphicsItem* item) { return isMoving(item); });
  }
  QPainter painter(viewport());
  painter.drawPixmap(0, 0, under_);
  painter.setRenderHints(renderHints());
  if (!movingOnTop_.isEmpty()) {
    paintItems(painter, movingOnTop_.cbegin(), movingOnTop_.cend(), event->region());
    return;
  }
  const QList<QGraphicsItem*> items = scene()->items(Qt::AscendingOrder);
  const auto moving = movingIn(items);
  paintItems(painter, moving, items.cend(), event->region());
}

void MapChartView::paintItems(QPainter& painter, QList<QGraphicsItem*>::const_iterator from,
                              QList<QGraphicsItem*>::const_iterator to, const QRegion& exposed) const {
  // Where the mouse is over the chart, asked of the window system once and not
  // for every item (QGraphicsItem::isUnderMouse asks it each time).
  std::optional<QPointF> mouse;
  if (underMouse()) mouse = mapToScene(mapFromGlobal(QCursor::pos()));
  for (auto it = from; it != to; ++it) {
    QGraphicsItem* item = *it;
    const qreal opacity = item->effectiveOpacity();
    if (!item->isVisible() || (item->flags() & QGraphicsItem::ItemHasNoContents) || opacity < 0.001) continue;
    // An item paints nothing outside its bounding rectangle (and two pixels of
    // antialiased edge): the learned curves' many points mostly lie elsewhere.
    const QRect reach = mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(-2, -2, 2, 2);
    if (!exposed.intersects(reach)) continue;
    QStyleOptionGraphicsItem option;
    option.state = QStyle::State_None;
    if (item->isEnabled()) option.state |= QStyle::State_Enabled;
    if (item->isSelected()) option.state |= QStyle::State_Selected;
    if (item->hasFocus()) option.state |= QStyle::State_HasFocus;
    if (mouse && item->contains(item->mapFromScene(*mouse))) option.state |= QStyle::State_MouseOver;
    option.rect = item->boundingRect().toAlignedRect();
    option.exposedRect = item->boundingRect();
    painter.save();
    // Within the shapes of the items that clip their children, outermost first.
    std::vector<const QGraphicsItem*> clips;
    for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem())
      if (up->flags() & QGraphicsItem::ItemClipsChildrenToShape) clips.push_back(up);
    if (item->flags() & QGraphicsItem::ItemClipsToShape) clips.insert(clips.begin(), item);
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
      painter.setTransform((*clip)->sceneTransform() * viewportTransform());
      painter.setClipPath((*clip)->shape(), Qt::IntersectClip);
    }
    painter.setTransform(item->sceneTransform() * viewportTransform());
    painter.setOpacity(opacity);
    item->paint(&painter, &option, viewport());
    painter.restore();
  }
}

std::vector<QXYSeries*> MapChartView::partsOf(std::size_t index) const {
  const Binding& b = bindings_.at(index);
  return {b.parts.begin(), b.parts.begin() + static_cast<std::ptrdiff_t>(b.used)};
}

void MapChartView::draw(const window::Chart& model) {
  ShowState(this, model);
  if (bottom_->min() != model.bottomMinimum || bottom_->max() != model.bottomMaximum)
    bottom_->setRange(model.bottomMinimum, model.bottomMaximum);
  if (bottom_->minorTickCount() != model.bottomMinorTicks) bottom_->setMinorTickCount(model.bottomMinorTicks);
  if (left_->max() != model.leftMaximum) left_->setRange(0, model.leftMaximum);
  if (const double top = model.rightTop(); right_->max() != top) right_->setRange(0, top);
  // Titles set only on a change, so an unchanged chart is not laid out again.
  for (const auto& [axis, title] : {std::pair{bottom_, &model.bottomTitle}, std::pair{left_, &model.leftTitle},
                                    std::pair{right_, &model.rightTitle}})
    if (const QString text = ToQString(*title); axis->titleText() != text) axis->setTitleText(text);
  leftIncrement_ = model.leftIncrement;
  rightIncrement_ = model.rightIncrement;
  updateLabelSteps();
  for (std::size_t i = 0; i < model.series.size(); ++i) drawSeries(i, model.series[i]);
  placeMoving();
}

void MapChartView::drawSeries(std::size_t index, const window::Series& series) {
  Binding& b = bindings_[index];
  if (b.valid && b.drawn.points == series.points && b.drawn.title == series.title) return;
  if (series.moving) {
    if (!b.moving) b.moving = new MovingSeries(chart(), {series.penWidth, series.dashed, series.pointSize});
    b.moving->setTitle(ToQString(series.title));
    b.drawn = series;
    b.valid = true;
    return;
  }
  const auto runs = ColorRuns(series);
  // At least one Qt series, so that an empty model series keeps its title in the chart.
  while (b.parts.size() < std::max<std::size_t>(runs.size(), 1)) b.parts.push_back(makePart(series));
  for (std::size_t i = 0; i < b.parts.size(); ++i) {
    QXYSeries* part = b.parts[i];
    part->setName(ToQString(series.title));
    if (i < runs.size()) {
      Paint(part, series, runs[i].first);
      part->replace(runs[i].second);
    } else if (part->count() > 0) {
      part->clear();
    }
  }
  b.used = runs.size();
  b.drawn = series;
  b.valid = true;
}

QXYSeries* MapChartView::makePart(const window::Series& series) {
  QXYSeries* part = nullptr;
  if (series.kind == window::SeriesKind::Points) {
    auto* scatter = new QScatterSeries(this);
    scatter->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    scatter->setMarkerSize(series.pointSize);
    part = scatter;
  } else {
    part = new QLineSeries(this);
    if (series.kind == window::SeriesKind::LineAndPoints) {
      part->setPointsVisible(true);
      part->setMarkerSize(series.pointSize);
    }
  }
  chart()->addSeries(part);
  part->attachAxis(bottom_);
  part->attachAxis(series.rightAxis ? right_ : left_);
  if (series.handCursor)
    connect(part, &QXYSeries::hovered, this, [this](const QPointF&, bool over) {
      viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
  return part;
}

void MapChartView::placeMoving() {
  const QRectF plot = chart()->plotArea();
  for (const Binding& b : bindings_) {
    if (!b.moving) continue;
    // Where Qt Charts puts a point of a series on these axes.
    const QValueAxis* axis = b.drawn.rightAxis ? right_ : left_;
    const double xSpan = bottom_->max() - bottom_->min(), ySpan = axis->max() - axis->min();
    std::vector<MovingSeries::Point> points;
    if (xSpan > 0 && ySpan > 0)
      for (const auto& p : b.drawn.points)
        points.push_back({plot.topLeft() + QPointF((p.x - bottom_->min()) * (plot.width() / xSpan),
                                                   (p.y - axis->min()) * -(plot.height() / ySpan) + plot.height()),
                          ToQColor(p.color)});
    b.moving->draw(points, plot);
  }
}

void MapChartView::updateLabelSteps() {
  const QRectF plot = chart()->plotArea();
  // Measured again only when the labels' font changes: a live frame costs no shaping.
  if (const QFont font = left_->labelsFont(); font != labelFont_ || labelWidth_ == 0) {
    const QFontMetrics metrics(font);
    labelFont_ = font;
    labelHeight_ = metrics.height() * 1.2;
    labelWidth_ = metrics.horizontalAdvance(QStringLiteral("88,8")) + 6;
  }
  const double labelHeight = labelHeight_, labelWidth = labelWidth_;
  const double bottomStep = labelStep(kBottomIncrement, bottom_->max() - bottom_->min(), plot.width(), labelWidth);
  const double leftStep = labelStep(leftIncrement_, left_->max() - left_->min(), plot.height(), labelHeight);
  const double rightStep = labelStep(rightIncrement_, right_->max() - right_->min(), plot.height(), labelHeight);
  for (auto [axis, step] : {std::pair{bottom_, bottomStep}, {left_, leftStep}, {right_, rightStep}}) {
    if (axis->tickInterval() == step) continue;
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(DecimalsOf(step)));
  }
}

std::vector<int> MapChartView::pointSeriesAt(const QPointF& at) const {
  std::vector<int> hits;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (!b.valid || b.drawn.kind != window::SeriesKind::Points) continue;
    // A mark is hit within its radius and a pixel of slack, as it is drawn.
    const qreal reach = b.drawn.pointSize / 2.0 + 1.0;
    bool hit = false;
    for (std::size_t p = 0; p < b.used && !hit; ++p) {
      QXYSeries* part = b.parts[p];
      for (const QPointF& point : part->points()) {
        const QPointF d = chart()->mapToScene(chart()->mapToPosition(point, part)) - at;
        if (d.x() * d.x() + d.y() * d.y() <= reach * reach) {
          hit = true;
          break;
        }
      }
    }
    if (hit) hits.push_back(static_cast<int>(i));
  }
  return hits;
}

void MapChartView::mousePressEvent(QMouseEvent* event) {
  QChartView::mousePressEvent(event);
  const int x = toModelX(event->position().x(), plotRect());
  const MouseState state = ToMouseState(*event);
  emit pressed(x, state);
  // Every series with a mark under the pointer, whichever is drawn on top: the
  // red mark of a selected node lies over the node itself.
  for (int series : pointSeriesAt(event->position())) emit seriesPressed(series, x, state);
}

void MapChartView::mouseReleaseEvent(QMouseEvent* event) {
  QChartView::mouseReleaseEvent(event);
  emit clicked();
}

void MapChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  emit moved();
}

}  // namespace tavu::ui
