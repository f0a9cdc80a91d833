/*
 * Lists the protocol trace in a table and keeps that list in step with a trace that only grows at
 * its end and drops entries from its front. TraceTableModel stores each shown row as a sequence
 * number, not an index, so comparing rows with firstSequence tells which entries were let go.
 * update either rebuilds every row when the filter text changes, or cuts the dropped rows from the
 * top and appends the matching entries from seen_ up to total. TraceWindow's controls write into
 * the tool's model and then call refresh, which copies captions and sizes columns, and only while
 * visible calls update.
 */
#include "ui/trace_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/qt_convert.h"

namespace tavu::ui {

int TraceTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: child indexes have no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TraceTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

std::size_t TraceTableModel::entryAt(int row) const {
  // A sequence minus firstSequence is the trace index, e.g. first 1000 and a row holding 1003 give
  // entry 3; the row must not lie below firstSequence, which data checks first, or the unsigned
  // subtraction wraps.
  return static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)] - tool_.trace().firstSequence());
}

QVariant TraceTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const auto& trace = tool_.trace();
  if (rows_[static_cast<std::size_t>(index.row())] < trace.firstSequence()) return {};  // let go since the update
  const std::size_t i = entryAt(index.row());
  // A sequence at or beyond the trace's current size gives an empty cell instead of reading past
  // the end.
  if (i >= trace.size()) return {};
  const TraceEntry& entry = trace.at(i);
  // Column 3 holds the byte count, so it is right-aligned like a number.
  if (role == Qt::TextAlignmentRole && index.column() == 3) return int(Qt::AlignRight | Qt::AlignVCenter);
  // Times and bytes line up in a fixed font; names keep the window's font, which
  // carries every script of the languages.
  if (role == Qt::FontRole && (index.column() == 0 || index.column() == 4))
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Accessible text reads the same as the display text; every other role gets nothing.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  switch (index.column()) {
    case 0: return ToQString(TraceTime(entry.time));
    case 1: return ToQString(TraceDirection(entry.kind));
    case 2: return ToQString(trace.Name(i, tool_.texts()));
    // The count is returned as a number, not as text.
    case 3: return static_cast<qulonglong>(entry.bytes.size());
    default: return ToQString(HexBytes(entry.bytes));
  }
}

QVariant TraceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the five horizontal sections get text, so Podglad_columns is indexed only from 0 to 4.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5) return {};
  return ToQString(tool_.model().Podglad_columns[static_cast<std::size_t>(section)]);
}

void TraceTableModel::update(const std::string& filter) {
  const auto& trace = tool_.trace();
  const std::uint64_t first = trace.firstSequence();
  // An empty filter shows every entry without building its text; any other filter builds a
  // TraceLine for each entry checked.
  const auto shown = [&](std::uint64_t sequence) {
    return filter.empty() ||
           TraceMatches(TraceLine(trace, static_cast<std::size_t>(sequence - first), tool_.texts()), filter);
  };
  if (filter != filter_) {
    beginResetModel();
    filter_ = filter;
    rows_.clear();
    for (std::uint64_t s = first; s < trace.total(); ++s)
      if (shown(s)) rows_.push_back(s);
    seen_ = trace.total();
    endResetModel();
    return;
  }
  // The rows whose entries the ring or a clear let go leave from the top.
  std::size_t gone = 0;
  while (gone < rows_.size() && rows_[gone] < first) ++gone;
  if (gone > 0) {
    beginRemoveRows({}, 0, static_cast<int>(gone) - 1);
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(gone));
    endRemoveRows();
  }
  std::vector<std::uint64_t> added;
  // Scanning starts at seen_ unless the trace has let go past it, e.g. seen_ 500 and first 800
  // scan from 800; total is one past the last sequence.
  for (std::uint64_t s = std::max(seen_, first); s < trace.total(); ++s)
    if (shown(s)) added.push_back(s);
  seen_ = trace.total();
  if (added.empty()) return;
  const int at = static_cast<int>(rows_.size());
  // New rows go in one block after the last row, so existing rows keep their positions and any
  // selection.
  beginInsertRows({}, at, at + static_cast<int>(added.size()) - 1);
  rows_.insert(rows_.end(), added.begin(), added.end());
  endInsertRows();
}

