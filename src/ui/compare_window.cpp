/*
 * Shows a file-versus-controller comparison that the core fills into the tool's model, and acts on
 * it through FileCompare. CompareTableModel keeps copies of the model's rows and column headers
 * and tells the view only when they differ. CompareWindow builds labels, the table, a chart with
 * two line series and two buttons. refresh() copies every control into its widget, updates the
 * table model, redraws the chart, and shows or hides the dialog as Porownaj_form.visible says. A
 * button click runs its FileCompare handler through handle(), then emits acted() so the owner
 * redraws; the window does not refresh itself.
 */
#include "ui/compare_window.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/bindings.h"
#include "ui/chart_axis.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Setting, value in the file and value in the controller; columnCount, headerData and the
// three-entry columns_ all rest on this count.
constexpr int kColumns = 3;
// The multiplier axis spans both maps and the multiplier 1, with a tenth to spare.
constexpr double kAxisMargin = 0.1;
// The most label steps the multiplier axis may have before drawChart tries the next coarser step.
constexpr int kLeftSteps = 5;

}  // namespace

// A flat table: the invisible root has the rows, and an item has no children.
int CompareTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CompareTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CompareTableModel::data(const QModelIndex& index, int role) const {
  // An index past the copy in rows_ gets an empty value instead of reading out of range.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
  const auto& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return ToQString(row.setting);
        case 1: return ToQString(row.inFile);
        // Column 2, and any column past it, shows the controller's value.
        default: return ToQString(row.inController);
      }
    case Qt::ToolTipRole:
      return ToQString(row.name);
    case Qt::TextAlignmentRole:
      // Setting names sit left and the two value columns right, so their figures line up.
      return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // The map's rows stand apart from the settings above them.
      return row.mapCell ? QVariant(QColor(245, 245, 235)) : QVariant();
    default:
      return {};
  }
}

QVariant CompareTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display text is given; the window hides the vertical header.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  return ToQString(columns_[static_cast<std::size_t>(section)]);
}

// Headers and rows are checked apart, so a new caption does not reset the rows. Equal rows return
// early, so a redraw that changes nothing keeps the view's scroll position and selection. Any
// change resets the whole model, which also covers a change in the row count.
void CompareTableModel::update() {
  const auto& m = tool_.model();
  if (columns_ != m.Porownaj_columns) {
    columns_ = m.Porownaj_columns;
    headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  }
  if (rows_ == m.Porownaj_lista) return;
  beginResetModel();
  rows_ = m.Porownaj_lista;
  endResetModel();
}

