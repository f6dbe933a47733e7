#pragma once
// The key names a scenario's `key` command takes. The parser checks names against this list so
// that a misspelt key is a parse error; the game driver maps each one to an engine key.

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

inline constexpr std::array<std::string_view, 15> kKeyNames = {
    "escape", "space", "return",    "enter", "left", "right", "up", "down",
    "f11",    "tab",   "backspace", "a",     "d",    "p",     "m",
};

inline bool IsKeyName(std::string_view name) {
  return std::find(kKeyNames.begin(), kKeyNames.end(), name) != kKeyNames.end();
}

// What the `window` command can make the window or the system do.
inline constexpr std::array<std::string_view, 7> kWindowEventNames = {
    "focus-lost", "focus-gained", "minimise", "restore", "background", "foreground", "close",
};

inline bool IsWindowEventName(std::string_view name) {
  return std::find(kWindowEventNames.begin(), kWindowEventNames.end(), name) !=
         kWindowEventNames.end();
}

}  // namespace app
