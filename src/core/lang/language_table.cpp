/*
 * Reads the tab-separated language table into 420 rows of nine texts and serves its cells. Parse
 * walks the text line by line, resolves escapes cell by cell and fails with a line-numbered error
 * on any wrong count or escape. The default constructor parses the embedded table and keeps empty
 * rows when that parse fails. Reads and writes outside the table are ignored, and UseColumn is how
 * a language change fills column 0.
 */
#include "core/lang/language_table.h"

#include <utility>

namespace tavu {
namespace {

// Returned by reference for a cell outside the table, so it lives for the whole program.
const std::string kEmpty;

// Line numbers are physical and start at 1, counting skipped comment and blank lines too.
std::string LineError(std::size_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// One text of a row, its escapes resolved.
bool Unescape(std::string_view raw, std::string& text) {
  text.clear();
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
      continue;
    }
    if (++i == raw.size()) return false;
    if (raw[i] == 'n')
      text += '\n';
    else if (raw[i] == '\\')
      text += '\\';
    else
      return false;
  }
  return true;
}

}  // namespace

LanguageTable::LanguageTable() : rows_(kRows) {
  // The built-in table is checked by the tests; should it ever fail to read,
  // every text stays empty rather than half filled.
  std::string error;
  // The error text is discarded; on failure rows_ keeps its kRows empty rows.
  if (auto table = Parse(EmbeddedLanguageTable(), error)) rows_ = std::move(table->rows_);
}

std::optional<LanguageTable> LanguageTable::Parse(std::string_view tsv, std::string& error) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (tsv.starts_with(kByteOrderMark)) tsv.remove_prefix(kByteOrderMark.size());

  LanguageTable table{Empty{}};
  std::size_t row = 0;
  std::size_t lineNumber = 0;
  while (!tsv.empty()) {
    const std::size_t end = tsv.find('\n');
    std::string_view line = tsv.substr(0, end);
    // A last line without a newline consumes the rest of the input.
    tsv.remove_prefix(end == std::string_view::npos ? tsv.size() : end + 1);
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;

    // Checked before writing, so rows_[row] stays inside the table.
    if (row == kRows) {
      error = LineError(lineNumber, "more than " + std::to_string(kRows) + " rows");
      return std::nullopt;
    }
    std::size_t column = 0;
    while (true) {
      const std::size_t tab = line.find('\t');
      // Checked before the write, so a tenth text fails instead of indexing past the end of the
      // row.
      if (column == kColumns) {
        error = LineError(lineNumber, "more than " + std::to_string(kColumns) + " texts");
        return std::nullopt;
      }
      if (!Unescape(line.substr(0, tab), table.rows_[row][column])) {
        error = LineError(lineNumber, "a backslash that is neither \\n nor \\\\");
        return std::nullopt;
      }
      ++column;
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (column != kColumns) {
      error = LineError(lineNumber, std::to_string(column) + " texts where " + std::to_string(kColumns) + " belong");
      return std::nullopt;
    }
    ++row;
  }
  if (row != kRows) {
    error = std::to_string(row) + " rows where " + std::to_string(kRows) + " belong";
    return std::nullopt;
  }
  return table;
}

const std::string& LanguageTable::Cell(std::size_t row, std::size_t column) const {
  if (row >= rows_.size() || column >= kColumns) return kEmpty;
  return rows_[row][column];
}

void LanguageTable::SetCell(std::size_t row, std::size_t column, std::string text) {
  if (row >= rows_.size() || column >= kColumns) return;
  rows_[row][column] = std::move(text);
}

void LanguageTable::UseColumn(std::size_t row, std::size_t column) {
  // Copying column 0 onto itself is skipped.
  if (row >= rows_.size() || column >= kColumns || column == kCurrent) return;
  rows_[row][kCurrent] = rows_[row][column];
}

// Example: "%1 of %2" with {"3","5"} gives "3 of 5". "%3" with only two values, "%0" and a lone
// "%" stay as written, and "%12" reads as value 1 followed by the digit "2".
std::string FillPlaceholders(std::string text, const std::vector<std::string>& values) {
  // One pass from the left: a value put in is never read for marks again.
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool mark = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    // A position that is not a mark gets values.size(), which sends it to the copy branch.
    const std::size_t n = mark ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
    if (n < values.size()) {
      filled += values[n];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace tavu
