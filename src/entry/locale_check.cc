#include "entry/locale_check.h"

#include <clocale>

#include "platform/environment.h"

namespace kvn {

std::string EffectiveLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::optional<std::string> value = GetEnv(variable);
    if (value && !value->empty()) return *value;
  }
  return {};
}

std::optional<std::string> MissingLocaleWarning(const std::string& name) {
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  // setlocale, not newlocale: glibc's newlocale leaks what it read for a locale it
  // cannot find. The program's own locale comes back at once.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  const bool installed = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
  std::setlocale(LC_CTYPE, saved.c_str());
  if (installed) return std::nullopt;
  return "Locale " + name + " nicht installiert - Umlaute als ?";
}

}  // namespace kvn
