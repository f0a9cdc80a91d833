/*
 * Builds the log viewer's window around the tool's log viewer and its plot view: a row of buttons,
 * a splitter holding the PlotStack and the value table, and a status line. Buttons and keys call
 * into tool_.logViewer() or its view, and then showValues refills the table, sets which actions
 * are enabled from the view's data, selection and cursor, and repaints the plots. refresh redoes
 * every text and drops the plots' cached curves only when the title, the path or the row count
 * changed. The plots' viewChanged signal also leads to showValues, so the table and the status
 * follow every zoom, pan, cursor move or selection.
 */
#include "ui/viewer/log_viewer_window.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/viewer/viewer_rows.h"
#include "ui/bindings.h"
#include "ui/qt_convert.h"
#include "ui/viewer/drive_map_window.h"
#include "ui/viewer/plot_stack.h"
#include "ui/viewer/xlsx_export.h"

namespace tavu::ui {
namespace {

// At most this many plots are offered.
constexpr int kMostPlots = 8;

// Creates a button owned by `parent` and passes it through Named with the given object name.
QPushButton* Button(QWidget* parent, const QString& name) { return Named(new QPushButton(parent), name); }

// The button's text, and its key in the pointer's hint.
void SetText(QPushButton* button, const std::string& text, const QAction* action = nullptr) {
  QString shown = ToQString(text);
  // Sets the text only when it differs, so a refresh with unchanged texts leaves the button
  // untouched.
  if (button->text() != shown) button->setText(shown);
  // With no action the hint is empty; with an action it is the text followed by the key in the
  // platform's native form, so a text "Choose" and Ctrl+L give "Choose (Ctrl+L)".
  const QString hint = action == nullptr ? QString()
                                         : shown + QStringLiteral(" (") +
                                               action->shortcut().toString(QKeySequence::NativeText) + ')';
  ShowToolTip(button, hint);
}

}  // namespace

// The action copies the button's object name, so the button must be named before this call. Clicks
// trigger the action, so handlers belong on the action's triggered signal, and from now on the
// button follows the action's enabled state.
QAction* AddKeyAction(QWidget* window, QPushButton* button, const QKeySequence& key) {
  auto* action = new QAction(window);
  action->setObjectName(button->objectName());
  action->setShortcut(key);
  window->addAction(action);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
  // Copies the action's current state once, because enabledChanged only reports later changes.
  button->setEnabled(action->isEnabled());
  return action;
}

// Headers, rows and cells are reused, and only texts that changed are set, so refilling after
// every cursor move keeps the existing items with their flags and alignment.
void FillValueTable(QTableWidget* table, const viewer::PlotView& view, const LanguageTable& texts) {
  const QStringList headers{ToQString(texts.Text(viewer::row::kColumnName)),
                            ToQString(texts.Text(viewer::row::kColumnCursor)),
                            ToQString(texts.Text(viewer::row::kColumnMin)),
                            ToQString(texts.Text(viewer::row::kColumnMax)),
                            ToQString(texts.Text(viewer::row::kColumnMean))};
  if (table->columnCount() != headers.size()) table->setColumnCount(static_cast<int>(headers.size()));
  for (int c = 0; c < headers.size(); ++c) {
    auto* item = table->horizontalHeaderItem(c);
    if (item == nullptr) table->setHorizontalHeaderItem(c, item = new QTableWidgetItem);
    if (item->text() != headers[c]) item->setText(headers[c]);
  }
  // One table row for each entry of view.Table(); setRowCount adds missing rows and drops extra
  // ones.
  const auto rows = view.Table();
  if (table->rowCount() != static_cast<int>(rows.size())) table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    // The five cells follow the header order: name, cursor, minimum, maximum, mean.
    const std::string* cells[] = {&row.name, &row.cursor, &row.minimum, &row.maximum, &row.mean};
    for (int c = 0; c < 5; ++c) {
      auto* item = table->item(r, c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        // New cells can be selected but not edited, and every column except the name is
        // right-aligned.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, c, item);
      }
      const QString text = ToQString(*cells[c]);
      if (item->text() != text) item->setText(text);
    }
  }
  // Wide enough for every column in any language: the plots give way.
  table->resizeColumnsToContents();
  // The width adds the frame on both sides, room for a vertical scroll bar and every column. For
  // example, a frame of 1, a scroll bar of 17 and columns of 120, 80, 70, 70 and 70 give 2 + 17 +
  // 410 = 429 pixels.
  int width = table->frameWidth() * 2 + table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  if (table->minimumWidth() != width) table->setMinimumWidth(width);
}

