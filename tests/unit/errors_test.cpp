// The current errors of a live frame, the recorded ones of the register, the
// blinking strip and the reset.
#include "core/controller/errors.h"

#include <gtest/gtest.h>

#include "link_up.h"
#include "virtual_platform.h"
#include "wire_helpers.h"

namespace tavu {
namespace {

using Lines = std::vector<std::string>;

class ErrorsTest : public ::testing::Test {
 protected:
  // Each test starts with the link already up, so the reset has a controller to tell; the confirm
  // test drops it with ResetLink to reach the no-link path.
  ErrorsTest() { testing::BringUp(link, port, vp.scheduler); }
  // Only bytes 34, 35 and 48 of a 60-byte reply are set, the bytes ListCurrentErrors reads the
  // error bits from; the rest stay as testing::Reply leaves them.
  Bytes Frame(std::uint8_t b34, std::uint8_t b35, std::uint8_t b48) const {
    Bytes frame = testing::Reply(0x55, 60);
    frame[34] = b34;
    frame[35] = b35;
    frame[48] = b48;
    return frame;
  }

  testing::RecordingPort port;
  testing::VirtualPlatform vp{port};
  window::WindowModel model;
  LanguageTable texts;
  LinkEngine link{vp.view, model, texts, {}};
  Errors errors{model, link, texts};
};

TEST_F(ErrorsTest, CurrentErrorsFromTheLiveFrame) {
  struct Case {
    std::uint8_t b34, b35, b48;
    Lines lines;
  };
  // Bits are active-low: 0xFF means no error. 0xFB clears bit 2 of byte 34, the voltage error.
  // Byte 35 holds one bit per injector, so 0xFA (bits 0 and 2 clear) lists injectors 1 and 3. In
  // byte 48, a clear bit 0 gives bad settings and a clear bit 1 gives the supply error.
  const Case cases[] = {
      {0xFF, 0xFF, 0xFF, {}},
      {0xDF, 0xFF, 0x03, {"1 - Napięcie stacyjki za niskie"}},
      {0xFB, 0xFA, 0x02, {"1 - Błąd napięcia", "2 - Błąd wtryskiwacza :  1 3", "3 - Złe ustawienia"}},
      {0x03, 0xFF, 0xFF,  // bits 0 and 1 of byte 34 are not read
       {"1 - Błąd napięcia", "2 - Cisnienie gazu za wysokie", "3 - Cisnienie gazu za niskie",
        "4 - Napięcie stacyjki za niskie", "5 - Brak wtrysku benzyny", "6 - Błędna praca układu benzynowego"}},
      {0xFF, 0x7F, 0xFD, {"1 - Błąd wtryskiwacza :  8", "2 - Błąd zasilania"}},
      {0xFF, 0x00, 0xFC, {"1 - Błąd wtryskiwacza :  1 2 3 4 5 6 7 8", "2 - Złe ustawienia", "3 - Błąd zasilania"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.b34) << ' ' << int(c.b35) << ' ' << int(c.b48));
    // Seeding a stale line proves that each call replaces the list instead of appending to it.
    model.Actual_errors_Memo.lines = {"stale"};
    errors.ListCurrentErrors(Frame(c.b34, c.b35, c.b48));
    EXPECT_EQ(model.Actual_errors_Memo.lines, c.lines);
    // The strip shows only while at least one error is listed.
    EXPECT_EQ(model.Error_Led.visible, !c.lines.empty());
  }
}

TEST_F(ErrorsTest, EveryLineOfTheTextEndsWithCrLf) {
  errors.ListCurrentErrors(Frame(0xFB, 0xFA, 0x02));
  // The last line carries CRLF too, not just the separators between lines.
  EXPECT_EQ(model.Actual_errors_Memo.Text(),
            "1 - Błąd napięcia\r\n2 - Błąd wtryskiwacza :  1 3\r\n3 - Złe ustawienia\r\n");
}

TEST_F(ErrorsTest, TheStripBlinksOnEveryFrame) {
  // The strip starts red and toggles to the lighter shade on each frame.
  const Rgb red = colors::kRed, light{255, 60, 60};
  ASSERT_EQ(model.Error_Led.color, red);
  errors.ListCurrentErrors(Frame(0xFB, 0xFF, 0xFF));
  EXPECT_EQ(model.Error_Led.color, light);
  errors.ListCurrentErrors(Frame(0xFB, 0xFF, 0xFF));
  EXPECT_EQ(model.Error_Led.color, red);
  errors.ListCurrentErrors(Frame(0xFF, 0xFF, 0xFF));  // hidden, blinking all the same
  EXPECT_EQ(model.Error_Led.color, light);
  EXPECT_FALSE(model.Error_Led.visible);
}

TEST_F(ErrorsTest, RecordedErrorsFromTheRegister) {
  // Builds a 40-byte register from the given head bytes, padded with `fill`, then appends the one
  // byte that follows the register.
  const auto reg = [](std::initializer_list<std::uint8_t> head, std::uint8_t fill, std::uint8_t after = 0xFF) {
    Bytes r(head);
    r.resize(40, fill);
    r.push_back(after);
    return r;
  };
  Bytes oneErasedThenZeros(40, 0x00);
  oneErasedThenZeros[0] = 0xFF;
  oneErasedThenZeros.push_back(0x7F);  // the byte after the register: the last entry's mask
  const std::string allCylinders = " - Błąd wtryskiwacza :  1 2 3 4 5 6 7 8";
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(const Lines&)> check;
  };
  // 0xFF is an erased entry and gives no line. Codes 1 to 8 each name an error, while 9 and 200
  // give none. Code 0x00 is an injector entry that takes the next byte as its active-low cylinder
  // mask, so 0xFE names cylinder 1.
  const Case cases[] = {
      {"a voltage error and an injector entry", reg({0x02, 0x00, 0xFE}, 0xFF),
       [](const Lines& l) { EXPECT_EQ(l, (Lines{"1 - Błąd napięcia", "2 - Błąd wtryskiwacza :  1"})); }},
      {"erased", reg({}, 0xFF), [](const Lines& l) { EXPECT_TRUE(l.empty()); }},
      {"every code once", reg({1, 2, 3, 4, 5, 6, 7, 8, 9, 200}, 0xFF),
       [](const Lines& l) {
         EXPECT_EQ(l, (Lines{"1 - Za długi czas wtrysku gazu", "2 - Błąd napięcia", "3 - Cisnienie gazu za wysokie",
                             "4 - Cisnienie gazu za niskie", "5 - Napięcie stacyjki za niskie",
                             "6 - Brak wtrysku benzyny", "7 - Błędna praca układu benzynowego", "8 - Błąd zasilania"}));
       }},
      {"forty zeros: twenty injector lines", reg({}, 0x00),
       [&](const Lines& l) {
         // Each 0x00 uses the zero after it as its mask, so the forty bytes form twenty
         // all-cylinder entries.
         ASSERT_EQ(l.size(), 20u);
         EXPECT_EQ(l.front(), "1" + allCylinders);
         EXPECT_EQ(l.back(), "20" + allCylinders);
       }},
      {"the last entry takes its mask from the byte after", oneErasedThenZeros,
       [&](const Lines& l) {
         // Byte 0 is erased, so the entries start at byte 1 and pair bytes (1,2) through (37,38),
         // nineteen in all. The twentieth starts at byte 39 and takes 0x7F from the byte after,
         // leaving only cylinder 8. Numbering skips the erased byte.
         ASSERT_EQ(l.size(), 20u);
         EXPECT_EQ(l[18], "19" + allCylinders);
         EXPECT_EQ(l[19], "20 - Błąd wtryskiwacza :  8");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model.Register_errors_memo.lines = {"stale"};
    errors.ListRegisteredErrors(c.bytes);
    c.check(model.Register_errors_memo.lines);
  }
}

TEST_F(ErrorsTest, ListsFollowTheCurrentLanguage) {
  // Row 0 is the voltage error's text, and the line number is prepended to it as it stands. The
  // Russian cell lacks " - ", so it reads "1Ошибка питания".
  texts.SetCell(0, 2, " - Voltage error");
  texts.SetCell(0, 4, "Ошибка питания");
  texts.UseColumn(0, 2);
  errors.ListCurrentErrors(Frame(0xFB, 0xFF, 0xFF));
  EXPECT_EQ(model.Actual_errors_Memo.lines, Lines{"1 - Voltage error"});
  texts.UseColumn(0, 4);
  errors.ListCurrentErrors(Frame(0xFB, 0xFF, 0xFF));
  EXPECT_EQ(model.Actual_errors_Memo.lines, Lines{"1Ошибка питания"});
}

TEST_F(ErrorsTest, ResetClearsBothListsAndTellsTheController) {
  model.Actual_errors_Memo.lines = {"1 - Błąd napięcia"};
  model.Register_errors_memo.lines = {"1 - Błąd zasilania"};
  errors.Button2Click();
  // The reset is queued alone, with four attempts allowed, and both lists are emptied immediately.
  EXPECT_EQ(link.Queue().current, (Bytes{0xAA, 0x10, 0x00, 0xBA}));
  EXPECT_TRUE(link.Queue().next.empty());
  EXPECT_EQ(link.CommandAttempts, 4);
  EXPECT_TRUE(model.Actual_errors_Memo.lines.empty());
  EXPECT_TRUE(model.Register_errors_memo.lines.empty());
}

TEST_F(ErrorsTest, ResetAsksFirstAndANoKeepsEverything) {
  model.Register_errors_memo.lines = {"1 - Błąd zasilania"};
  int asked = 0;
  // A hook that answers no leaves the queue empty and keeps the recorded list.
  errors.setConfirmReset([&] {
    ++asked;
    return false;
  });
  errors.Button2Click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(link.Queue().current.empty());
  EXPECT_EQ(model.Register_errors_memo.lines, std::vector<std::string>{"1 - Błąd zasilania"});
  // With no link there is nothing to ask.
  link.ResetLink();
  // With the link down the hook is not asked at all.
  errors.Button2Click();
  EXPECT_EQ(asked, 1);
}

TEST_F(ErrorsTest, ClickingTheStripOpensTheErrorTab) {
  // The error tab is TabSheet5.
  errors.Error_LedClick();
  EXPECT_EQ(model.tab_control.active, "TabSheet5");
}

}  // namespace
}  // namespace tavu
