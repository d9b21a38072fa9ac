/*
 * Searches for the macro case-blind, and tests the line before expanding it because the provider
 * would otherwise run as an argument even for lines without the macro.
 */
#include "resources/stardate_macro.h"

#include "common/text.h"

namespace kvn {

namespace {
constexpr std::string_view kMacro = "$STARDATE";
}  // namespace

bool HasStardateMacro(std::string_view line) {
  return ContainsNoCase(kMacro, line);
}

bool ExpandStardateMacro(std::string& line, const StardateProvider& stardate) {
  if (!HasStardateMacro(line)) return false;
  return ReplaceFirstNoCase(line, kMacro, stardate());
}

}  // namespace kvn
