#include "ui/trace_window.h"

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
  if (parent.isValid()) return 0;
  return static_cast<int>(filter_.empty() ? size_ : rows_.size());
}

int TraceTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

std::size_t TraceTableModel::frameAt(int row) const {
  const auto r = static_cast<std::size_t>(row);
  return filter_.empty() ? r : rows_[r];
}

QVariant TraceTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& trace = tool_.trace();
  const std::size_t i = frameAt(index.row());
  if (i >= trace.size()) return {};
  const TraceFrame& frame = trace.at(i);
  if (role == Qt::TextAlignmentRole && index.column() == 3) return int(Qt::AlignRight | Qt::AlignVCenter);
  // Times and bytes line up in a fixed font; names keep the window's font, which
  // carries every script of the languages.
  if (role == Qt::FontRole && (index.column() == 0 || index.column() == 4))
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return ToQString(TraceTime(frame.timeMs));
    case 1: return ToQString(TraceDirection(frame.direction));
    case 2: return ToQString(trace.Name(i, tool_.texts()));
    case 3: return static_cast<qulonglong>(frame.bytes.size());
    default: return ToQString(HexBytes(frame.bytes));
  }
}

QVariant TraceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5) return {};
  return ToQString(tool_.model().Podglad_columns[static_cast<std::size_t>(section)]);
}

void TraceTableModel::update(const std::string& filter) {
  const auto& trace = tool_.trace();
  if (filter == filter_ && trace.total() == total_ && trace.size() == size_) return;
  beginResetModel();
  filter_ = filter;
  total_ = trace.total();
  size_ = trace.size();
  rows_.clear();
  if (!filter_.empty())
    for (std::size_t i = 0; i < size_; ++i)
      if (TraceMatches(TraceLine(trace, i, tool_.texts()), filter_)) rows_.push_back(i);
  endResetModel();
}

TraceWindow::TraceWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Podglad_form"));
  resize(760, 460);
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
  for (const auto& [column, chars] : {std::pair{0, 14}, {1, 3}, {2, 24}, {3, 5}}) minimumWidth_[column] = digit * chars;

  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    tool_.model().Podglad_filtr.text = text.toStdString();
    refresh();
  });
  connect(save_, &QPushButton::clicked, this, [this] { tool_.Podglad_zapiszClick(); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    tool_.trace().clear();
    refresh();
  });

  auto* bar = new QHBoxLayout;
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
  Show(save_, m.Podglad_zapisz);
  Show(clear_, m.Podglad_wyczysc);
  if (columns_ != m.Podglad_columns) {
    columns_ = m.Podglad_columns;
    model_->headerDataChanged(Qt::Horizontal, 0, 4);
    // Each column at least as wide as its header in the language shown.
    const QFontMetrics metrics(table_->horizontalHeader()->font());
    for (int column = 0; column < 4; ++column) {
      const int header = metrics.horizontalAdvance(ToQString(columns_[static_cast<std::size_t>(column)])) + 24;
      table_->setColumnWidth(column, std::max(minimumWidth_[column], header));
    }
  }
  if (!isVisible()) return;
  // Follow the newest frame unless the user scrolled up to read.
  QScrollBar* bar = table_->verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  model_->update(m.Podglad_filtr.text);
  if (atEnd) table_->scrollToBottom();
}

void TraceWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tool_.link().setFrameObserver(&tool_.trace());
  refresh();
}

void TraceWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (tool_.link().frameObserver() == &tool_.trace()) tool_.link().setFrameObserver(nullptr);
}

}  // namespace tavu::ui
