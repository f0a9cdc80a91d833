#pragma once
// The language switch: the language menu Jazyk and the eight flag buttons of
// the "Info" tab. Choosing a language writes its texts from the language table
// into every control that has a row, into the message rows' column 0, and
// stores the choice.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/lang/language_table.h"
#include "core/platform/settings_store.h"
#include "core/window/window_model.h"

namespace tavu {

inline constexpr const char* kDefaultLanguage = "PolskiPL";

// The language column of a language menu item ("NiemieckiDE" 1 .. "Greek" 8),
// 0 for a name that is none of them.
std::size_t LanguageColumn(const std::string& itemName);
// The ISO 639-1 code of a language menu item ("de" .. "el"), empty for a name
// that is none of them: the code the system's own texts (Qt's) are found by.
std::string LanguageCode(const std::string& itemName);

class LanguageSwitch {
 public:
  LanguageSwitch(window::WindowModel& model, LanguageTable& texts, platform::SettingsStore& settings);

  // The click handler of the language menu items: applies the item's language
  // and stores its name in "CurLang". A name that is no language item changes
  // nothing and returns false.
  bool Check_jazyk(const std::string& itemName);
  // The click handler of the flag buttons (GNiemieckiDE .. GGreek): clicks the
  // menu item of the same language.
  bool LangClick(const std::string& flagName);
  // Called after every switch, for the texts made from rows and data (the
  // error lists, the service counters' words), which no control row holds.
  void OnSwitched(std::function<void()> redraw) { switched_.push_back(std::move(redraw)); }

 private:
  void ShowLastConnectionLabel(std::size_t column);

  window::WindowModel& model_;
  LanguageTable& texts_;
  platform::SettingsStore& settings_;
  std::vector<std::function<void()>> switched_;
};

// The name of the checked language item.
std::string CurrentLanguage(const window::WindowModel& model);

}  // namespace tavu
