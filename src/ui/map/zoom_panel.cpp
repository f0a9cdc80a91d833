/*
 * A label used as a chart's zoom control. draw copies the caption, state and boldness from the
 * model and resizes the label to fit. A left-button release inside the label emits clicked, and
 * any mouse movement over it emits moved.
 */
#include "ui/map/zoom_panel.h"

#include <QMouseEvent>

#include "ui/bindings.h"
#include "ui/qt_convert.h"

namespace tavu::ui {

ZoomPanel::ZoomPanel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  // Mouse tracking makes moved fire on hover, without a button held.
  setMouseTracking(true);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
}

void ZoomPanel::draw(const window::ZoomPanel& panel) {
  ShowText(this, ToQString(panel.caption));
  ShowState(this, panel);
  if (font().bold() != panel.bold) {
    QFont f = font();
    f.setBold(panel.bold);
    setFont(f);
  }
  if (size() != sizeHint()) adjustSize();
}

void ZoomPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the label and released outside emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ZoomPanel::mouseMoveEvent(QMouseEvent*) { emit moved(); }

}  // namespace tavu::ui