// Returns at once when the view has no data. The dialog is modal and has only a close button: each
// change in a combo box calls collect, which rebuilds the whole list of plots from every box and
// hands it to apply, so the caller's plots change while the dialog is still open.
void ChoosePlots(QWidget* parent, const viewer::PlotView& view, const LanguageTable& texts,
                 const std::function<void(const std::vector<std::vector<std::string>>&)>& apply) {
  const auto* data = view.data();
  if (data == nullptr) return;
  QDialog dialog(parent);
  Named(&dialog, QStringLiteral("Wybor_wartosci"));
  dialog.setWindowTitle(ToQString(texts.Text(viewer::row::kChooseValues)));
  auto* table = Named(new QTableWidget(static_cast<int>(data->channels.size()), 2, &dialog),
                      QStringLiteral("Wybor_wartosci_tabela"));
  table->setHorizontalHeaderLabels({ToQString(texts.Text(viewer::row::kColumnName)),
                                    ToQString(texts.Text(viewer::row::kPlotNumber)).replace(QStringLiteral("%1"), QString()).trimmed()});
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  std::vector<QComboBox*> boxes;
  // Each value's plot now.
  std::vector<int> plotOf(data->channels.size(), 0);
  for (std::size_t p = 0; p < view.plots().size(); ++p)
    for (const std::size_t c : view.plots()[p]) plotOf[c] = static_cast<int>(p) + 1;
  const auto collect = [&] {
    // There are eight slots, one for each plot, filled in channel order. Empty slots are erased,
    // so the plot numbers close up: values placed only in plots 2 and 5 become plots 1 and 2.
    std::vector<std::vector<std::string>> keys(kMostPlots);
    for (std::size_t c = 0; c < boxes.size(); ++c)
      if (const int p = boxes[c]->currentIndex(); p > 0) keys[static_cast<std::size_t>(p - 1)].push_back(data->channels[c].key);
    std::erase_if(keys, [](const auto& k) { return k.empty(); });
    apply(keys);
  };
  for (std::size_t c = 0; c < data->channels.size(); ++c) {
    const QString name = ToQString(view.LabelWithUnit(c));
    auto* item = new QTableWidgetItem(name);
    item->setFlags(Qt::ItemIsEnabled);
    table->setItem(static_cast<int>(c), 0, item);
    auto* box = new QComboBox(table);
    box->addItem(ToQString(texts.Text(viewer::row::kNotShown)));
    for (int p = 1; p <= kMostPlots; ++p)
      box->addItem(ToQString(texts.Text(viewer::row::kPlotNumber)).replace(QStringLiteral("%1"), QString::number(p)));
    // A value in a plot beyond the eighth starts out as if it were in the eighth.
    box->setCurrentIndex(std::min(plotOf[c], kMostPlots));
    box->setAccessibleName(name);
    // Connected after setCurrentIndex, so setting the starting choice does not call apply.
    QObject::connect(box, &QComboBox::currentIndexChanged, &dialog, collect);
    table->setCellWidget(static_cast<int>(c), 1, box);
    boxes.push_back(box);
  }
  table->resizeColumnsToContents();
  auto* close = Named(new QPushButton(ToQString(texts.Text(lang_row::kReplayClose)), &dialog),
                      QStringLiteral("Wybor_wartosci_zamknij"));
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  column->addLayout(buttons);
  dialog.resize(520, 560);
  // exec blocks until the dialog closes; boxes and collect live in this stack frame, and the
  // connections rely on them staying alive until then.
  dialog.exec();
}

