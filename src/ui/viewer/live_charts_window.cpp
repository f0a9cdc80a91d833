/*
 * Shows the tool's live charts: a span choice in minutes, a pause button on Space, a plot chooser
 * on Ctrl+L, a PlotStack over the charts' view and a table of values. Each control changes the
 * live chart state first, then invalidates the plots and refills the table, so the widgets always
 * draw from that state. follow is the periodic entry point: it redraws at most every 500 ms of
 * recording time and only when new rows were recorded. A zoom, pan or selection that leaves the
 * newest time pauses the charts.
 */
#include "ui/viewer/live_charts_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/viewer/viewer_rows.h"
#include "ui/bindings.h"
#include "ui/qt_convert.h"
#include "ui/viewer/log_viewer_window.h"
#include "ui/viewer/plot_stack.h"

namespace tavu::ui {
namespace {

// The plots are drawn again at most this often, in the recording's time.
constexpr std::int64_t kRedrawMs = 500;

}  // namespace

LiveChartsWindow::LiveChartsWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Wykresy_form"));
  resize(1000, 680);
  auto& charts = tool_.liveCharts();
  span_ = Named(new QComboBox(this), QStringLiteral("Wykresy_zakres"));
  // Each item's data holds its minutes; the texts are filled in by refresh.
  for (const int m : viewer::kLiveMinutes) span_->addItem(QString(), m);
  pause_ = Named(new QPushButton(this), QStringLiteral("Wykresy_pauza"));
  pauseKey_ = AddKeyAction(this, pause_, QKeySequence(Qt::Key_Space));
  choose_ = Named(new QPushButton(this), QStringLiteral("Wykresy_wybierz"));
  QAction* chooseKey = AddKeyAction(this, choose_, QKeySequence(Qt::CTRL | Qt::Key_L));
  plots_ = Named(new PlotStack(charts.view(), this), QStringLiteral("Wykresy_wykresy"));
  table_ = Named(new QTableWidget(this), QStringLiteral("Wykresy_wartosci"));
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  connect(span_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The item's data, not its text, gives the minutes, so a language change cannot alter the span
    // chosen.
    tool_.liveCharts().SetMinutes(span_->itemData(index).toInt());
    plots_->invalidate();
    showValues();
  });
  connect(pauseKey_, &QAction::triggered, this, [this] {
    tool_.liveCharts().SetPaused(!tool_.liveCharts().paused());
    plots_->invalidate();
    refresh();
  });
  connect(chooseKey, &QAction::triggered, this, [this] {
    ChoosePlots(this, tool_.liveCharts().view(), tool_.texts(), [this](const auto& keys) {
      tool_.liveCharts().SetPlots(keys);
      plots_->invalidate();
      showValues();
    });
  });
  connect(plots_, &PlotStack::viewChanged, this, [this] {
    auto& c = tool_.liveCharts();
    // Looking back (a zoom, a pan, a selection) pauses the charts.
    const bool following = c.data().empty() || c.view().to() == c.data().times.back();
    // Pauses only when not already paused, so refresh runs once per change rather than on every
    // view move.
    if (!c.paused() && (!following || c.view().selection())) {
      c.SetPaused(true);
      refresh();
    }
    showValues();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(span_);
  buttons->addWidget(pause_);
  buttons->addWidget(choose_);
  buttons->addStretch(1);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(plots_);
  split->addWidget(table_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  auto* column = new QVBoxLayout(this);
  column->addLayout(buttons);
  column->addWidget(split, 1);
  refresh();
}

void LiveChartsWindow::refresh() {
  const auto& texts = tool_.texts();
  auto& charts = tool_.liveCharts();
  const QString title = ToQString(texts.Text(viewer::row::kLiveCharts));
  if (windowTitle() != title) setWindowTitle(title);
  plots_->setAccessibleName(title);
  span_->setAccessibleName(title);
  {
    // Keeps the text and index changes below from emitting currentIndexChanged, which would call
    // SetMinutes again.
    const QSignalBlocker quiet(span_);
    for (int i = 0; i < span_->count(); ++i) {
      const QString text = ToQString(texts.Text(viewer::row::kLastMinutes))
                               .replace(QStringLiteral("%1"), QString::number(span_->itemData(i).toInt()));
      if (span_->itemText(i) != text) span_->setItemText(i, text);
      // The combo follows the charts' minutes, whichever side changed them.
      if (span_->itemData(i).toInt() == charts.minutes() && span_->currentIndex() != i) span_->setCurrentIndex(i);
    }
  }
  const QString pause = ToQString(texts.Text(charts.paused() ? viewer::row::kResume : lang_row::kReplayPause));
  if (pause_->text() != pause) pause_->setText(pause);
  // The shortcut is shown in the platform's own notation after the label.
  pause_->setToolTip(pause + QStringLiteral(" (") + pauseKey_->shortcut().toString(QKeySequence::NativeText) + ')');
  const QString choose = ToQString(texts.Text(viewer::row::kChooseValues));
  if (choose_->text() != choose) choose_->setText(choose);
  plots_->invalidate();
  showValues();
}

void LiveChartsWindow::follow() {
  auto& charts = tool_.liveCharts();
  // Nothing is done while hidden, with no rows recorded since the last draw, or with no data at
  // all.
  if (!isVisible() || charts.recorded() == drawnRows_ || charts.data().empty()) return;
  const std::int64_t newest = charts.data().times.back();
  // Throttles in recording time, e.g. newest 12 300 after drawing at 12 000 waits, 12 600 draws; a
  // newest time below drawnAt_ always draws.
  if (newest - drawnAt_ < kRedrawMs && newest >= drawnAt_) return;
  drawnRows_ = charts.recorded();
  drawnAt_ = newest;
  // Paused, the curves stand still and only the table's rows may change (none do).
  if (!charts.paused()) plots_->update();
  showValues();
}

void LiveChartsWindow::showValues() {
  // The table is filled from the view the plots show, so its values follow the zoom, pan and
  // selection.
  FillValueTable(table_, tool_.liveCharts().view(), tool_.texts());
}

}  // namespace tavu::ui
