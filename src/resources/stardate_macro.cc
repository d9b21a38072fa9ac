#include "resources/stardate_macro.h"

#include "common/text.h"

namespace kvn {

bool ExpandStardateMacro(std::string& line, const StardateProvider& stardate) {
  constexpr std::string_view kMacro = "$STARDATE";
  if (!ContainsNoCase(kMacro, line)) return false;
  return ReplaceFirstNoCase(line, kMacro, stardate());
}

}  // namespace kvn
