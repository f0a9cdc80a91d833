/*
 * Draws a view's plots stacked one above another over a shared time axis, and turns mouse, wheel
 * and key input into calls on the view. The curves, scales, marks and axis are painted into a
 * cached pixmap that is redrawn only after invalidate or a resize, or when the view's span, the
 * row count or the pixel size changes. Each paint lays the selection band, the band being dragged,
 * the cursor line and the focus frame over that pixmap. Input handlers change the view and then
 * call changed, which updates the accessible description, repaints and emits viewChanged. xOf and
 * timeAt convert between times and pixels across the plot area between the margins.
 */
#include "ui/viewer/plot_stack.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/viewer/plot_points.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// The plot area leaves room for the left scale, the right scale, the strip of marks above it and
// the time labels below it.
constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 64;
constexpr int kMarkStrip = 16;
constexpr int kTimeAxis = 22;
constexpr int kPlotGap = 6;
// A left press released within this distance sets the cursor instead of selecting a span.
constexpr int kClickSlop = 4;  // pixels a press may move and still be a click
// The factor passed to ZoomAround is this value raised to the number of notches, so two notches
// give 0.64.
constexpr double kWheelZoom = 0.8;
// Plus passes 0.5 to ZoomAround and minus passes 2.
constexpr double kKeyZoom = 0.5;
// Shift with an arrow key steps the cursor by this amount instead of by 1.
constexpr long kLongStep = 10;

