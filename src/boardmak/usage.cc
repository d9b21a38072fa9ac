/*
 * Builds boardmak's German help text and its version text as strings, leaving the printing to the
 * caller.
 */
#include "boardmak/boardmak_run.h"
#include "common/version.h"
#include "platform/program_dir.h"

namespace kvn {

std::string BoardmakUsageText(const std::string& program_dir) {
  // Wrapping the label in std::string makes each "+" here a string concatenation, and the adjacent
  // literals after it are already one literal. The program directory's lines come last because
  // they depend on the argument.
  return "boardmak (Kelvane " + std::string(kVersionLabel) +
         ") - Brettliste des Pointprogramms als Makrodatei\n"
         "\n"
         "Aufruf:\n"
         "  boardmak              liest BRETTER.DB1 aus dem Verzeichnis in XP und schreibt\n"
         "                        KELVAN.MAK ins Programmverzeichnis, eine Zeile je Brett\n"
         "                        mit S=0;T=0;O=0; Kommentare (Zeilen, die nicht mit A=\n"
         "                        beginnen) bleiben stehen; eine vorige KELVAN.MAK mit\n"
         "                        eigenen Werten bleibt als KELVAN.BAK erhalten\n"
         "  boardmak --merge      ebenso, aber ein Brett mit einer Zeile in der alten\n"
         "                        KELVAN.MAK behält sie unverändert; entfallene Bretter\n"
         "                        werden genannt\n"
         "  boardmak --diff       nennt nur neue (+) und entfallene (-) Bretter, schreibt\n"
         "                        nichts\n"
         "  boardmak --help | -h, --version | -V\n"
         "\n" +
         ProgramDirUsageLines(program_dir);
}

// The help text opens with the same name and label, so a change of wording here has to be repeated
// there.
std::string BoardmakVersionText() {
  return "boardmak (Kelvane " + std::string(kVersionLabel) + ")";
}

}  // namespace kvn
