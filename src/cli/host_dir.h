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

class Console;

// What both programs do with an unusable $XP: the line of XpProblem, then the classic
// "Umgebungsvariable XP nicht gesetzt - Enter zum Beenden", then the wait for Enter.
void TellXpProblem(std::string_view problem, Console& console);

}  // namespace kvn
