// The locale the screen will run in: when the user's locale is not installed, the
// terminal falls back to ASCII and every umlaut shows as "?", which the user should hear
// of once, before the screen opens.
#pragma once

#include <optional>
#include <string>

namespace kvn {

// The locale in effect: LC_ALL, else LC_CTYPE, else LANG (the first that is set and
// not empty); empty when none is.
std::string EffectiveLocaleName();

// "Locale NAME nicht installiert - Umlaute als ?" when `name` is neither empty, "C" nor
// "POSIX" and the system has no such locale; nothing otherwise.
std::optional<std::string> MissingLocaleWarning(const std::string& name);

}  // namespace kvn
