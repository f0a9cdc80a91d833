#pragma once
// Stacked plots on one shared time axis, drawn from a viewer::PlotView: each
// plot with its values in their colours, a scale of its own for each unit, the
// marks above the plots, the time axis below, the cursor and the selected span.
// It forwards the user's events to the view:
//   mouse: a click puts the cursor there; a drag with the left button selects a
//     span, with the right button zooms to it; the wheel zooms around the
//     pointer, with Shift it pans;
//   keys: Left/Right move the cursor a row (with Shift ten), Ctrl+Home/Ctrl+End
//     to the first and last row; + and - zoom around the cursor; Page Up/Page
//     Down pan half a view; Home shows the whole recording; Enter zooms to the
//     selection; Escape clears it.
// The curves are drawn once per view and size into a picture kept for the
// next paint, so a cursor move or a selection repaints only what lies on top.
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "core/viewer/plot_points.h"
#include "core/viewer/plot_view.h"

namespace tavu::ui {

class PlotStack : public QWidget {
  Q_OBJECT
 public:
  explicit PlotStack(viewer::PlotView& view, QWidget* parent = nullptr);

  // The data, the plots or the language changed: the curves are drawn again.
  void invalidate();
  // The plots as a picture, as they are on the screen.
  QImage picture();

  QSize sizeHint() const override { return {760, 520}; }
  QSize minimumSizeHint() const override { return {320, 200}; }

  // The pixel column of a moment, and back (widget coordinates).
  double xOf(std::int64_t t) const;
  std::int64_t timeAt(double x) const;
  // The plot area, inside the margins for the scales, the marks and the time axis.
  QRect plotArea() const;

 signals:
  // The view changed by the user's hand (cursor, selection, zoom or pan).
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void drawCurves(QPainter& p);
  void drawPlot(QPainter& p, const QRect& area, const viewer::PlotColumns& columns,
                const std::vector<std::size_t>& channels);
  void drawTimeAxis(QPainter& p, const QRect& area);
  void drawMarks(QPainter& p, const QRect& area);
  void changed();
  // The accessible description: the cursor's time and every value there.
  void describe();
  QString markTextAt(const QPoint& at) const;

  viewer::PlotView& view_;
  QPixmap curves_;
  bool curvesValid_ = false;
  std::int64_t curvesFrom_ = 0, curvesTo_ = 0;
  std::size_t curvesRows_ = 0;
  std::optional<QPoint> pressAt_;
  Qt::MouseButton pressButton_ = Qt::NoButton;
  int dragX_ = 0;
};

}  // namespace tavu::ui