// Values are coloured by their position within a plot, so a ninth value takes the first colour
// again.
const QColor kColours[] = {QColor(0, 90, 200), QColor(200, 40, 40),  QColor(0, 140, 60),  QColor(180, 100, 0),
                           QColor(130, 0, 160), QColor(0, 140, 150), QColor(120, 120, 0), QColor(90, 90, 90)};

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts`.
double NiceStep(double span, int parts) {
  // A parts count below 1 is treated as 1. For example, a span of 730 in 5 parts gives raw 146 and
  // power 100; 100 is too small and 200 fits, so the step is 200. A span of 37 in 4 parts gives
  // raw 9.25 and a step of 10.
  const double raw = span / std::max(1, parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

// The time axis' steps, ms.
constexpr std::int64_t kTimeSteps[] = {100,    200,    500,     1000,    2000,    5000,     10000,    15000,
                                       30000,  60000,  120000,  300000,  600000,  900000,   1800000,  3600000,
                                       7200000, 10800000, 21600000, 43200000, 86400000};

// Each mark kind has its own colour; anything not listed falls back to black.
QColor MarkColour(viewer::MarkKind kind) {
  switch (kind) {
    case viewer::MarkKind::ErrorAppears: return QColor(210, 0, 0);
    case viewer::MarkKind::ErrorClears: return QColor(0, 150, 0);
    case viewer::MarkKind::ToGas: return QColor(0, 110, 200);
    case viewer::MarkKind::ToPetrol: return QColor(220, 120, 0);
    case viewer::MarkKind::Gap: return QColor(120, 120, 120);
  }
  return Qt::black;
}

}  // namespace

// StrongFocus lets the plots take keys after a tab or a click. WA_OpaquePaintEvent holds because
// the cached pixmap, filled with the base colour, covers the whole widget.
PlotStack::PlotStack(viewer::PlotView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(minimumSizeHint());
}

// The next paint redraws the curves; the description is refreshed now.
void PlotStack::invalidate() {
  curvesValid_ = false;
  describe();
  update();
}

// Always at least 1 by 1 pixel, so the divisions by its width and height never divide by zero.
QRect PlotStack::plotArea() const {
  return QRect(kLeftMargin, kMarkStrip, std::max(1, width() - kLeftMargin - kRightMargin),
               std::max(1, height() - kMarkStrip - kTimeAxis));
}

// The span is at least 1 ms. For example, a view from 0 to 60000 on a 600-pixel area puts t =
// 30000 at 64 + 300 = 364.
double PlotStack::xOf(std::int64_t t) const {
  const QRect area = plotArea();
  const double span = static_cast<double>(std::max<std::int64_t>(1, view_.to() - view_.from()));
  return area.left() + static_cast<double>(t - view_.from()) * area.width() / span;
}

// The inverse of xOf, rounded to whole milliseconds: with the same view, x = 364 gives 30000.
std::int64_t PlotStack::timeAt(double x) const {
  const QRect area = plotArea();
  const double span = static_cast<double>(view_.to() - view_.from());
  return view_.from() + std::llround((x - area.left()) * span / std::max(1, area.width()));
}

void PlotStack::resizeEvent(QResizeEvent* event) {
  // A new size needs curves drawn at that size.
  curvesValid_ = false;
  QWidget::resizeEvent(event);
}

void PlotStack::paintEvent(QPaintEvent*) {
  const auto* data = view_.data();
  const std::size_t rows = data != nullptr ? data->rows() : 0;
  // The cached curves are reused unless they were invalidated or the pixel size, the view's from
  // or to, or the row count differ from the last drawing. New rows or a zoom therefore redraw
  // them, while cursor and selection changes do not.
  if (!curvesValid_ || curves_.size() != size() * devicePixelRatioF() || curvesFrom_ != view_.from() ||
      curvesTo_ != view_.to() || curvesRows_ != rows) {
    // The pixmap is sized in device pixels with its ratio set, so the curves stay sharp on
    // high-density screens.
    curves_ = QPixmap(size() * devicePixelRatioF());
    curves_.setDevicePixelRatio(devicePixelRatioF());
    QPainter cp(&curves_);
    drawCurves(cp);
    curvesValid_ = true;
    curvesFrom_ = view_.from();
    curvesTo_ = view_.to();
    curvesRows_ = rows;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, curves_);
  if (!view_.hasData()) return;
  const QRect area = plotArea();
  // The overlay clip covers the plot area plus the mark strip above it, keeping bands and the
  // cursor off the scales and the time axis.
  p.setClipRect(area.adjusted(0, -kMarkStrip, 0, 0));
  // The selected span, and the span being dragged.
  const auto band = [&](double a, double b, const QColor& colour) {
    p.fillRect(QRectF(QPointF(std::min(a, b), area.top()), QPointF(std::max(a, b), area.bottom())), colour);
  };
  if (const auto& s = view_.selection()) band(xOf(s->first), xOf(s->second), QColor(0, 120, 215, 50));
  // A drag shows its band only after moving more than the click slop; a right drag, which zooms,
  // is grey, and a left drag, which selects, is blue.
  if (pressAt_ && std::abs(dragX_ - pressAt_->x()) > kClickSlop)
    band(pressAt_->x(), dragX_, pressButton_ == Qt::RightButton ? QColor(0, 0, 0, 40) : QColor(0, 120, 215, 80));
  if (const auto cursor = view_.cursor()) {
    const double x = xOf(view_.data()->times[*cursor]);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    // The cursor line also crosses the mark strip.
    p.drawLine(QPointF(x, area.top() - kMarkStrip), QPointF(x, area.bottom()));
  }
  if (hasFocus()) {
    // The focus frame goes around the whole widget, outside the overlay clip.
    p.setClipping(false);
    p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PlotStack::drawCurves(QPainter& p) {
  p.fillRect(rect(), palette().base());
  const QRect area = plotArea();
  p.setPen(palette().text().color());
  // With no data or no plots, only the empty frame of the area is drawn.
  if (!view_.hasData() || view_.plots().empty()) {
    p.drawRect(area);
    return;
  }
  const auto& plots = view_.plots();
  const int count = static_cast<int>(plots.size());
  // Each plot gets an equal share of the height left after the gaps, at least 10 pixels: 600
  // pixels and 3 plots give (600 - 12) / 3 = 196 each.
  const int each = std::max(10, (area.height() - kPlotGap * (count - 1)) / count);
  // Which rows fall in which pixel column: once for every plot.
  const auto columns = viewer::ColumnsOf(view_.data()->times, static_cast<double>(view_.from()),
                                         static_cast<double>(view_.to()), area.width());
  for (int i = 0; i < count; ++i) {
    const QRect plot(area.left(), area.top() + i * (each + kPlotGap), area.width(), each);
    drawPlot(p, plot, columns, plots[static_cast<std::size_t>(i)]);
  }
  // The marks and the time axis are drawn once over the whole area, after every plot.
  drawMarks(p, area);
  drawTimeAxis(p, area);
}

// Values of one plot share the frame, and values with the same unit share a scale. The first
// unit's scale is labelled at the left with grid lines, and the second at the right without them;
// any further unit is scaled but not labelled.
void PlotStack::drawPlot(QPainter& p, const QRect& area, const viewer::PlotColumns& columns,
                         const std::vector<std::size_t>& channels) {
  const auto& data = *view_.data();
  // The points of each value, and the range of each unit in view: one scale a unit.
  std::vector<std::vector<viewer::PlotPoint>> points;
  std::map<std::string, std::pair<double, double>> ranges;
  std::vector<std::string> units;  // in the order the plot's values bring them
  for (const std::size_t c : channels) {
    const auto& channel = data.channels[c];
    points.push_back(viewer::PlotPointsOf(columns, data.times, channel.values, viewer::kGapMs, &channel.blocks));
    // Every fuel value uses this key as its unit, whatever its unit text, so fuel values get a
    // scale of their own.
    const std::string unit = channel.fuel ? std::string("\x01fuel") : channel.unit;
    if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    // A range starts empty, at (infinity, -infinity), and takes only points within the area's
    // width, so the scale fits what is in view.
    auto& range = ranges.try_emplace(unit, INFINITY, -INFINITY).first->second;
    for (const auto& pt : points.back()) {
      if (pt.x < 0 || pt.x > area.width()) continue;
      range.first = std::min(range.first, static_cast<double>(pt.y));
      range.second = std::max(range.second, static_cast<double>(pt.y));
    }
  }
  // Scales: a little room above and below; the fuel from petrol to gas.
  for (auto& [unit, range] : ranges) {
    // Fuel is fixed from -0.2 to 1.2 around its two states, 0 and 1; a unit with no point in view
    // gets 0 to 1.
    if (unit == "\x01fuel" || !std::isfinite(range.first)) {
      range = unit == "\x01fuel" ? std::make_pair(-0.2, 1.2) : std::make_pair(0.0, 1.0);
      continue;
    }
    const double span = range.second - range.first;
    // Adds eight percent of the span on each side, so 20 to 70 becomes 16 to 74. A flat line gets
    // a tenth of its value with at least 1: at 50 that is 5 on each side, and at 0.3 it is 1.
    const double pad = span > 0 ? span * 0.08 : std::max(1.0, std::abs(range.first) * 0.1);
    range.first -= pad;
    range.second += pad;
  }
  const auto yOf = [&](const std::string& unit, double v) {
    const auto& [lo, hi] = ranges.at(unit);
    // lo maps to the area's bottom, and hi maps to one area height above it.
    return area.bottom() - (v - lo) / (hi - lo) * area.height();
  };

  p.setPen(palette().mid().color());
  p.drawRect(area);
  const QFontMetrics fm(font());
  // The scales: the first unit at the left, the second at the right.
  for (std::size_t u = 0; u < units.size() && u < 2; ++u) {
    const std::string& unit = units[u];
    const auto& [lo, hi] = ranges.at(unit);
    const bool left = u == 0;
    std::vector<std::pair<double, QString>> ticks;
    if (unit == "\x01fuel") {
      ticks = {{0.0, QStringLiteral("PB")}, {1.0, QStringLiteral("LPG")}};
    } else {
      // Asks for about one tick per two text heights: 196 pixels with a 14-pixel font asks for 7
      // parts.
      const double step = NiceStep(hi - lo, std::max(1, area.height() / (fm.height() * 2)));
      for (double v = std::ceil(lo / step) * step; v <= hi; v += step)
        ticks.emplace_back(v, ToQString(view_.AxisText(std::abs(v) < step * 1e-6 ? 0.0 : v, step)));
    }
    for (const auto& [v, text] : ticks) {
      const double y = yOf(unit, v);
      p.setPen(QColor(225, 225, 225));
      if (left) p.drawLine(QPointF(area.left() + 1, y), QPointF(area.right() - 1, y));
      p.setPen(palette().text().color());
      const QRectF box = left ? QRectF(0, y - fm.height() / 2.0, kLeftMargin - 4, fm.height())
                              : QRectF(area.right() + 4, y - fm.height() / 2.0, kRightMargin - 4, fm.height());
      p.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
    }
  }
  // The curves.
  p.save();
  // The curves stay one pixel inside the frame.
  p.setClipRect(area.adjusted(1, 1, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, false);
  std::vector<QPointF> run;
  for (std::size_t k = 0; k < channels.size(); ++k) {
    const auto& channel = data.channels[channels[k]];
    const std::string unit = channel.fuel ? std::string("\x01fuel") : channel.unit;
    const QColor colour = kColours[k % std::size(kColours)];
    p.setPen(QPen(colour, 1));
    const auto flush = [&] {
      if (run.size() == 1) p.drawEllipse(run.front(), 1.5, 1.5);
      else if (run.size() > 1) p.drawPolyline(run.data(), static_cast<int>(run.size()));
      run.clear();
    };
    for (const auto& pt : points[k]) {
      // A point not joined to the one before ends the run, leaving the gap blank; a run of one
      // point is drawn as a small dot.
      if (!pt.joined) flush();
      // The fuel holds its value until it changes: a step, not a slope.
      const QPointF at(area.left() + pt.x, yOf(unit, pt.y));
      // For fuel, a corner point at the new x with the previous y comes first: 0 at x = 10
      // followed by 1 at x = 20 draws (10,0) to (20,0) to (20,1).
      if (channel.fuel && !run.empty()) run.emplace_back(at.x(), run.back().y());
      run.push_back(at);
    }
    flush();
  }
  p.restore();
  // The legend: each value's name, unit and colour, in a row at the top.
  int x = area.left() + 6;
  const int y = area.top() + 3;
  for (std::size_t k = 0; k < channels.size(); ++k) {
    const QString text = ToQString(view_.LabelWithUnit(channels[k]));
    const int w = fm.horizontalAdvance(text) + 8;
    const QRect box(x, y, w, fm.height());
    // Each legend box is filled with nearly opaque white so the name stays readable over the
    // curves.
    p.fillRect(box, QColor(255, 255, 255, 210));
    p.setPen(kColours[k % std::size(kColours)]);
    p.drawText(box, Qt::AlignCenter, text);
    x += w + 4;
  }
}

void PlotStack::drawTimeAxis(QPainter& p, const QRect& area) {
  const QFontMetrics fm(font());
  const std::int64_t span = std::max<std::int64_t>(1, view_.to() - view_.from());
  // A label is as wide as the view's start time as ClockText, plus 16 pixels.
  const int labelWidth = fm.horizontalAdvance(ToQString(view_.ClockText(view_.from()))) + 16;
  std::int64_t step = kTimeSteps[std::size(kTimeSteps) - 1];
  for (const std::int64_t s : kTimeSteps) {
    // Takes the first step whose tick spacing reaches a label's width, and otherwise the largest
    // step. For example, a 10-minute span over 1000 pixels with 80-pixel labels gives 30 s every
    // 50 pixels and 60 s every 100, so ticks come every minute.
    if (static_cast<double>(s) * area.width() / static_cast<double>(span) >= labelWidth) {
      step = s;
      break;
    }
  }
  p.setPen(palette().text().color());
  // The first tick is the step's first multiple at or after from: from 61500 with a step of 60000
  // gives 120000.
  const std::int64_t first = (view_.from() + step - 1) / step * step;
  for (std::int64_t t = first; t <= view_.to(); t += step) {
    const double x = xOf(t);
    p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
    // Steps below a second use TimeText; other steps use ClockText.
    const QString text = ToQString(step < 1000 ? view_.TimeText(t) : view_.ClockText(t));
    p.drawText(QRectF(x - labelWidth / 2.0, area.bottom() + 4, labelWidth, fm.height()), Qt::AlignCenter, text);
  }
}

void PlotStack::drawMarks(QPainter& p, const QRect& area) {
  p.save();
  // The clip spans the widget's full height within the area's width, so marks can draw into the
  // strip above it.
  p.setClipRect(QRect(area.left(), 0, area.width(), height()));
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const auto& mark : view_.marks()) {
    // Marks wholly outside the view are skipped; a gap that starts before the view but reaches
    // into it is kept.
    if (mark.time + mark.length < view_.from() || mark.time > view_.to()) continue;
    const QColor colour = MarkColour(mark.kind);
    const double x = xOf(mark.time);
    if (mark.kind == viewer::MarkKind::Gap) {
      // A gap: the stretch with no rows, hatched over every plot.
      const double end = std::max(x + 2, xOf(mark.time + mark.length));
      p.fillRect(QRectF(QPointF(x, area.top()), QPointF(end, area.bottom())), QBrush(QColor(120, 120, 120, 90), Qt::BDiagPattern));
      p.fillRect(QRectF(QPointF(x, 2), QPointF(end, kMarkStrip - 2)), colour);
      continue;
    }
    p.setPen(QPen(colour, 1, Qt::DashLine));
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    // A triangle pointing down for what begins, up for what ends.
    const bool begins = mark.kind == viewer::MarkKind::ErrorAppears || mark.kind == viewer::MarkKind::ToGas;
    const double top = 2, bottom = kMarkStrip - 2;
    const QPointF tri[3] = {QPointF(x - 5, begins ? top : bottom), QPointF(x + 5, begins ? top : bottom),
                            QPointF(x, begins ? bottom : top)};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri, 3);
  }
  p.restore();
}

QString PlotStack::markTextAt(const QPoint& at) const {
  // Nothing is returned below the plot area or with no data.
  if (!view_.hasData() || at.y() > plotArea().bottom()) return {};
  QStringList lines;
  for (const auto& mark : view_.marks()) {
    const double x = xOf(mark.time);
    const double end = mark.kind == viewer::MarkKind::Gap ? xOf(mark.time + mark.length) : x;
    // A point matches within 5 pixels of a mark's line, or of a gap's span; line marks match only
    // in the strip, gaps at any height. Each match adds one line of time and text.
    if (at.x() >= x - 5 && at.x() <= end + 5 && (at.y() <= kMarkStrip || mark.kind == viewer::MarkKind::Gap))
      lines << ToQString(view_.TimeText(mark.time) + "  " + view_.MarkText(mark));
  }
  return lines.join(QLatin1Char('\n'));
}

bool PlotStack::event(QEvent* event) {
  // Tool-tip requests are handled here and count as handled even with no text, which hides any tip
  // already shown.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = markTextAt(help->pos());
    if (text.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), text, this);
    return true;
  }
  return QWidget::event(event);
}

// The common tail of every input that changed the view.
void PlotStack::changed() {
  describe();
  update();
  emit viewChanged();
}

// The description lists each row of the table as its name and cursor value, then the selection
// text, joined by "; ". An accessibility event is sent only when the description changes.
void PlotStack::describe() {
  QStringList parts;
  for (const auto& row : view_.Table()) parts << ToQString(row.name + ": " + row.cursor);
  const QString selection = ToQString(view_.SelectionText());
  if (!selection.isEmpty()) parts << selection;
  const QString text = parts.join(QStringLiteral("; "));
  if (accessibleDescription() == text) return;
  setAccessibleDescription(text);
  QAccessibleEvent e(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&e);
}

// Renders the widget, cached curves and overlays included, onto white at device pixel size.
QImage PlotStack::picture() {
  QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatioF());
  image.fill(Qt::white);
  render(&image);
  return image;
}

void PlotStack::mousePressEvent(QMouseEvent* event) {
  // Presses other than left or right, or any press on an empty view, go to QWidget.
  if (!view_.hasData() || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
    QWidget::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  pressAt_ = event->position().toPoint();
  pressButton_ = event->button();
  // The drag starts with zero width at the press point.
  dragX_ = pressAt_->x();
}

void PlotStack::mouseMoveEvent(QMouseEvent* event) {
  if (!pressAt_) return;
  const QRect area = plotArea();
  // Clamped to the plot area plus one pixel past its right edge, so the band never enters the
  // margins.
  dragX_ = std::clamp(event->position().toPoint().x(), area.left(), area.right() + 1);
  update();
}

void PlotStack::mouseReleaseEvent(QMouseEvent* event) {
  // A release of another button during a drag is ignored, so the drag goes on.
  if (!pressAt_ || event->button() != pressButton_) return;
  const QRect area = plotArea();
  const int x = std::clamp(event->position().toPoint().x(), area.left(), area.right() + 1);
  const int from = pressAt_->x();
  pressAt_.reset();
  // Within the slop, a left click sets the cursor and a right click changes nothing, though
  // changed still runs. A longer right drag zooms to the span and a longer left drag selects it,
  // both from the press to the release.
  if (std::abs(x - from) <= kClickSlop) {
    if (pressButton_ == Qt::LeftButton) view_.SetCursorAt(timeAt(x));
  } else if (pressButton_ == Qt::RightButton) {
    view_.ZoomTo(timeAt(from), timeAt(x));
  } else {
    view_.Select(timeAt(from), timeAt(x));
  }
  changed();
}

void PlotStack::wheelEvent(QWheelEvent* event) {
  if (!view_.hasData()) return;
  // A standard wheel reports 120 per notch, so 240 means two notches.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  // Shift passes a tenth per notch to PanBy, negated, so turning the wheel up gives a negative
  // amount.
  if (event->modifiers() & Qt::ShiftModifier) view_.PanBy(-notches * 0.1);
  else view_.ZoomAround(static_cast<double>(timeAt(event->position().x())), std::pow(kWheelZoom, notches));
  changed();
  event->accept();
}

void PlotStack::keyPressEvent(QKeyEvent* event) {
  if (!view_.hasData()) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Zooms around the cursor's time when there is a cursor, and otherwise around the middle of the
  // view.
  const auto around = [&] {
    const auto cursor = view_.cursor();
    return cursor ? static_cast<double>(view_.data()->times[*cursor])
                  : static_cast<double>(view_.from() + (view_.to() - view_.from()) / 2);
  };
  switch (event->key()) {
    case Qt::Key_Left: view_.StepCursor(shift ? -kLongStep : -1); break;
    case Qt::Key_Right: view_.StepCursor(shift ? kLongStep : 1); break;
    case Qt::Key_Home:
      // Ctrl+Home steps the cursor back by the row count; plain Home shows the whole recording.
      if (control) view_.StepCursor(-static_cast<long>(view_.data()->rows()));
      else view_.ShowAll();
      break;
    case Qt::Key_End:
      // End without Ctrl is passed to QWidget.
      if (!control) return QWidget::keyPressEvent(event);
      view_.StepCursor(static_cast<long>(view_.data()->rows()));
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: view_.ZoomAround(around(), kKeyZoom); break;
    case Qt::Key_Minus: view_.ZoomAround(around(), 1 / kKeyZoom); break;
    case Qt::Key_PageUp: view_.PanBy(-0.5); break;
    case Qt::Key_PageDown: view_.PanBy(0.5); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!view_.selection()) return QWidget::keyPressEvent(event);
      view_.ZoomTo(view_.selection()->first, view_.selection()->second);
      break;
    case Qt::Key_Escape:
      if (!view_.selection()) return QWidget::keyPressEvent(event);
      view_.ClearSelection();
      break;
    // Unhandled keys go to QWidget and skip changed; every handled key reaches changed below.
    default: QWidget::keyPressEvent(event); return;
  }
  changed();
}

}  // namespace tavu::ui
