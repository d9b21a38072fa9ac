/*
 * Tells an empty value from one that DirExists rejects, each with its own message.
 */
#include "platform/host_dir.h"

#include "platform/files.h"

namespace kvn {

std::optional<std::string> XpProblem(std::string_view xp) {
  if (xp.empty()) return "XP ist nicht gesetzt";
  if (!DirExists(std::string(xp))) return "XP = " + std::string(xp) + ": kein Verzeichnis";
  return std::nullopt;
}

}  // namespace kvn
