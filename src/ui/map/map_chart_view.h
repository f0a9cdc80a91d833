#pragma once
// A map chart (Chart1 or Chart2) on Qt Charts: injection time along the
// bottom, the multiplier on the left, the manifold pressure on the right, and
// the eight series of the window model. A series whose points change colour
// is drawn as one Qt series per run of a colour; the series that moves with
// every live frame is drawn by a MovingSeries, over a picture of what lies
// under it, kept until anything in the scene changes. Mouse positions are
// reported in the chart's model pixels, whose plot spans x 42 .. 699 at any
// real size.
#include <QChartView>
#include <QFont>
#include <QPixmap>
#include <array>
#include <vector>

#include "core/map/map_editors.h"
#include "core/window/map_tab.h"
#include "ui/map/moving_series.h"

class QGraphicsItem;
class QValueAxis;
class QXYSeries;

namespace tavu::ui {

class MapChartView : public QChartView {
  Q_OBJECT
 public:
  explicit MapChartView(QWidget* parent = nullptr);

  // Draws the model's chart; series whose points and title are unchanged are left alone.
  void draw(const window::Chart& chart);

  // The x of a real pixel in model pixels, given the real plot rectangle.
  static int toModelX(qreal x, const QRectF& plot);
  // The label step of an axis: the smallest of increment x 1, 2, 5, 10, 20, 50 ...
  // at which labels along `pixels` for `span` stay `labelPixels` apart.
  static double labelStep(double increment, double span, double pixels, double labelPixels);

  // The plot area in the view's own coordinates.
  QRect plotRect() const;
  QValueAxis* bottomAxis() const { return bottom_; }
  QValueAxis* leftAxis() const { return left_; }
  QValueAxis* rightAxis() const { return right_; }
  // The Qt series that draw the runs of model series `index` (none for a moving series).
  std::vector<QXYSeries*> partsOf(std::size_t index) const;
  // What draws model series `index` if it is a moving series, else null.
  const MovingSeries* movingOf(std::size_t index) const { return bindings_.at(index).moving; }

 signals:
  void plotMoved(QRect plot);
  void pressed(int modelX, tavu::MouseState state);
  // A press on a mark of model series `series` (a series of points), right after
  // pressed(); once for each series with a mark under the pointer, in their order.
  void seriesPressed(int series, int modelX, tavu::MouseState state);
  void clicked();
  void moved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Binding {
    std::vector<QXYSeries*> parts;
    std::size_t used = 0;  // parts that hold a run
    window::Series drawn;
    bool valid = false;
    MovingSeries* moving = nullptr;  // an item of the chart
  };
  void drawSeries(std::size_t index, const window::Series& series);
  // Places the moving series at their points on the axes and plot as they are now.
  void placeMoving();
  QXYSeries* makePart(const window::Series& series);
  void updateLabelSteps();
  // Paints the scene's items from `from` to `to` (in their stacking order) that
  // reach into `exposed` (view coordinates) as the scene paints them.
  void paintItems(QPainter& painter, QList<QGraphicsItem*>::const_iterator from,
                  QList<QGraphicsItem*>::const_iterator to, const QRegion& exposed) const;
  // The first of `items` that is a moving series, or their end.
  QList<QGraphicsItem*>::const_iterator movingIn(const QList<QGraphicsItem*>& items) const;
  bool isMoving(const QGraphicsItem* item) const;
  // The model series of points with a mark under `at` (view coordinates).
  std::vector<int> pointSeriesAt(const QPointF& at) const;

  QValueAxis* bottom_;
  QValueAxis* left_;
  QValueAxis* right_;
  std::array<Binding, window::Chart::kSeries> bindings_;
  double leftIncrement_ = 0.1, rightIncrement_ = 10;  // the model's smallest label steps
  QFont labelFont_;                                   // the axes' labels were measured in
  double labelHeight_ = 0, labelWidth_ = 0;
  QPixmap under_;  // what lies under the moving series, as last painted
  bool underValid_ = false;
  // The moving series in their stacking order when nothing else lies over them
  // (as `under_` was last painted), or empty.
  QList<QGraphicsItem*> movingOnTop_;
};

}  // namespace tavu::ui
