#include "ui/viewer/xlsx_export.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core/lang/language_table.h"

namespace tavu::ui {
namespace {

// Excel counts days from 30 December 1899; 1 January 1970 is day 25569.
constexpr double kUnixEpochDay = 25569.0;
constexpr double kMsPerDay = 86400000.0;
// A sheet holds 1 048 576 rows: a longer recording goes on over more sheets.
constexpr std::size_t kRowsPerSheet = 1048575;

// The functions of libxlsxwriter the export calls, each named once: their types
// come from its header, their addresses from the library loaded at the export.
#define TAVU_XLSXWRITER_FUNCTIONS(X)                                                              \
  X(workbook_new_opt) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close)         \
  X(format_set_num_format) X(format_set_bold) X(worksheet_set_column) X(worksheet_write_string)  \
  X(worksheet_write_number) X(worksheet_freeze_panes) X(lxw_strerror)

struct XlsxWriter {
#define TAVU_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
  TAVU_XLSXWRITER_FUNCTIONS(TAVU_FUNCTION_POINTER)
#undef TAVU_FUNCTION_POINTER
};

// Loads `library` unless it is loaded already and finds every function in it;
// nothing, with the reason in `error`, when it cannot be loaded or lacks one.
std::optional<XlsxWriter> Resolve(QLibrary& library, std::string& error) {
  if (!library.load()) {
    error = library.errorString().toStdString();
    return std::nullopt;
  }
  XlsxWriter functions;
  std::string missing;
#define TAVU_RESOLVE(name)                                                        \
  functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name)); \
  if (functions.name == nullptr && missing.empty()) missing = #name;
  TAVU_XLSXWRITER_FUNCTIONS(TAVU_RESOLVE)
#undef TAVU_RESOLVE
  if (!missing.empty()) {
    error = "Cannot resolve symbol \"" + missing + "\" in " + library.fileName().toStdString();
    return std::nullopt;
  }
  return functions;
}

}  // namespace

bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error) {
  // Loaded at the first export and kept for the program's life, never unloaded.
#ifdef Q_OS_WIN
  // The name libxlsxwriter's own CMake build gives its DLL with MinGW.
  static auto* const library = new QLibrary(QStringLiteral("libxlsxwriter"));
#else
  // libxlsxwriter.so.4: the major version of the header built against.
  static auto* const library = new QLibrary(QStringLiteral("xlsxwriter"), QStringLiteral(LXW_SOVERSION));
#endif
  return ExportSpreadsheet(viewer, selectionOnly, path, error, *library);
}

bool ExportSpreadsheet(const viewer::LogViewer& viewer, bool selectionOnly, const std::string& path,
                       std::string& error, QLibrary& library) {
  const auto lxw = Resolve(library, error);
  if (!lxw) return false;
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
  lxw_workbook* book = lxw->workbook_new_opt(temporary.c_str(), &options);
  if (book == nullptr) {
    std::filesystem::remove(temporary);
    error = "libxlsxwriter";
    return false;
  }
  lxw_format* timeFormat = lxw->workbook_add_format(book);
  lxw->format_set_num_format(timeFormat, "yyyy-mm-dd hh:mm:ss.000");
  lxw_format* bold = lxw->workbook_add_format(book);
  lxw->format_set_bold(bold);

  std::vector<std::string> header{view.TimeName(), "t [s]"};
  for (std::size_t c = 0; c < data.channels.size(); ++c) header.push_back(view.LabelWithUnit(c));

  lxw_worksheet* sheet = nullptr;
  lxw_row_t row = 0;
  const double start = first < end ? static_cast<double>(data.times[first]) : 0.0;
  for (std::size_t r = first; r < end || sheet == nullptr; ++r) {
    if (sheet == nullptr || row > kRowsPerSheet) {
      sheet = lxw->workbook_add_worksheet(book, nullptr);
      lxw->worksheet_set_column(sheet, 0, 0, 23, nullptr);
      lxw->worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(header.size()), 14, nullptr);
      for (std::size_t col = 0; col < header.size(); ++col)
        lxw->worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(col), header[col].c_str(), bold);
      lxw->worksheet_freeze_panes(sheet, 1, 1);
      row = 1;
    }
    if (r >= end) break;
    const double t = static_cast<double>(data.times[r]);
    lxw->worksheet_write_number(sheet, row, 0, t / kMsPerDay + kUnixEpochDay, timeFormat);
    lxw->worksheet_write_number(sheet, row, 1, (t - start) / 1000.0, nullptr);
    for (std::size_t c = 0; c < data.channels.size(); ++c) {
      const double v = viewer.ExportValue(c, r);
      if (std::isnan(v)) continue;  // no value: an empty cell
      const auto col = static_cast<lxw_col_t>(c + 2);
      if (data.channels[c].fuel) lxw->worksheet_write_string(sheet, row, col, v > 0.5 ? "LPG" : "PB", nullptr);
      else lxw->worksheet_write_number(sheet, row, col, v, nullptr);
    }
    ++row;
  }
  const lxw_error closed = lxw->workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(temporary);
    error = lxw->lxw_strerror(closed);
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
