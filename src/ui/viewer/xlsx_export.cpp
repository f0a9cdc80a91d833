#include "ui/viewer/xlsx_export.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>

#include "core/lang/language_table.h"

namespace tavu::ui {
namespace {

// Excel counts days from 30 December 1899; 1 January 1970 is day 25569.
constexpr double kUnixEpochDay = 25569.0;
constexpr double kMsPerDay = 86400000.0;
// A sheet holds 1 048 576 rows: a longer recording goes on over more sheets.
constexpr std::size_t kRowsPerSheet = 1048575;

}  // namespace

bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error) {
  const auto& data = viewer.data();
  const auto& view = viewer.view();
  const auto [first, end] = viewer.ExportRows(selectionOnly);

  // A unique name beside the target, so no other file is touched.
  const QFileInfo target(QString::fromStdString(path));
  QTemporaryFile reserve(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
  reserve.setAutoRemove(false);
  if (!reserve.open()) {
    error = reserve.errorString().toStdString();
    return false;
  }
  const std::string temporary = reserve.fileName().toStdString();
  reserve.close();

  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go to the disk as they are written
  lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
  if (book == nullptr) {
    std::filesystem::remove(temporary);
    error = "libxlsxwriter";
    return false;
  }
  lxw_format* timeFormat = workbook_add_format(book);
  format_set_num_format(timeFormat, "yyyy-mm-dd hh:mm:ss.000");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);

  std::vector<std::string> header{view.TimeName(), "t [s]"};
  for (std::size_t c = 0; c < data.channels.size(); ++c) header.push_back(view.LabelWithUnit(c));

  lxw_worksheet* sheet = nullptr;
  lxw_row_t row = 0;
  const double start = first < end ? static_cast<double>(data.times[first]) : 0.0;
  for (std::size_t r = first; r < end || sheet == nullptr; ++r) {
    if (sheet == nullptr || row > kRowsPerSheet) {
      sheet = workbook_add_worksheet(book, nullptr);
      worksheet_set_column(sheet, 0, 0, 23, nullptr);
      worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(header.size()), 14, nullptr);
      for (std::size_t col = 0; col < header.size(); ++col)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(col), header[col].c_str(), bold);
      worksheet_freeze_panes(sheet, 1, 1);
      row = 1;
    }
    if (r >= end) break;
    const double t = static_cast<double>(data.times[r]);
    worksheet_write_number(sheet, row, 0, t / kMsPerDay + kUnixEpochDay, timeFormat);
    worksheet_write_number(sheet, row, 1, (t - start) / 1000.0, nullptr);
    for (std::size_t c = 0; c < data.channels.size(); ++c) {
      const double v = viewer.ExportValue(c, r);
      if (std::isnan(v)) continue;  // no value: an empty cell
      const auto col = static_cast<lxw_col_t>(c + 2);
      if (data.channels[c].fuel) worksheet_write_string(sheet, row, col, v > 0.5 ? "LPG" : "PB", nullptr);
      else worksheet_write_number(sheet, row, col, v, nullptr);
    }
    ++row;
  }
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(temporary);
    error = lxw_strerror(closed);
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary);
    error = renamed.message();
    return false;
  }
  return true;
}

}  // namespace tavu::ui
