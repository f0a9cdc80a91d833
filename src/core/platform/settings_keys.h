#pragma once
// Groups and keys of the settings store that more than one part reads or
// writes: the port's group (the port session) and the language (the language
// switch and the port session, which stores it at the close).

namespace tavu::settings_keys {
inline constexpr const char* kPortGroup = "ComPort1";
inline constexpr const char* kLangGroup = "Lang";
inline constexpr const char* kCurLang = "CurLang";
}  // namespace tavu::settings_keys
