/*
 * Shows the log viewer's drive map view as a seven-column table above a scatter of petrol time
 * against manifold pressure, with buttons to add a recording and to apply the proposal, and a
 * status line. refresh first asks the view to Update, then sets the title from the recordings'
 * file names, the button texts and enabled states, and the status with any reason applying is
 * blocked. The table and the chart are redrawn only when the view's revision differs from the one
 * drawn, with drawn_ forcing the first draw. Add opens a recording and Apply calls the view's
 * Apply and emits acted; both end with refresh.
 */
#include "ui/viewer/drive_map_window.h"

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/viewer/viewer_rows.h"
#include "ui/bindings.h"
#include "ui/chart_axis.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Must match the number of headers from Headers and the cells each row gives in showTable.
constexpr int kColumns = 7;
const QColor kPetrolColour(200, 110, 0);
const QColor kGasColour(0, 90, 200);

// The series is parented to the chart and added to it, so the chart holds it; the name becomes its
// object name.
QScatterSeries* Scatter(QChart* chart, const QString& name, const QColor& colour) {
  auto* series = new QScatterSeries(chart);
  series->setObjectName(name);
  series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  series->setMarkerSize(5);
  series->setColor(colour);
  series->setBorderColor(colour);
  chart->addSeries(series);
  return series;
}

// "40–60 kPa, 3,0–5,0 ms" of a series' points; empty for none.
QString Span(const QLocale& locale, const std::vector<viewer::ScatterPoint>& points) {
  if (points.empty()) return {};
  const auto [kpaLo, kpaHi] = std::minmax_element(points.begin(), points.end(),
                                                  [](const auto& a, const auto& b) { return a.kpa < b.kpa; });
  const auto [msLo, msHi] = std::minmax_element(points.begin(), points.end(),
                                                [](const auto& a, const auto& b) { return a.ms < b.ms; });
  // kPa are whole numbers; ms get one decimal in the window's locale, e.g. 3.04 shown as "3,0"
  // where the comma is the decimal sign.
  return QStringLiteral("%1–%2 kPa, %3–%4 ms")
      .arg(kpaLo->kpa)
      .arg(kpaHi->kpa)
      .arg(locale.toString(msLo->ms, 'f', 1), locale.toString(msHi->ms, 'f', 1));
}

}  // namespace

