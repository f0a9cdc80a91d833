/*
 * Builds the point-editing map page: a chart, a tiny key box in the chart's corner, a zoom panel
 * and two foot buttons. No widget changes the model itself; each signal runs one map-editor method
 * through handle_, and refresh later copies the model back into the widgets. The key box reports
 * every press, auto-repeats included, as one of the page's key codes. It reports each hold's end
 * only once, so the editor can move on every repeat and act once at the end. refresh moves the
 * keyboard focus to the key box only when the model's focused name changes to "Ed_chart2".
 */
#include "ui/map/point_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/map/map_chart_view.h"
#include "ui/map/zoom_panel.h"

namespace tavu::ui {
namespace {

// Ed_chart2: a tiny read-only box in the chart's corner that hands every key
// to the point editor instead of moving a cursor. A key is pressed (again at
// every auto-repeat) and then released once: the editor writes the map at the
// release, or when the box loses the focus with a key still down.
class KeyBox : public QLineEdit {
 public:
  using OnKey = std::function<void(int)>;
  using OnRelease = std::function<void()>;
  // The box's base colour is set to the window colour, so the 10 by 10 field does not show as a
  // square of its own over the chart.
  KeyBox(QWidget* parent, OnKey onKey, OnRelease onRelease)
      : QLineEdit(parent), onKey_(std::move(onKey)), onRelease_(std::move(onRelease)) {
    Named(this, QStringLiteral("Ed_chart2"));
    setReadOnly(true);
    setFrame(false);
    setFixedSize(10, 10);
    QPalette quiet = palette();
    quiet.setColor(QPalette::Base, quiet.color(QPalette::Window));
    setPalette(quiet);
  }

 protected:
  // The base handler is never called, so no key reaches the line edit's own editing. Each press,
  // repeats included, marks a key as held and passes the translated code on.
  void keyPressEvent(QKeyEvent* event) override {
    held_ = true;
    onKey_(PointPage::keyCode(event->key()));
  }
  // Auto-repeat releases are skipped, so a held arrow gives many key-downs but only one key-up,
  // when the key really comes up.
  void keyReleaseEvent(QKeyEvent* event) override {
    if (!event->isAutoRepeat()) letGo();
  }
  // Losing the focus while a key is down also ends the hold, so the editor still gets its key-up
  // when focus moves away before the release.
  void focusOutEvent(QFocusEvent* event) override {
    letGo();
    QLineEdit::focusOutEvent(event);
  }

 private:
  // held_ lets the release callback run at most once per hold. A release followed by a focus-out,
  // or a focus-out with nothing down, does nothing more.
  void letGo() {
    if (!held_) return;
    held_ = false;
    onRelease_();
  }

  OnKey onKey_;
  OnRelease onRelease_;
  bool held_ = false;  // a key is down
};

}  // namespace

// Every key other than the four arrows and Delete folds into kKeyOther; for example, Qt::Key_A
// gives kKeyOther.
int PointPage::keyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    default: return kKeyOther;
  }
}

PointPage::PointPage(Tool& tool, Handle handle, QWidget* parent) : MapPage(tool, std::move(handle), parent) {
  Named(this, QStringLiteral("TypS"));
  chart_ = new MapChartView(this);
  Named(chart_, QStringLiteral("Chart2"));
  connect(chart_, &MapChartView::pressed, this,
          [this](int x, MouseState state) { handle_([&] { tool_.mapEditors().Chart2MouseDown(x, state); }); });
  connect(chart_, &MapChartView::seriesPressed, this, [this](int series, int x, MouseState state) {
    handle_([&] { tool_.mapEditors().Chart2ClickSeries(series, x, state); });
  });
  connect(chart_, &MapChartView::clicked, this, [this] { handle_([&] { tool_.mapEditors().Chart2Click(); }); });
  connect(chart_, &MapChartView::moved, this,
          [this] { handle_([&] { tool_.mapEditors().Chart1MouseMove("Chart2"); }); });

  // The key box is a child of the chart, not of the layout, so it sits over the chart's top-left
  // corner at (1, 1) instead of taking a layout slot.
  keys_ = new KeyBox(
      chart_, [this](int key) { handle_([&] { tool_.mapEditors().Ed_chart2KeyDown(key, true); }); },
      [this] { handle_([&] { tool_.mapEditors().Ed_chart2KeyUp(); }); });
  keys_->move(1, 1);

  // The name "zoom_S" is passed back to the editor with each click and move, which is how the
  // editor's zoom handlers can tell this page's panel from another.
  zoom_ = zoomPanel("zoom_S", chart_);
  connect(zoom_, &ZoomPanel::clicked, this, [this] { handle_([&] { tool_.mapEditors().zoomClick("zoom_S"); }); });
  connect(zoom_, &ZoomPanel::moved, this, [this] { handle_([&] { tool_.mapEditors().zoomMouseMove("zoom_S"); }); });

  gaz_ = footButton("BitBtn1a");
  connect(gaz_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().BitBtn1Click(); }); });
  petrol_ = footButton("BitBtn2a");
  connect(petrol_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().BitBtn2Click(); }); });

  // The chart gets stretch 1 and so takes all the spare height. The trailing stretch keeps the two
  // foot buttons at the left.
  auto* foot = new QHBoxLayout;
  foot->addWidget(gaz_);
  foot->addWidget(petrol_);
  foot->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  column->addWidget(chart_, 1);
  column->addLayout(foot);
}

void PointPage::refresh() {
  const auto& m = tool_.model();
  chart_->draw(m.Chart2);
  zoom_->draw(m.zoom_S);
  ShowState(keys_, m.Ed_chart2);
  showFootButton(gaz_, m.BitBtn1a);
  showFootButton(petrol_, m.BitBtn2a);
  // The focus moves only when the model's focused name changes, so a refresh does not pull the
  // focus back each time. Any other name is only recorded.
  if (m.focused != focused_) {
    focused_ = m.focused;
    if (focused_ == "Ed_chart2") keys_->setFocus();
  }
}

}  // namespace tavu::ui