// Window modal with a size grip; its start size is 780 by 680 pixels.
CompareWindow::CompareWindow(Tool& tool, QWidget* parent) : QDialog(parent), tool_(tool) {
  Named(this, QStringLiteral("Porownaj_form"));
  setWindowModality(Qt::WindowModal);
  setSizeGripEnabled(true);
  resize(780, 680);

  file_ = Named(new QLabel(this), QStringLiteral("Porownaj_plik"));
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  file_->setWordWrap(true);
  summary_ = Named(new QLabel(this), QStringLiteral("Porownaj_wynik"));
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);
  summary_->setWordWrap(true);
  scope_ = Named(new QLabel(this), QStringLiteral("Porownaj_zakres"));
  scope_->setWordWrap(true);

  model_ = new CompareTableModel(tool_, this);
  table_ = Named(new QTableView(this), QStringLiteral("Porownaj_lista"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->verticalHeader()->setVisible(false);
  // Each row is one text line plus 6 pixels high.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // The setting column takes the spare width, and the two value columns fit their contents.
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // With the table as its buddy, the summary's text also names the table for assistive technology
  // when Show sets it.
  summary_->setBuddy(table_);

  chart_ = Named(new QChartView(this), QStringLiteral("Porownaj_wykres"));
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumHeight(300);
  QChart* chart = chart_->chart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // Axis labels in the user's number conventions, as every number of the window.
  chart->setLocalizeNumbers(true);
  chart->setLocale(locale());
  bottom_ = MakeChartAxis(chart, Qt::AlignBottom);
  left_ = MakeChartAxis(chart, Qt::AlignLeft);
  // The bottom axis spans the times of the first and last map cell. Anchored at 0 with an interval
  // of 2, its ticks fall on even values, each labelled without decimals.
  bottom_->setRange(map::CellTime(1), map::CellTime(map::kCells));
  bottom_->setTickType(QValueAxis::TicksDynamic);
  bottom_->setTickAnchor(0);
  bottom_->setTickInterval(2);  // a label every 2 ms
  bottom_->setLabelFormat(QStringLiteral("%.0f"));
  left_->setLabelFormat(QStringLiteral("%.1f"));
  // Series 0 draws the file's map and series 1 the controller's. Each is added to the chart before
  // it is attached to the axes, since an axis can be attached only to a series the chart already
  // holds.
  for (std::size_t i = 0; i < series_.size(); ++i) {
    series_[i] = new QLineSeries(chart);
    series_[i]->setObjectName(i == 0 ? QStringLiteral("Porownaj_wykres_plik") : QStringLiteral("Porownaj_wykres_sterownik"));
    chart->addSeries(series_[i]);
    series_[i]->attachAxis(bottom_);
    series_[i]->attachAxis(left_);
  }

  load_ = Named(new QPushButton(this), QStringLiteral("Porownaj_zaladuj"));
  close_ = Named(new QPushButton(this), QStringLiteral("Porownaj_zamknij"));
  // As the default button, Close answers Enter.
  close_->setDefault(true);
  connect(load_, &QPushButton::clicked, this, [this] { handle(&FileCompare::Porownaj_zaladujClick); });
  connect(close_, &QPushButton::clicked, this, [this] { handle(&FileCompare::Porownaj_zamknijClick); });

  // The table and the chart share the height 2 to 3, and neither can be collapsed to nothing.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setChildrenCollapsible(false);
  split->addWidget(table_);
  split->addWidget(chart_);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(load_);
  buttons->addWidget(close_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(file_);
  column->addWidget(summary_);
  column->addWidget(split, 1);
  column->addWidget(scope_);
  column->addLayout(buttons);
}

// Calls the given member function on the tool's FileCompare, then emits acted().
void CompareWindow::handle(void (FileCompare::*handler)()) {
  (tool_.fileCompare().*handler)();
  emit acted();
}

void CompareWindow::reject() {
  // Closed from the window itself (Escape, its close button) or hidden by the
  // model: the core learns of the first only.
  if (tool_.model().Porownaj_form.visible) tool_.fileCompare().Porownaj_zamknijClick();
  QDialog::reject();
  // acted() follows in both cases, so the owner redraws from the model.
  emit acted();
}

// The title is set only when it differs, as Show does for each control.
void CompareWindow::refresh() {
  const auto& m = tool_.model();
  const QString title = ToQString(m.Porownaj_form.caption);
  if (windowTitle() != title) setWindowTitle(title);
  Show(file_, m.Porownaj_plik);
  Show(summary_, m.Porownaj_wynik);
  Show(scope_, m.Porownaj_zakres);
  Show(load_, m.Porownaj_zaladuj);
  Show(close_, m.Porownaj_zamknij);
  model_->update();
  drawChart();
  // A window about to appear scrolls to its first row, then comes to the front with the focus. A
  // window the model hides is hidden here.
  if (m.Porownaj_form.visible && !isVisible()) {
    table_->scrollToTop();
    show();
    raise();
    activateWindow();
  } else if (!m.Porownaj_form.visible && isVisible()) {
    hide();
  }
}

// Titles and pens are set only when they differ. Points are replaced only in a series whose points
// changed, and the left axis is worked out again only when some series changed.
void CompareWindow::drawChart() {
  const auto& model = tool_.model().Porownaj_wykres;
  QChart* chart = chart_->chart();
  const QString title = ToQString(model.caption);
  if (chart->title() != title) chart->setTitle(title);
  if (bottom_->titleText() != ToQString(model.bottomTitle)) bottom_->setTitleText(ToQString(model.bottomTitle));
  if (left_->titleText() != ToQString(model.leftTitle)) left_->setTitleText(ToQString(model.leftTitle));

  bool changed = false;
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const auto& s = model.series[i];
    if (series_[i]->name() != ToQString(s.title)) series_[i]->setName(ToQString(s.title));
    // A line takes the colour of its first point, and black when it has no points.
    const QColor color = s.points.empty() ? QColor(Qt::black) : ToQColor(s.points.front().color);
    QPen pen(color, s.penWidth);
    pen.setStyle(s.dashed ? Qt::DashLine : Qt::SolidLine);
    if (series_[i]->pen() != pen) series_[i]->setPen(pen);
    // drawn_ keeps what each series holds, so equal points skip the replace and its repaint.
    if (drawn_[i] == s.points) continue;
    drawn_[i] = s.points;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.points.size()));
    for (const auto& p : s.points) points.append(QPointF(p.x, p.y));
    series_[i]->replace(points);
    changed = true;
  }
  if (!changed) return;
  // Starting both ends at 1.0 keeps the multiplier 1 inside the range even when every point lies
  // on one side of it.
  double low = 1.0, high = 1.0;
  for (const auto& points : drawn_)
    for (const auto& p : points) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  // At most kLeftSteps steps between labels of 0.1, 0.2, 0.5 or 1, the ends on labels.
  low = std::max(0.0, low - kAxisMargin);
  high += kAxisMargin;
  // The first of 0.1, 0.2 and 0.5 that gives at most kLeftSteps steps is chosen, and 1.0 when none
  // does. For points from 0.85 to 1.32, low is 0.75 and high is 1.42. A step of 0.1 gives 15 minus
  // 7, which is 8 steps, too many. A step of 0.2 gives 8 minus 3, which is 5, so it is taken.
  double step = 1.0;
  for (double s : {0.1, 0.2, 0.5})
    if ((std::ceil(high / s) - std::floor(low / s)) <= kLeftSteps) {
      step = s;
      break;
    }
  // Both ends are rounded out to the step. In the example that gives 0.6 and 1.6.
  const double first = std::floor(low / step) * step;
  const double last = std::ceil(high / step) * step;
  left_->setRange(first, last);
  // Rounding keeps a quotient such as 4.9999 from losing a tick. In the example it is 5 steps, so
  // 6 ticks.
  left_->setTickCount(static_cast<int>(std::lround((last - first) / step)) + 1);
}

}  // namespace tavu::ui
