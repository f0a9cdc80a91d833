/*
 * Builds the map tab: a tab widget holding three map editor pages with their tabs on the left,
 * undo and redo buttons, and keyboard shortcuts for both. A page change writes the chosen page's
 * object name into the model's PageControl1.active and then calls TypSExit. refresh() works the
 * other way, copying captions, visibility and the active page from the model into the tab widget.
 * During that copy refreshing_ stops the changes from being reported back. Showing the tab runs
 * TabSheet4Show; hiding it runs TypSExit followed by TabSheet4Hide, both handed to Later.
 */
#include "ui/tabs/map_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/map/grid_page.h"
#include "ui/map/point_page.h"
#include "ui/map/region_page.h"
#include "ui/qt_convert.h"
#include "ui/tabs/tab_events.h"

namespace tavu::ui {

MapTab::MapTab(Tool& tool, QWidget* parent) : TabPage(tool, parent) {
  Named(this, QStringLiteral("TabSheet4"));
  pages_ = new QTabWidget(this);
  Named(pages_, QStringLiteral("PageControl1"));
  pages_->setTabPosition(QTabWidget::West);
  pages_->setDocumentMode(true);
  // The pages get this wrapper rather than the tab itself, so their handlers run through the same
  // handle() as the tab's own.
  const MapPage::Handle run = [this](const std::function<void()>& handler) { handle(handler); };
  // Pages are matched to the model by object name, not by index, so their order here only sets the
  // order of the tabs.
  page_ = {new RegionPage(tool_, run, pages_), new GridPage(tool_, run, pages_), new PointPage(tool_, run, pages_)};
  for (MapPage* page : page_) pages_->addTab(page, QString());
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // refreshing_ skips the changes refresh() itself causes; index is -1 when the tab widget has
    // no current page.
    if (refreshing_ || index < 0) return;
    // The active name is written before the handler runs, so the handler already sees the newly
    // chosen page.
    tool_.model().PageControl1.active = pages_->widget(index)->objectName().toStdString();
    handle([&] { tool_.mapEditors().TypSExit(); });
  });

  undo_ = Named(new QPushButton(this), QStringLiteral("Cofnij_mape_button"));
  redo_ = Named(new QPushButton(this), QStringLiteral("Ponow_mape_button"));
  undo_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  redo_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  const std::function<void()> undo = [this] { handle([&] { tool_.mapEditors().Cofnij_mapeClick(); }); };
  const std::function<void()> redo = [this] { handle([&] { tool_.mapEditors().Ponow_mapeClick(); }); };
  connect(undo_, &QPushButton::clicked, this, undo);
  connect(redo_, &QPushButton::clicked, this, redo);
  // The keys work while the tab is shown, wherever the focus is in the window (a
  // text box keeps its own Ctrl+Z); Ctrl+Shift+Z redoes too, as on many desktops.
  for (const auto& [keys, action] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), undo},
                                     {QKeySequence(Qt::CTRL | Qt::Key_Y), redo},
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redo}}) {
    auto* shortcut = new QShortcut(keys, this);
    // With window context a key works wherever the focus is in this window; the lambda below
    // limits it to times when the tab is visible.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, action] {
      if (isVisible()) action();
    });
  }

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 2, 4, 0);
  buttons->addWidget(undo_);
  buttons->addWidget(redo_);
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(buttons);
  column->addWidget(pages_);
}

void MapTab::refresh() {
  // refreshing_ stays set through the whole copy, because setCurrentIndex and setTabVisible can
  // both change the current page and emit currentChanged.
  refreshing_ = true;
  const auto& control = tool_.model().PageControl1;
  for (int i = 0; i < pages_->count(); ++i) {
    // A page with no matching entry in PageControl1 keeps its caption and visibility as they are.
    if (const auto* tab = control.find(pages_->widget(i)->objectName().toStdString())) {
      // Set only on a change: each call lays out and repaints the whole tab widget.
      if (const QString text = ToQString(tab->caption); pages_->tabText(i) != text) pages_->setTabText(i, text);
      if (pages_->isTabVisible(i) != tab->visible) pages_->setTabVisible(i, tab->visible);
      // Only the page whose name equals active becomes current; if no name matches, the current
      // page does not change.
      if (tab->name == control.active) pages_->setCurrentIndex(i);
    }
  }
  // Each editor page refreshes itself from the model after the tab captions are set.
  for (MapPage* page : page_) page->refresh();
  Show(undo_, tool_.model().Cofnij_mape_button);
  Show(redo_, tool_.model().Ponow_mape_button);
  refreshing_ = false;
}

void MapTab::showEvent(QShowEvent* event) {
  TabPage::showEvent(event);
  if (BroughtToFront(*this, *event)) Later(this, [this] { handle([&] { tool_.mapEditors().TabSheet4Show(); }); });
}

void MapTab::hideEvent(QHideEvent* event) {
  TabPage::hideEvent(event);
  // The hide handlers are handed to Later, like the show handler, rather than run inside the
  // event.
  if (SentToBack(*this, *event))
    Later(this, [this] {
      handle([&] {
        tool_.mapEditors().TypSExit();  // leaving the tab leaves its sub-tab too
        tool_.mapEditors().TabSheet4Hide();
      });
    });
}

}  // namespace tavu::ui
