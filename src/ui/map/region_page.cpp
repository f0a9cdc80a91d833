/*
 * Builds the region-editing map page: chart Chart1 with a paint box kept over its plot area, a
 * zoom panel, a raised side panel holding a spin button and Button3, two foot buttons, and the
 * buttons and label of a proposed map. Every widget signal runs one map-editor method through
 * handle_. refresh copies the model back into each widget, including the side panel's state,
 * colour and fixed height. The panel's height is what decides whether Button3 can be seen.
 */
#include "ui/map/region_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/instruments/spin_button.h"
#include "ui/map/map_chart_view.h"
#include "ui/map/paint_box.h"
#include "ui/map/zoom_panel.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {
// The side panel's fixed width; its children's geometries are derived from it. For example, the
// spin button is 40 - 12 = 28 pixels wide, 6 pixels in from each side.
constexpr int kPanel4Width = 40;
}  // namespace

RegionPage::RegionPage(Tool& tool, Handle handle, QWidget* parent) : MapPage(tool, std::move(handle), parent) {
  Named(this, QStringLiteral("Typ_E"));

  chart_ = new MapChartView(this);
  Named(chart_, QStringLiteral("Chart1"));
  // The paint box is a child of the chart's viewport. It is given the plot rectangle each time the
  // chart reports the plot moved, so its coordinates line up with the plot.
  paintBox_ = new PaintBox(chart_->viewport());
  connect(chart_, &MapChartView::plotMoved, paintBox_, [this](QRect plot) { paintBox_->setGeometry(plot); });
  connect(paintBox_, &PaintBox::pressed, this, [this](QPoint at, MouseState state) {
    // Only the press's x coordinate goes to the editor; the y coordinate is dropped.
    handle_([&] { tool_.mapEditors().PaintBox1MouseDown(at.x(), state); });
  });
  connect(paintBox_, &PaintBox::released, this, [this] { handle_([&] { tool_.mapEditors().PaintBox1MouseUp(); }); });
  connect(chart_, &MapChartView::moved, this, [this] { handle_([&] { tool_.mapEditors().Chart1MouseMove("Chart1"); }); });

  zoom_ = zoomPanel("zoom", chart_);
  connect(zoom_, &ZoomPanel::clicked, this, [this] { handle_([&] { tool_.mapEditors().zoomClick("zoom"); }); });
  connect(zoom_, &ZoomPanel::moved, this, [this] { handle_([&] { tool_.mapEditors().zoomMouseMove("zoom"); }); });

  // Panel4 cuts off Button3 while it is low, and shows it when it grows.
  panel4_ = new QFrame(this);
  // The children stack at fixed offsets: the label at 2 to 34, the spin button at 36 to 92 and
  // Button3 at 99 to 125. So a panel lower than 99 pixels hides Button3 entirely, and one 125 or
  // taller shows it whole.
  Named(panel4_, QStringLiteral("Panel4"));
  panel4_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel4_->setAutoFillBackground(true);
  panel4_->setFixedWidth(kPanel4Width);
  auto* arrows = new QLabel(QStringLiteral("\u2195"), panel4_);
  QFont big = arrows->font();
  big.setPixelSize(24);
  arrows->setFont(big);
  arrows->setAlignment(Qt::AlignCenter);
  arrows->setGeometry(2, 2, kPanel4Width - 4, 32);
  spin_ = new SpinButton(panel4_);
  Named(spin_, QStringLiteral("AbSpinButton1"));
  spin_->setGeometry(6, 36, kPanel4Width - 12, 56);
  // Every step (a repeat of the button held) moves the map; the map is written
  // once, when the button is let go.
  connect(spin_, &SpinButton::stepped, this, [this](int direction) {
    handle_([&] {
      // The sign of direction picks the call: a positive step goes up, and zero or a negative step
      // goes down.
      direction > 0 ? tool_.mapEditors().AbSpinButton1UpClick(true) : tool_.mapEditors().AbSpinButton1DownClick(true);
    });
  });
  connect(spin_, &SpinButton::released, this, [this] { handle_([&] { tool_.mapEditors().AbSpinButton1Released(); }); });
  button3_ = new QPushButton(panel4_);
  Named(button3_, QStringLiteral("Button3"));
  button3_->setGeometry(6, 99, kPanel4Width - 12, 26);
  connect(button3_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().Button3Click(); }); });

  gaz_ = footButton("BitBtn1");
  connect(gaz_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().BitBtn1Click(); }); });
  petrol_ = footButton("BitBtn2");
  connect(petrol_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().BitBtn2Click(); }); });

  // The map proposed from the drive: the button that makes it, and while it is
  // on view the count of the cells it changes and the two that decide.
  propose_ = Named(new QPushButton(this), QStringLiteral("Propozycja_button"));
  connect(propose_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().ProposeFromDrive(); }); });
  changed_ = Named(new QLabel(this), QStringLiteral("Propozycja_label"));
  apply_ = Named(new QPushButton(this), QStringLiteral("Zastosuj_button"));
  connect(apply_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().Zastosuj_buttonClick(); }); });
  drop_ = Named(new QPushButton(this), QStringLiteral("Odrzuc_button"));
  connect(drop_, &QPushButton::clicked, this, [this] { handle_([&] { tool_.mapEditors().DropProposal(); }); });

  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(chart_, 1);
  // The panel is aligned to the top so its fixed height is kept rather than stretched to the
  // chart's. The chart takes the spare width.
  top->addWidget(panel4_, 0, Qt::AlignTop);
  // The stretch pushes the proposal's label and buttons to the right end, with the foot buttons at
  // the left.
  auto* foot = new QHBoxLayout;
  foot->addWidget(gaz_);
  foot->addWidget(petrol_);
  foot->addStretch(1);
  foot->addWidget(changed_);
  foot->addWidget(apply_);
  foot->addWidget(drop_);
  foot->addWidget(propose_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  column->addLayout(top, 1);
  column->addLayout(foot);
}

void RegionPage::refresh() {
  const auto& m = tool_.model();
  chart_->draw(m.Chart1);
  ShowState(paintBox_, m.PaintBox1);
  // The tooltip follows the model's hint on every refresh.
  ShowToolTip(paintBox_, ToQString(m.PaintBox1.hint));
  zoom_->draw(m.zoom);
  ShowState(panel4_, m.Panel4);
  ShowColor(panel4_, QPalette::Window, m.Panel4.color);
  // setFixedHeight runs only when the minimum or maximum differs from the model, so refreshes with
  // an unchanged height leave the panel alone. With the geometry above, a height of 90 hides
  // Button3 and 130 shows it.
  if (panel4_->minimumHeight() != m.Panel4.height || panel4_->maximumHeight() != m.Panel4.height)
    panel4_->setFixedHeight(m.Panel4.height);
  ShowState(spin_, m.AbSpinButton1);
  Show(button3_, m.Button3);
  showFootButton(gaz_, m.BitBtn1);
  showFootButton(petrol_, m.BitBtn2);
  Show(propose_, m.Propozycja_button);
  Show(changed_, m.Propozycja_label);
  Show(apply_, m.Zastosuj_button);
  Show(drop_, m.Odrzuc_button);
}

}  // namespace tavu::ui
