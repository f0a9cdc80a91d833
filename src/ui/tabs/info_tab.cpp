/*
 * Builds the information tab: a panel with a title picture, four link labels and a row of flag
 * buttons, and forwards mouse activity on the panel and links to the info-link commands. Link
 * labels are named from kLinkNames and refreshed from the model entries found under those names.
 * Flag buttons take their names and icons from the model's Flags list and send their name to the
 * language command when clicked. The constructor installs the tab as event filter and turns on
 * mouse tracking, so eventFilter() gets moves without a held button.
 */
#include "ui/tabs/info_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/qt_convert.h"
#include "ui/tabs/flag_icon.h"

namespace tavu::ui {
namespace {

// Object names of the link labels in layout order. refresh() dereferences findLink's result for
// each one, so every name here must exist in the model.
constexpr std::array<const char*, 4> kLinkNames{"TAVU_Linl_label", "TAVU_Linl_new_label", "Label23", "Label45"};

// Draws the product title as rich text in a label rather than loading an image.
QLabel* Picture(QWidget* parent) {
  auto* picture = new QLabel(parent);
  Named(picture, QStringLiteral("Image_TAVU"));
  picture->setAlignment(Qt::AlignCenter);
  picture->setTextFormat(Qt::RichText);
  picture->setText(QStringLiteral("<div style='font-size:40px; font-weight:bold; color:#1b4f8a'>TAVU</div>"
                                  "<div style='font-size:12px; color:#444'>sekwencyjne systemy wtrysku gazu</div>"));
  picture->setMinimumWidth(260);
  return picture;
}

}  // namespace

InfoTab::InfoTab(Tool& tool, QWidget* parent) : TabPage(tool, parent) {
  Named(this, QStringLiteral("TabSheet12"));
  panel_ = new QFrame(this);
  Named(panel_, QStringLiteral("Panel1"));
  // Mouse tracking makes MouseMove events arrive without a pressed button; eventFilter passes them
  // to Panel1MouseMove.
  panel_->setMouseTracking(true);
  panel_->installEventFilter(this);

  auto* addresses = new QVBoxLayout;
  addresses->addStretch(1);
  // kLinkNames is indexed with the same i, so links_ must have no more entries than kLinkNames'
  // four.
  for (std::size_t i = 0; i < links_.size(); ++i) {
    links_[i] = new QLabel(panel_);
    Named(links_[i], QString::fromLatin1(kLinkNames[i]));
    links_[i]->setCursor(Qt::PointingHandCursor);
    links_[i]->setMouseTracking(true);
    links_[i]->installEventFilter(this);
    QFont font = links_[i]->font();
    font.setPixelSize(15);
    links_[i]->setFont(font);
    addresses->addWidget(links_[i], 0, Qt::AlignLeft);
  }
  addresses->addStretch(1);

  auto* flagRow = new QHBoxLayout;
  flagRow->addStretch(1);
  const auto& flags = tool_.model().Flags;
  // The model's Flags list is indexed with the same i, so it must hold at least as many entries as
  // flags_.
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    flags_[i] = new QPushButton(panel_);
    Named(flags_[i], ToQString(flags[i].name));
    flags_[i]->setIcon(FlagIcon(flags[i].language));
    flags_[i]->setIconSize(QSize(30, 20));
    flags_[i]->setFlat(true);
    connect(flags_[i], &QPushButton::clicked, this,
            [this, flag = flags[i].name] { handle([&] { tool_.languages().LangClick(flag); }); });
    flagRow->addWidget(flags_[i]);
  }
  flagRow->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addWidget(Picture(panel_), 1);
  top->addLayout(addresses, 1);
  auto* inPanel = new QVBoxLayout(panel_);
  inPanel->addLayout(top, 1);
  inPanel->addLayout(flagRow);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(panel_);
}

void InfoTab::refresh() {
  auto& m = tool_.model();
  ShowState(panel_, m.Panel1);
  for (std::size_t i = 0; i < links_.size(); ++i) Show(links_[i], *m.findLink(kLinkNames[i]));
  for (std::size_t i = 0; i < flags_.size(); ++i) Show(flags_[i], m.Flags[i]);
}

bool InfoTab::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only mouse moves and releases are handled here; every other event goes to the base filter.
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return TabPage::eventFilter(watched, event);
  if (watched == panel_) {
    if (type == QEvent::MouseMove) handle([&] { tool_.infoLinks().Panel1MouseMove(); });
    // Returning false lets the panel still receive its own move and release events.
    return false;
  }
  // A label's own events end here: passed on, they would reach the panel.
  const std::string label = watched->objectName().toStdString();
  // Here watched is taken to be a link label; its object name, one of kLinkNames, tells the
  // commands which link was hovered or clicked.
  if (type == QEvent::MouseMove)
    handle([&] { tool_.infoLinks().TAVU_Linl_labelMouseMove(label); });
  else if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    handle([&] { tool_.infoLinks().TAVU_Linl_labelClick(label); });
  return true;
}

}  // namespace tavu::ui
