/*
 * Builds the fixed German texts for the help, the version and a start by hand. The functions only
 * return strings and print nothing, so the caller chooses the stream and adds a final line end
 * where the text has none. The version label comes from one constant, which keeps help and version
 * in step.
 */
#include "common/version.h"
#include "entry/run_modes.h"
#include "platform/program_dir.h"

namespace kvn {

// UTF-8: written straight to the terminal, paths included.
std::string UsageText(const std::string& program_dir) {
  // The label is made a std::string because a literal on the left needs one for + to join them.
  // The literals that follow are merged by the compiler into a single one, so each needs its own
  // "\n", and a comma or + slipped in between changes the expression. Descriptions start after 36
  // columns; keep that when adding an option. The charset names also stand in the KELVAN.INI
  // check's message for an unknown charset, so both lists have to change together. Quotes and
  // arrows such as „ and → do not exist in CP437, so this text cannot take the CP437 way to the
  // console that the tearline module uses.
  return "Kelvane " + std::string(kVersionLabel) +
         " - Signaturen, Taglines und Origins für Nachrichten des Pointprogramms\n"
         "\n"
         "Aufruf:\n"
         "  kelvan NACHRICHT                  Auswahldialog für die Nachricht (XP muss auf\n"
         "                                    das Verzeichnis des Pointprogramms zeigen)\n"
         "  kelvan PUFFER /TL [/LOG] [/CHECK] Tearlinemodul: Mails im Pollpuffer stempeln\n"
         "                                    /LOG   Änderungen in KELVAN.LOG festhalten\n"
         "                                    /CHECK Ergebnis nur in ~KELVAN.TMP ablegen\n"
         "  kelvan --init [VERZEICHNIS]       Programmverzeichnis mit KELVAN.INI und\n"
         "                                    Beispieldateien anlegen (nichts überschrieben)\n"
         "  kelvan --check-setup              Einrichtung prüfen: Verzeichnisse, Dateien,\n"
         "                                    Einstellungen (schreibt nichts)\n"
         "  kelvan --import-taglines DATEI... [--max-length N] [--charset NAME] [--dry-run]\n"
         "  kelvan --import-origins DATEI...  [--max-length N] [--charset NAME] [--dry-run]\n"
         "                                    Fortune-Dateien und Listen (eine Zeile je\n"
         "                                    Eintrag) an KELVAN.TAG/KELVAN.ORG anhängen;\n"
         "                                    ein Verzeichnis liefert seine Dateien;\n"
         "                                    --charset liest sie als CP437, UTF-8,\n"
         "                                    Latin-1, Latin-9 oder Windows-1252;\n"
         "                                    --dry-run berichtet nur, schreibt nichts\n"
         "  kelvan --signature [--net|--echo] [--board=NAME]\n"
         "                                    Signatur und Tagline auf die Standardausgabe\n"
         "                                    (Signaturbefehl für mutt, aerc, tin, ...)\n"
         "  kelvan --draft DATEI [--net|--echo] [--board=NAME]\n"
         "                                    Auswahldialog für den Entwurf eines Mail- oder\n"
         "                                    Newsprogramms: \"-- \", Signatur, Tagline\n"
         "                                    --board= sucht in KELVAN.GRP, dann KELVAN.MAK\n"
         "  kelvan --help | -h, --version | -V\n"
         "\n"
         "Die eigenen Dateien dürfen CP437 oder UTF-8 sein (erkannt je Datei), oder was\n"
         "Charset = CP437 | UTF-8 | Latin-1 | Latin-9 | Windows-1252 in KELVAN.INI\n"
         "vorgibt. Zeichen, die CP437 fehlen, werden\n"
         "ersetzt: „“ → \", ‚‘ → ', – — → -, … → ..., € → EUR, ™ → TM, © → (c),\n"
         "® → (R), Buchstaben mit Akzent → Grundbuchstabe, sonst ?. An den Host geht\n"
         "CP437; einer UTF-8-Nachricht werden die Zeilen in UTF-8 angehängt.\n"
         "\n"
         "Der Auswahldialog braucht ein Terminal von mindestens 80 x 22 Zeichen.\n"
         "\n" +
         ProgramDirUsageLines(program_dir);
}

// Two adjacent literals form one line without a line end; the blank after "--help," keeps the
// halves apart.
std::string StartedByHandLine() {
  return "Kelvane wird vom Pointprogramm mit einer Nachricht aufgerufen - Hilfe: kelvan --help, "
         "Einrichtung prüfen: kelvan --check-setup";
}

std::string VersionText() {
  return "Kelvane " + std::string(kVersionLabel);
}

}  // namespace kvn
