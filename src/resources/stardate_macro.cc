#include "resources/stardate_macro.h"

#include "common/text.h"

namespace kvn {

namespace {
constexpr std::size_t kExpandedLineWidth = 255;
}  // namespace

bool ExpandStardateMacro(std::string& line, const StardateProvider& stardate) {
  constexpr std::string_view kMacro = "$STARDATE";
  if (!ContainsNoCase(kMacro, line)) return false;
  ReplaceFirstNoCase(line, kMacro, stardate());
  line = CutToWidth(line, kExpandedLineWidth);
  return true;
}

}  // namespace kvn