// Qt::Window makes this a window of its own even though it has a parent.
LogViewerWindow::LogViewerWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Przegladaj_form"));
  resize(1100, 720);
  auto& view = tool_.logViewer().view();
  open_ = Button(this, QStringLiteral("Przegladaj_otworz"));
  whole_ = Button(this, QStringLiteral("Przegladaj_calosc"));  // Home, on the plots
  zoomSpan_ = Button(this, QStringLiteral("Przegladaj_powieksz"));  // Enter, on the plots
  choose_ = Button(this, QStringLiteral("Przegladaj_wybierz"));
  replay_ = Button(this, QStringLiteral("Przegladaj_odtworz"));
  exportAll_ = Button(this, QStringLiteral("Przegladaj_eksport"));
  exportSpan_ = Button(this, QStringLiteral("Przegladaj_eksport_zaznaczenia"));
  picture_ = Button(this, QStringLiteral("Przegladaj_obraz"));
  map_ = Button(this, QStringLiteral("Przegladaj_mapa"));
  // Each button has already been named above, as AddKeyAction requires.
  openKey_ = AddKeyAction(this, open_, QKeySequence::Open);
  chooseKey_ = AddKeyAction(this, choose_, QKeySequence(Qt::CTRL | Qt::Key_L));
  replayKey_ = AddKeyAction(this, replay_, QKeySequence(Qt::CTRL | Qt::Key_R));
  exportAllKey_ = AddKeyAction(this, exportAll_, QKeySequence(Qt::CTRL | Qt::Key_E));
  exportSpanKey_ = AddKeyAction(this, exportSpan_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  pictureKey_ = AddKeyAction(this, picture_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  mapKey_ = AddKeyAction(this, map_, QKeySequence(Qt::CTRL | Qt::Key_M));

  // The PlotStack holds the same view object that the handlers below change.
  plots_ = Named(new PlotStack(view, this), QStringLiteral("Przegladaj_wykresy"));
  table_ = Named(new QTableWidget(this), QStringLiteral("Przegladaj_wartosci"));
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  status_ = Named(new QLabel(this), QStringLiteral("Przegladaj_status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // Handlers connect to the actions rather than the buttons, because both a click and the key
  // trigger the action.
  connect(openKey_, &QAction::triggered, this, &LogViewerWindow::chooseAndOpen);
  connect(whole_, &QPushButton::clicked, this, [this] {
    tool_.logViewer().view().ShowAll();
    showValues();
  });
  connect(zoomSpan_, &QPushButton::clicked, this, [this] {
    auto& v = tool_.logViewer().view();
    // Zooms only when a selection exists; showValues keeps the button disabled otherwise.
    if (v.selection()) v.ZoomTo(v.selection()->first, v.selection()->second);
    showValues();
  });
  connect(chooseKey_, &QAction::triggered, this, [this] {
    // Each choice made in the dialog sets the plots, drops the cached curves and refills the
    // table.
    ChoosePlots(this, tool_.logViewer().view(), tool_.texts(), [this](const auto& keys) {
      tool_.logViewer().SetPlots(keys);
      plots_->invalidate();
      showValues();
    });
  });
  connect(replayKey_, &QAction::triggered, this, [this] {
    tool_.logViewer().ShowInReplay();
    emit acted();
  });
  connect(exportAllKey_, &QAction::triggered, this, [this] { exportSpreadsheet(false); });
  connect(exportSpanKey_, &QAction::triggered, this, [this] { exportSpreadsheet(true); });
  connect(pictureKey_, &QAction::triggered, this, &LogViewerWindow::savePicture);
  connect(mapKey_, &QAction::triggered, this, &LogViewerWindow::showMap);
  connect(plots_, &PlotStack::viewChanged, this, &LogViewerWindow::showValues);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {open_, whole_, zoomSpan_, choose_, replay_, exportAll_, exportSpan_, picture_, map_})
    buttons->addWidget(b);
  buttons->addStretch(1);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(plots_);
  split->addWidget(table_);
  // The plots take three shares of any extra width for the table's one, and neither side can be
  // collapsed to nothing.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  auto* column = new QVBoxLayout(this);
  column->addLayout(buttons);
  column->addWidget(split, 1);
  column->addWidget(status_);
  setTabOrder(plots_, table_);
  // Fills the texts, the table and the enabled states before the window is first shown.
  refresh();
}

// Refreshes and shows the window whether or not the opening worked; focus moves to the plots only
// on success, so their keys act on the new recording.
bool LogViewerWindow::open(const std::string& path) {
  const bool opened = tool_.logViewer().Open(path);
  refresh();
  show();
  raise();
  activateWindow();
  if (opened) plots_->setFocus(Qt::OtherFocusReason);
  return opened;
}

void LogViewerWindow::chooseAndOpen() {
  show();
  raise();
  // Shows the window before asking, then refreshes whether or not a recording was opened.
  if (tool_.logViewer().ChooseAndOpen()) plots_->setFocus(Qt::OtherFocusReason);
  refresh();
}

void LogViewerWindow::refresh() {
  const auto& texts = tool_.texts();
  const std::string& title = texts.Text(viewer::row::kViewerTitle);
  const auto& path = tool_.logViewer().path();
  // A title "Viewer" and the path of drive1.csv give "Viewer — drive1.csv"; with no path, only the
  // title is shown.
  const QString shown = ToQString(title) + (path.empty() ? QString() : QStringLiteral(" — ") + QFileInfo(ToQString(path)).fileName());
  if (windowTitle() != shown) setWindowTitle(shown);
  SetText(open_, texts.Text(viewer::row::kOpen), openKey_);
  SetText(whole_, texts.Text(viewer::row::kWholeRecording));
  SetText(zoomSpan_, texts.Text(viewer::row::kZoomToSpan));
  SetText(choose_, texts.Text(viewer::row::kChooseValues), chooseKey_);
  SetText(replay_, texts.Text(viewer::row::kShowInReplay), replayKey_);
  SetText(exportAll_, texts.Text(viewer::row::kExportAll), exportAllKey_);
  SetText(exportSpan_, texts.Text(viewer::row::kExportSpan), exportSpanKey_);
  SetText(picture_, texts.Text(viewer::row::kSavePicture), pictureKey_);
  SetText(map_, texts.Text(viewer::row::kDriveMap), mapKey_);
  plots_->setAccessibleName(shown);
  table_->setAccessibleName(ToQString(texts.Text(viewer::row::kColumnName)));
  // The legends and marks are drawn in the language: a new one redraws them.
  const std::string language = title + path + std::to_string(tool_.logViewer().data().rows());
  if (language != language_) {
    language_ = language;
    plots_->invalidate();
  }
  // The table, the enabled states and a map that is shown also pick up the change.
  showValues();
  refreshMap();
}

void LogViewerWindow::refreshMap() {
  // Only a map window that exists and is visible is refreshed; a hidden one is refreshed by
  // showMap when it is shown again.
  if (mapWindow_ != nullptr && mapWindow_->isVisible()) mapWindow_->refresh();
}

void LogViewerWindow::showMap() {
  // Created on first use with this window as its parent and then kept; its acted signal is passed
  // on as this window's own.
  if (mapWindow_ == nullptr) {
    mapWindow_ = new DriveMapWindow(tool_, this);
    connect(mapWindow_, &DriveMapWindow::acted, this, &LogViewerWindow::acted);
  }
  mapWindow_->refresh();
  mapWindow_->show();
  mapWindow_->raise();
  mapWindow_->activateWindow();
}

void LogViewerWindow::showValues() {
  const auto& view = tool_.logViewer().view();
  FillValueTable(table_, view, tool_.texts());
  const bool data = view.hasData();
  // whole_ and zoomSpan_ have no action and are enabled directly; every other button follows its
  // action through AddKeyAction.
  whole_->setEnabled(data);
  chooseKey_->setEnabled(data);
  exportAllKey_->setEnabled(data);
  pictureKey_->setEnabled(data);
  mapKey_->setEnabled(data);
  zoomSpan_->setEnabled(view.selection().has_value());
  exportSpanKey_->setEnabled(view.selection().has_value());
  // Showing the moment in the replay needs a cursor.
  replayKey_->setEnabled(view.cursor().has_value());
  const QString path = ToQString(tool_.logViewer().path());
  const QString selection = ToQString(view.SelectionText());
  // The status shows the path, followed by the selection's text after three spaces when that text
  // is not empty.
  ShowText(status_, selection.isEmpty() ? path : path + QStringLiteral("   ") + selection);
  // update is enough here because the cursor and selection are drawn over the cached curves, so
  // the curves themselves are not redrawn.
  plots_->update();
}

void LogViewerWindow::exportSpreadsheet(bool selectionOnly) {
  auto& viewer = tool_.logViewer();
  const auto path = viewer.ChooseExportFile(viewer::kSpreadsheetFilter, viewer::kSpreadsheetExtension);
  // When no path is returned, nothing is exported.
  if (!path) return;
  std::string error;
  // Failures are reported through the viewer with the error text that ExportSpreadsheet filled in.
  if (!ExportSpreadsheet(viewer, selectionOnly, *path, error)) viewer.TellSaveFailed(*path, error);
}

void LogViewerWindow::savePicture() {
  auto& viewer = tool_.logViewer();
  const auto path = viewer.ChooseExportFile(viewer::kPictureFilter, viewer::kPictureExtension);
  if (!path) return;
  QSaveFile file(ToQString(*path));
  // QSaveFile replaces the target only on commit. The chain stops at the first step that fails,
  // and the file's errorString is then reported.
  const bool saved = file.open(QIODevice::WriteOnly) && plots_->picture().save(&file, "PNG") && file.commit();
  if (!saved) viewer.TellSaveFailed(*path, file.errorString().toStdString());
}

}  // namespace tavu::ui