DriveMapWindow::DriveMapWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Przegladaj_mapa_form"));
  resize(1150, 820);
  add_ = Named(new QPushButton(this), QStringLiteral("Przegladaj_mapa_dodaj"));
  apply_ = Named(new QPushButton(this), QStringLiteral("Przegladaj_mapa_zastosuj"));
  status_ = Named(new QLabel(this), QStringLiteral("Przegladaj_mapa_status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The column count is fixed here; showTable only sets the number of rows.
  table_ = Named(new QTableWidget(0, kColumns, this), QStringLiteral("Przegladaj_mapa_tabela"));
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

  chart_ = Named(new QChartView(this), QStringLiteral("Przegladaj_mapa_wykres"));
  chart_->setMinimumSize(420, 280);
  QChart* chart = chart_->chart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // Axis numbers follow the widget's locale, like the table and the accessible text.
  chart->setLocalizeNumbers(true);
  chart->setLocale(locale());
  pressureAxis_ = MakeChartAxis(chart, Qt::AlignBottom);
  timeAxis_ = MakeChartAxis(chart, Qt::AlignLeft);
  pressureAxis_->setLabelFormat(QStringLiteral("%.0f"));
  timeAxis_->setLabelFormat(QStringLiteral("%.1f"));
  petrol_ = Scatter(chart, QStringLiteral("Przegladaj_mapa_benzyna"), kPetrolColour);
  gas_ = Scatter(chart, QStringLiteral("Przegladaj_mapa_gaz"), kGasColour);
  // Both series share the same pair of axes, so petrol and gas points are plotted on one scale.
  for (QScatterSeries* s : {petrol_, gas_}) {
    s->attachAxis(pressureAxis_);
    s->attachAxis(timeAxis_);
  }

  connect(add_, &QPushButton::clicked, this, [this] {
    tool_.logViewer().ChooseAndAddRecording();
    refresh();
  });
  connect(apply_, &QPushButton::clicked, this, [this] {
    tool_.logViewer().driveMap().Apply();
    emit acted();
    refresh();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addStretch(1);
  buttons->addWidget(apply_);
  // The table over the scatter: both get the window's whole width.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(chart_);
  // Starting heights for the table and the chart; neither can be collapsed to nothing.
  split->setSizes({340, 420});
  split->setChildrenCollapsible(false);
  auto* column = new QVBoxLayout(this);
  column->addLayout(buttons);
  column->addWidget(split, 1);
  column->addWidget(status_);
  setTabOrder(add_, table_);
  setTabOrder(table_, apply_);
  refresh();
}

void DriveMapWindow::refresh() {
  const auto& texts = tool_.texts();
  auto& view = tool_.logViewer().driveMap();
  view.Update();

  QStringList files;
  // Only file names, without folders, go into the title, e.g. "… — a.csv + b.csv"; no recording
  // leaves the bare title.
  for (const std::string& path : view.Paths()) files << QFileInfo(ToQString(path)).fileName();
  const QString title = ToQString(texts.Text(viewer::row::kDriveMap)) +
                        (files.isEmpty() ? QString() : QStringLiteral(" — ") + files.join(QStringLiteral(" + ")));
  if (windowTitle() != title) setWindowTitle(title);
  add_->setText(ToQString(texts.Text(viewer::row::kAddRecording)));
  // Adding a second recording needs one already open.
  add_->setEnabled(view.hasRecording());
  apply_->setText(ToQString(texts.Text(viewer::row::kApply)));
  apply_->setEnabled(view.mayApply());
  // A disabled button says why in its hint, and to assistive technology.
  const QString blocked = ToQString(view.applyBlocked());
  ShowToolTip(apply_, blocked);
  apply_->setAccessibleDescription(blocked);
  QString status = ToQString(view.status());
  // The blocked reason is appended on its own line unless it is empty or already the status; with
  // no status it stands alone.
  if (!blocked.isEmpty() && blocked != status) status += (status.isEmpty() ? QString() : QStringLiteral("\n")) + blocked;
  ShowText(status_, status);

  // Texts and button states above are refreshed on every call; the table and chart are rebuilt
  // only when the view's revision moved, or on the first call.
  if (drawn_ && shown_ == view.revision()) return;
  drawn_ = true;
  shown_ = view.revision();
  showTable();
  showScatter();
}

void DriveMapWindow::showTable() {
  const auto& view = tool_.logViewer().driveMap();
  const auto headers = view.Headers();
  for (int c = 0; c < kColumns; ++c) {
    auto* item = table_->horizontalHeaderItem(c);
    // Header items are made on the first draw and reused after that.
    if (item == nullptr) table_->setHorizontalHeaderItem(c, item = new QTableWidgetItem);
    item->setText(ToQString(headers[static_cast<std::size_t>(c)]));
  }
  table_->setAccessibleName(ToQString(tool_.texts().Text(viewer::row::kDriveMap)));
  const auto& rows = view.rows();
  // Surplus rows are removed and new rows start empty; their items are created in the loop below.
  table_->setRowCount(static_cast<int>(rows.size()));
  QFont changedFont = table_->font();
  changedFont.setBold(true);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    // The cell order must match the order of Headers.
    const std::string* cells[kColumns] = {&row.time,        &row.samples, &row.petrolOnPetrol, &row.petrolOnGas,
                                          &row.lambdaOnGas, &row.current, &row.proposed};
    for (int c = 0; c < kColumns; ++c) {
      auto* item = table_->item(r, c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, c, item);
      }
      item->setText(ToQString(*cells[c]));
      // The cells the proposal moves stand out in its column.
      const bool marked = row.changed && c == kColumns - 1;
      item->setFont(marked ? changedFont : table_->font());
      item->setBackground(marked ? QBrush(QColor(255, 236, 180)) : QBrush());
    }
  }
}

void DriveMapWindow::showScatter() {
  const auto& texts = tool_.texts();
  const auto& view = tool_.logViewer().driveMap();
  QChart* chart = chart_->chart();
  const QString title = ToQString(texts.Text(viewer::row::kScatter));
  chart->setTitle(title);
  pressureAxis_->setTitleText(ToQString(texts.Text(viewer::row::kMap)) + QStringLiteral(" [kPa]"));
  // The "%1" in the label is filled with 1.
  timeAxis_->setTitleText(ToQString(texts.Text(viewer::row::kPetrolTime)).replace(QStringLiteral("%1"), QStringLiteral("1")) +
                          QStringLiteral(" [ms]"));
  petrol_->setName(ToQString(texts.Text(viewer::row::kOnPetrol)));
  gas_->setName(ToQString(texts.Text(viewer::row::kOnGas)));
  // Floors of 100 kPa and 5 ms keep the axes from shrinking below these even with no points.
  int kpaHi = 100;
  double msHi = 5;
  const auto fill = [&](QScatterSeries* series, const std::vector<viewer::ScatterPoint>& points) {
    QList<QPointF> shown;
    shown.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) {
      shown.append(QPointF(p.kpa, p.ms));
      kpaHi = std::max(kpaHi, p.kpa);
      msHi = std::max(msHi, p.ms);
    }
    series->replace(shown);
  };
  fill(petrol_, view.petrolPoints());
  fill(gas_, view.gasPoints());
  // Whole tens of kPa and whole milliseconds, from zero.
  pressureAxis_->setRange(0, (kpaHi + 9) / 10 * 10);
  // Rounded up to a whole millisecond, e.g. 6.2 ms gives 7.
  timeAxis_->setRange(0, std::ceil(msHi));
  timeAxis_->applyNiceNumbers();
  // Assistive technology reads the chart's name and what each colour spans.
  chart_->setAccessibleName(title);
  QStringList parts;
  // A series with no points is left out of the description.
  for (const auto& [series, points] : {std::pair{petrol_, &view.petrolPoints()}, std::pair{gas_, &view.gasPoints()}})
    if (!points->empty()) parts << series->name() + QStringLiteral(": ") + Span(locale(), *points);
  chart_->setAccessibleDescription(parts.join(QStringLiteral("; ")));
}

}  // namespace tavu::ui
