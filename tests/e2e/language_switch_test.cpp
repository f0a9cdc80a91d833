// After a language switch the texts the tool makes from the controller's data
// (the two error lists, the service counters' words) read as a fresh start in
// that language shows them (the service report reads them from the window).
#include <gtest/gtest.h>

#include "core/platform/settings_keys.h"
#include "sim_session.h"

namespace tavu {
namespace {

// Every code of the register once, and an injector entry with its mask.
const Bytes kRegister = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF};

class LanguageSwitchTest : public testing::SimSession {
 protected:
  void Start(const char* language) {
    vp.settings.write(settings_keys::kLangGroup, settings_keys::kCurLang, language);
    Connect("5.9.11", sim::EngineFault::CurrentErrors);
    tool->errors().ListRegisteredErrors(kRegister);
  }
  std::vector<std::string> Shown() const {
    const auto& m = tool->model();
    std::vector<std::string> texts = m.Actual_errors_Memo.lines;
    texts.insert(texts.end(), m.Register_errors_memo.lines.begin(), m.Register_errors_memo.lines.end());
    for (const auto* edit : {&m.Czas_benzyny_Edit, &m.km_benzyna_Edit, &m.Czas_gazu_Edit, &m.km_gaz_Edit,
                             &m.Do_Przeglad_Edit, &m.km_Do_Przeglad_Edit})
      texts.push_back(edit->text);
    return texts;
  }
};

TEST_F(LanguageSwitchTest, TextsMadeFromTheControllersDataFollowASwitch) {
  for (const char* language : {"Greek", "Thai", "AngielskiGB"}) {
    SCOPED_TRACE(language);
    Start(language);
    const std::vector<std::string> fresh = Shown();
    Start("PolskiPL");
    const std::vector<std::string> polish = Shown();
    ASSERT_TRUE(tool->languages().Check_jazyk(language));
    EXPECT_EQ(Shown(), fresh);
    EXPECT_NE(Shown(), polish);
  }
}

}  // namespace
}  // namespace tavu
