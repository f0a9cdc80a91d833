// Every kind of port failure and every reason a link drops, told in the
// language the window speaks: the Polish and the English words, the port named,
// and no language left speaking English.
#include <gtest/gtest.h>

#include "core/link/failure_text.h"
#include "core/tool.h"
#include "virtual_platform.h"

namespace tavu {
namespace {

using platform::PortFailure;

// The language menu's items by language column, 1 .. 8.
constexpr const char* kItems[] = {"", "NiemieckiDE", "AngielskiGB", "PolskiPL", "Russian",
                                  "Ceski", "Turkish",  "Thai",        "Greek"};

struct Case {
  const char* name;
  std::function<std::string(const LanguageTable&)> text;
  const char* polish;   // words the Polish message holds
  const char* english;  // words the English message holds
  bool namesPort;
};

class FailureTextTest : public ::testing::Test {
 protected:
  // The tool's texts once the window's language menu chose `column`.
  const LanguageTable& In(std::size_t column) {
    tool.languages().Check_jazyk(kItems[column]);
    return tool.texts();
  }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  Tool tool{vp.with(port)};
};

const auto OnPort = [](PortFailure failure) {
  return [failure](const LanguageTable& texts) { return PortFailureText(texts, failure, "ttyUSB7"); };
};
const auto Dropped = [](LinkDrop drop) {
  drop.port = "ttyUSB7";
  return [drop](const LanguageTable& texts) { return DropText(texts, drop); };
};

TEST_F(FailureTextTest, EveryFailureSpeaksTheWindowsLanguage) {
  const Case cases[] = {
      {"missing", OnPort(PortFailure::Missing), "nie istnieje", "does not exist", true},
      {"busy", OnPort(PortFailure::Busy), "zajęty", "busy", true},
      {"permission", OnPort(PortFailure::PermissionDenied), "Brak dostępu", "denied", true},
      {"rate", OnPort(PortFailure::RateRefused), "prędkości 7200 bodów", "rate of 7200 baud", true},
      {"gone", OnPort(PortFailure::Gone), "odłączone", "unplugged", true},
      {"other", OnPort(PortFailure::Other), "Nie można otworzyć", "cannot be opened", true},
      {"no controller", Dropped({.reason = DropReason::NoController}), "Brak Sterownika", "No LPG Controller",
       false},
      {"attempts out", Dropped({.reason = DropReason::AttemptsOut}), "Przekroczony czas", "Time out", false},
      {"unknown firmware", Dropped({.reason = DropReason::UnknownFirmware, .firmware = "9.1.2"}),
       "oprogramowanie 9.1.2", "firmware 9.1.2", false},
      {"device gone under the link",
       Dropped({.reason = DropReason::PortFailed, .portFailure = PortFailure::Gone}), "odłączone", "unplugged", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string english = c.text(In(lang_column::kEnglish));
    const std::string polish = c.text(In(lang_column::kPolish));
    EXPECT_NE(polish.find(c.polish), std::string::npos) << polish;
    EXPECT_NE(english.find(c.english), std::string::npos) << english;
    for (std::size_t column = 1; column < LanguageTable::kColumns; ++column) {
      SCOPED_TRACE(kItems[column]);
      const std::string text = c.text(In(column));
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find('%'), std::string::npos) << text;  // every mark filled
      if (c.namesPort) EXPECT_NE(text.find("ttyUSB7"), std::string::npos) << text;
      if (column != lang_column::kEnglish) EXPECT_NE(text, english);
    }
  }
}

TEST_F(FailureTextTest, ADropTheFitterWasToldOfSaysNothingMore) {
  EXPECT_EQ(DropText(In(lang_column::kPolish), {.reason = DropReason::UnknownFirmware, .told = true}), "");
}

// The link tells a port that will not open in the language chosen, naming it.
TEST_F(FailureTextTest, ThePortThatWillNotOpenIsToldInTheLanguageChosen) {
  port.refused = {"ttyUSB7"};
  port.refusal = PortFailure::Busy;
  const std::string polish = FillPlaceholders(In(lang_column::kPolish).Text(lang_row::kPortBusy), {"ttyUSB7"});
  tool.link().setPortName("ttyUSB7");
  tool.link().polaczClick(true);
  EXPECT_EQ(vp.dialogs.messages, std::vector<std::string>{polish});
  EXPECT_EQ(vp.dialogs.severities, std::vector<platform::Severity>{platform::Severity::Warning});
}

}  // namespace
}  // namespace tavu