TraceWindow::TraceWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Podglad_form"));
  resize(760, 460);
  record_ = Named(new QCheckBox(this), QStringLiteral("Podglad_rejestruj"));
  filter_ = Named(new QLineEdit(this), QStringLiteral("Podglad_filtr"));
  filter_->setClearButtonEnabled(true);
  save_ = Named(new QPushButton(this), QStringLiteral("Podglad_zapisz"));
  clear_ = Named(new QPushButton(this), QStringLiteral("Podglad_wyczysc"));
  model_ = new TraceTableModel(tool_, this);
  table_ = Named(new QTableView(this), QStringLiteral("Podglad_lista"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  const int digit = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::FixedFont)).horizontalAdvance(QLatin1Char('0'));
  // Widths are counted in fixed-font digits, e.g. 14 for the time column; column 4 gets no minimum
  // because the last section stretches.
  for (const auto& [column, chars] : {std::pair{0, 14}, {1, 3}, {2, 24}, {3, 5}}) minimumWidth_[column] = digit * chars;

  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The text goes to the model first; refresh passes it to update, which sees it differ from
    // filter_ and lists the rows afresh.
    tool_.model().Podglad_filtr.text = text.toStdString();
    refresh();
  });
  connect(record_, &QCheckBox::toggled, this, [this](bool on) {
    // Setting the box from the model emits toggled too; matching state returns here so it does not
    // run the click handler.
    if (tool_.model().Podglad_rejestruj.checked == on) return;  // the model's own change
    tool_.model().Podglad_rejestruj.checked = on;
    tool_.Podglad_rejestrujClick();
    refresh();
  });
  connect(save_, &QPushButton::clicked, this, [this] { tool_.Podglad_zapiszClick(); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    // refresh follows so update can remove the rows whose sequences now fall below the trace's
    // first.
    tool_.trace().clear();
    refresh();
  });

  auto* bar = new QHBoxLayout;
  bar->addWidget(record_);
  bar->addWidget(filter_, 1);
  bar->addWidget(save_);
  bar->addWidget(clear_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(bar);
  column->addWidget(table_, 1);
  refresh();
}

void TraceWindow::refresh() {
  const auto& m = tool_.model();
  const QString title = ToQString(m.Podglad_form.caption);
  if (windowTitle() != title) setWindowTitle(title);
  const QString hint = ToQString(m.Podglad_filtr_hint);
  if (filter_->placeholderText() != hint) {
    filter_->setPlaceholderText(hint);
    filter_->setToolTip(hint);
  }
  Show(record_, m.Podglad_rejestruj);
  Show(save_, m.Podglad_zapisz);
  Show(clear_, m.Podglad_wyczysc);
  // Headers are copied and announced only when the texts change, and the first four columns are
  // then sized again.
  if (columns_ != m.Podglad_columns) {
    columns_ = m.Podglad_columns;
    model_->headerDataChanged(Qt::Horizontal, 0, 4);
    // Each column at least as wide as its header in the language shown.
    const QFontMetrics metrics(table_->horizontalHeader()->font());
    for (int column = 0; column < 4; ++column) {
      // Header text width plus 24 pixels, never less than the column's content minimum.
      const int header = metrics.horizontalAdvance(ToQString(columns_[static_cast<std::size_t>(column)])) + 24;
      table_->setColumnWidth(column, std::max(minimumWidth_[column], header));
    }
  }
  // While hidden the rows are left alone; seen_ stays where it was, so the next showing catches up
  // in one update.
  if (!isVisible()) return;
  // Follow the newest frame unless the user scrolled up to read.
  QScrollBar* bar = table_->verticalScrollBar();
  // Whether the view sits at the bottom is read before the update, because inserted rows raise the
  // maximum.
  const bool atEnd = bar->value() >= bar->maximum();
  model_->update(m.Podglad_filtr.text);
  if (atEnd) table_->scrollToBottom();
}

void TraceWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches up on the entries recorded while the window was hidden.
  refresh();
}

}  // namespace tavu::ui
