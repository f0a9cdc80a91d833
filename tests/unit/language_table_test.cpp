// The language table as built into the program, and the reader of its data
// file: what it accepts and what it refuses.
#include "core/lang/language_table.h"

#include <gtest/gtest.h>

#include <regex>

namespace tavu {
namespace {

// A well-formed table: row r, column c holds "r.c".
std::string TableText(std::size_t rows, const std::string& lineEnd = "\n") {
  std::string text;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < LanguageTable::kColumns; ++c) {
      if (c > 0) text += '\t';
      text += std::to_string(r) + "." + std::to_string(c);
    }
    text += lineEnd;
  }
  return text;
}

TEST(LanguageTableTest, BuiltInTableIsWholeAndKeepsItsTexts) {
  std::string error;
  const auto parsed = LanguageTable::Parse(EmbeddedLanguageTable(), error);
  ASSERT_TRUE(parsed) << error;

  const LanguageTable table;
  // Column 0 starts with the built-in message texts.
  EXPECT_EQ(table.Text(lang_row::kVoltageError), " - Błąd napięcia");
  EXPECT_EQ(table.Text(lang_row::kNoController), "Time out - błąd w transmisji (Brak Strownika) ");
  EXPECT_EQ(table.Text(lang_row::kSeconds), "sek");
  EXPECT_EQ(table.Text(lang_row::kNewerToolPrefix), "Użyj wersji wyższej niż ");
  // Spaces at the ends of a text survive, in the last column too.
  EXPECT_EQ(table.Cell(23, lang_column::kGreek), "Μπαταρία  ");
  EXPECT_EQ(table.Cell(120, lang_column::kThai), " การเชื่อมต่อครั้งสุดท้ายของ PC: ");
  // Empty texts stay empty; a line break is a line break.
  for (std::size_t c : {lang_column::kGerman, lang_column::kEnglish, lang_column::kPolish}) {
    EXPECT_EQ(table.Cell(35, c), "") << c;
    EXPECT_EQ(table.Cell(70, c), "") << c;
  }
  EXPECT_NE(table.Cell(lang_row::kHelpText, lang_column::kGreek).find('\n'), std::string::npos);

  // The addresses are the same in every column; the mail links lead to the
  // mail addresses.
  for (std::size_t row = lang_row::kWebAddress; row <= lang_row::kSecondMailAddress; ++row)
    for (std::size_t c = 1; c < LanguageTable::kColumns; ++c) EXPECT_EQ(table.Cell(row, c), table.Text(row)) << row;
  EXPECT_EQ(table.Text(lang_row::kMailLink), "mailto:" + table.Text(lang_row::kMailAddress));
  EXPECT_EQ(table.Text(lang_row::kSecondMailLink), "mailto:" + table.Text(lang_row::kSecondMailAddress));
}

// Russian, Thai and Greek are written in their own scripts: a text there that
// holds none of its script's letters is an untranslated copy.
TEST(LanguageTableTest, EveryRussianThaiAndGreekTextIsInItsScript) {
  const LanguageTable table;
  const std::pair<std::size_t, std::regex> scripts[] = {
      {lang_column::kRussian, std::regex("\xD0[\x80-\xBF]|\xD1[\x80-\xBF]")},          // Cyrillic
      {lang_column::kThai, std::regex("\xE0\xB8[\x80-\xBF]|\xE0\xB9[\x80-\xBF]")},    // Thai
      {lang_column::kGreek, std::regex("\xCE[\x80-\xBF]|\xCF[\x80-\xBF]")},           // Greek
  };
  for (std::size_t row = 0; row < lang_row::kWebAddress; ++row)
    for (const auto& [column, letters] : scripts) {
      const std::string& text = table.Cell(row, column);
      if (!text.empty()) {
        EXPECT_TRUE(std::regex_search(text, letters)) << "row " << row << ": " << text;
      }
    }
}

TEST(LanguageTableTest, ReaderAcceptsCommentsLineEndsAndEscapes) {
  std::string error;
  std::string text = "\xEF\xBB\xBF# a comment\n\n" + TableText(LanguageTable::kRows, "\r\n");
  const std::string first = "0.0\t0.1\t0.2\t0.3\t0.4\t0.5\t0.6\t0.7\t0.8\r\n";
  text.replace(text.find(first), first.size(), " a\\nb \\\\\t\t\t\t\t\t\t\tlast \r\n");
  const auto table = LanguageTable::Parse(text, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->Text(0), " a\nb \\");
  EXPECT_EQ(table->Cell(0, 1), "");
  EXPECT_EQ(table->Cell(0, 8), "last ");
  EXPECT_EQ(table->Cell(144, 8), "144.8");
}

TEST(LanguageTableTest, ReaderRefusesAMalformedTable) {
  const std::string good = TableText(LanguageTable::kRows);
  const auto withLine0 = [&](const std::string& line) {
    return line + "\n" + good.substr(good.find('\n') + 1);
  };
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"eight texts", withLine0("a\tb\tc\td\te\tf\tg\th"), "line 1: 8 texts"},
      {"ten texts", withLine0("a\tb\tc\td\te\tf\tg\th\ti\tj"), "line 1: more than 9 texts"},
      {"a tab escape", withLine0("a\\t\tb\tc\td\te\tf\tg\th\ti"), "line 1: a backslash"},
      {"a lone backslash", withLine0("a\tb\tc\td\te\tf\tg\th\ti\\"), "line 1: a backslash"},
      {"a row short", TableText(LanguageTable::kRows - 1), "419 rows where 420 belong"},
      {"a row over", TableText(LanguageTable::kRows + 1), "line 421: more than 420 rows"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LanguageTable::Parse(c.text, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace tavu
