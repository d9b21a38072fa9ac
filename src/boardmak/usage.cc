#include "boardmak/boardmak_run.h"
#include "common/version.h"
#include "platform/program_dir.h"

namespace kvn {

std::string BoardmakUsageText(const std::string& program_dir) {
  return "boardmak (Kelvane " + std::string(kVersionLabel) +
         ") - Brettliste des Pointprogramms als Makrodatei\n"
         "\n"
         "Aufruf:\n"
         "  boardmak              liest BRETTER.DB1 aus dem Verzeichnis in XP und schreibt\n"
         "                        KELVAN.MAK ins Programmverzeichnis, eine Zeile je Brett;\n"
         "                        die vorige KELVAN.MAK bleibt als KELVAN.BAK erhalten\n"
         "  boardmak --help | --version\n"
         "\n" +
         ProgramDirUsageLines(program_dir);
}

std::string BoardmakVersionText() {
  return "boardmak (Kelvane " + std::string(kVersionLabel) + ")";
}

}  // namespace kvn
