/*
 * Checks the value of XP and tells the user about an unusable one.
 */
#include "cli/host_dir.h"

#include "platform/console.h"
#include "platform/files.h"

namespace kvn {

std::optional<std::string> XpProblem(std::string_view xp) {
  // Tested first, so that an empty value gets its own text.
  if (xp.empty()) return "XP ist nicht gesetzt";
  if (!DirExists(std::string(xp))) return "XP = " + std::string(xp) + ": kein Verzeichnis";
  return std::nullopt;
}

void TellXpProblem(std::string_view problem, Console& console) {
  console.WriteErrorTextLine(problem);
  console.WriteErrorLine("Umgebungsvariable XP nicht gesetzt - Enter zum Beenden");
  console.WaitForEnter();
}

}  // namespace kvn
