// $XP, the host's directory, as both programs test it before they use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvn {

// Nothing when `xp` names a directory; otherwise the German line that says what is
// wrong: "XP ist nicht gesetzt" (unset or empty) or "XP = /gibtsnicht: kein
// Verzeichnis" (UTF-8: the value as the environment holds it).
std::optional<std::string> XpProblem(std::string_view xp);

// The classic line of both programs for an unusable $XP (CP437), written after the
// line of XpProblem, before the wait for Enter.
inline constexpr std::string_view kXpMessage =
    "Umgebungsvariable XP nicht gesetzt - Enter zum Beenden";

}  // namespace kvn
