// kelvan --check-setup on a table of setups: the exact lines, the exit code, and no file
// written or created.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::TempDir;

// Every file below `dir` with its content: what a run must leave as it was.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // A map sorts by path, so two snapshots compare equal whatever order the file system lists the
  // entries in.
  std::map<std::string, std::string> files;
  // Directories are entered with "<dir>" in place of content. A new empty folder therefore changes
  // the snapshot just as a new or altered file does.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? test::ReadFile(e.path().string()) : "<dir>";
  return files;
}

const std::string kBox = "Boxname=2:2457/400\r\nPointname=12\r\n";
// Four lines but three settings: the first one is a comment and is not counted, which is why the
// reports expect "3 Einstellungszeilen".
const std::string kGoodIni = "; Beispiel\r\nShuffleTag = Yes\r\nMaxEMShuffle = 3\r\nColor = 1\r\n";
// Two complete blocks. One case appends a third block without its #END, which still counts as a
// signature and repeats the name of the first.
const std::string kSig = "#SIGNATUR Normal\r\nGruss\r\n#END\r\n#SIGNATUR Kurz\r\n-- H.\r\n#END\r\n";

// The cases are filled in by position, so the order of the fields must stay as it is. An empty
// prog has a meaning of its own: the run is then pointed at a program directory that does not
// exist.
struct SetupCase {
  const char* what;
  std::map<std::string, std::string> prog;  // files of the program directory
  bool box = true;                          // POINT.BFG in XP
  const char* xp = "<host>";                // "<host>", "<unset>" or a value
  // 1 as soon as one line starts with "Problem:", otherwise 0. A missing optional file is no
  // problem, since built-in text takes its place: the Charset case lacks most files and still
  // expects 0. A missing KELVAN.INI is one.
  int exit_code;
  // The complete standard output in order, one entry per line without its line break. The summary
  // at the end must agree with the number of "Problem:" lines above it, so a new problem in a case
  // changes two entries.
  std::vector<std::string> lines;  // "<prog>" and "<host>" stand for the directories
};

// The directories live as long as the test, not as long as one table entry, so TableOfSetups has
// to empty them itself between its cases.
class SetupCheckTest : public ::testing::Test {
 protected:
  std::string Expand(std::string s) const {
    // The first pair is written out to give the list its element type; the second pair takes that
    // type over.
    for (const auto& [key, value] :
         {std::pair{std::string("<prog>"), program_dir_.path()}, {"<host>", host_.path()}}) {
      // Each search starts at the beginning again until no marker is left, so several markers in
      // one line are all replaced. This ends only if the inserted path does not contain the marker
      // itself.
      for (std::size_t pos; (pos = s.find(key)) != std::string::npos;)
        s.replace(pos, key.size(), value);
    }
    return s;
  }
  TempDir program_dir_, home_, host_;
};

// Some traces through the table. In the case with typos, ten lines give eight settings, as the "#"
// line and the one without "=" do not count; with the unset XP they make nine problems. A line
// without "=" is reported only when its first word is a known key in any case, so "shuffletag:
// yes" is and "Hallo Welt" is not. TagFile = sprueche.tag.bak is put in upper case and cut after
// 12 characters, which leaves SPRUECHE.TAG. Without a usable XP the box line is left out.
TEST_F(SetupCheckTest, TableOfSetups) {
  // Shared by the cases without KELVAN.NMS. The last case writes the line out itself, because its
  // path goes through fehlt/.
  const std::string none =
      "Signaturen Netmail: <prog>KELVAN.NMS fehlt; es gilt die "
      "Beispielsignatur \"# No File #\"";
  // Five characters over the limit of 75 for a tagline. The report gives the full length, 80, but
  // quotes only the first 75 characters followed by "...".
  const std::string long_tag(80, 't');
  // This one breaks two rules at once. It is longer than 80 characters, and even after the cut to
  // 80 the finished line is too wide: 11 columns for " * Origin: ", 80 for the text and 10 for "
  // (Unknown)" make 101, where 79 are allowed.
  const std::string long_origin(90, 'o');
  // The case that uses this text has no box file, so " (Unknown)" takes the place of the address
  // and the expected width is 11 + 60 + 10 = 81. The text alone keeps the limit of 80; only the
  // finished line is over 79.
  const std::string wide_origin(60, 'w');  // " * Origin: " + 60 + " (2:2457/400.12)" = 87
  const SetupCase setups[] = {
      {"a complete setup in UTF-8 and CP437",
       {{"KELVAN.INI", kGoodIni},
        {"KELVAN.SIG", kSig},
        {"KELVAN.NMS", kSig},
        {"kelvan.tag", "Grüße aus Köln\nZweite Tagline\n"},
        {"KELVAN.ORG", "Erste Origin\r\n"},
        {"KELVAN.TEA", "Tearline eins\r\nTearline zwei\r\n"},
        {"KELVAN.MAK", "A=/ECHO/TALK;S=2;T=1;O=1;\r\nA=/ECHO/ALLES;S=0;T=0;O=0;\r\n"}},
       true,
       "<host>",
       0,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)", "XP = <host>: ein Verzeichnis",
        "Boxdatei: <host>POINT.BFG gibt die Adresse (2:2457/400.12)",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 3 Einstellungszeilen",
        "Signaturen Echomail: <prog>KELVAN.SIG gefunden, CP437, CR LF, 2 Signaturen",
        "Signaturen Netmail: <prog>KELVAN.NMS gefunden, CP437, CR LF, 2 Signaturen",
        "Taglines: <prog>kelvan.tag gefunden, UTF-8, LF, 2 Einträge",
        "Origins: <prog>KELVAN.ORG gefunden, CP437, CR LF, 1 Einträge",
        "Tearlines: <prog>KELVAN.TEA gefunden, CP437, CR LF, 2 Einträge",
        "Makros: <prog>KELVAN.MAK gefunden, CP437, CR LF, 2 Makrozeilen",
        "Zusammenfassung: kein Problem gefunden"}},
      {"typos in KELVAN.INI, XP unset, no files but the settings",
       {{"KELVAN.INI",
         "FastRnEM = yes\r\n  shufletag=yes\r\nShuffleTag = ja\r\nMaxEMShuffle = 3x\r\n"
         "MaxNMShuffle = -4\r\nTagFile = sprueche.tag.bak\r\nCharset = latin2\r\n"
         "Farbe = 2\r\n# FastRnNM = yes\r\nohne Gleichheitszeichen\r\n"}},
       true,
       "<unset>",
       1,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)",
        "Problem: XP ist nicht gesetzt",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 8 Einstellungszeilen",
        "Problem: KELVAN.INI Zeile 1: unbekannter Schlüssel FastRnEM (gemeint ist wohl "
        "FastRunEM)",
        "Problem: KELVAN.INI Zeile 2: unbekannter Schlüssel shufletag (gemeint ist wohl "
        "ShuffleTag)",
        "Problem: KELVAN.INI Zeile 3: ShuffleTag = ja gilt als Nein (Ja ist nur Yes)",
        "Problem: KELVAN.INI Zeile 4: MaxEMShuffle = 3x gilt als 0",
        "Problem: KELVAN.INI Zeile 5: MaxNMShuffle = -4 gilt als die Vorgabe 0",
        "Problem: KELVAN.INI Zeile 6: TagFile = sprueche.tag.bak gilt als SPRUECHE.TAG "
        "(höchstens 12 Zeichen)",
        "Problem: KELVAN.INI Zeile 7: Charset = latin2 gilt als Auto (möglich: Auto, CP437, "
        "UTF-8, Latin-1, Latin-9, Windows-1252)",
        "Problem: KELVAN.INI Zeile 8: unbekannter Schlüssel Farbe",
        "Signaturen Echomail: <prog>KELVAN.SIG fehlt; es gilt die Beispielsignatur \"# No File "
        "#\"",
        none,
        "Taglines: <prog>SPRUECHE.TAG fehlt; es gilt \"Tagline created by Kelvane v1.52 Pro\"",
        "Origins: <prog>KELVAN.ORG fehlt; es gilt \"Origin created by Kelvane v1.52 Pro\"",
        "Tearlines: <prog>KELVAN.TEA fehlt; es gilt \"--- Signed by Kelvane 1.52 Pro\"",
        "Makros: <prog>KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die Datei "
        "an)",
        "Zusammenfassung: 9 Probleme gefunden"}},
      {"entries too long or twice, characters CP437 lacks, macro lines astray",
       {{"KELVAN.INI", kGoodIni},
        {"KELVAN.SIG", kSig + "#SIGNATUR Normal\r\nNoch eine\r\n"},
        {"KELVAN.TAG", "Kurz\r\n" + long_tag + "\r\nKurz\r\n"},
        {"KELVAN.ORG", "Gut\n" + long_origin + "\n" + wide_origin + "\nPreis 5 € – billig\n"},
        {"KELVAN.TEA", "Eins\r\nZwei\r\nEins\r\n"},
        {"KELVAN.MAK",
         "A=/EINS;S=4;T=4;O=5;\r\nA=/ZWEI;S=1;T=x;O=0;\r\n /DREI;A=1;S=0;T=0;\r\n"
         "A=/VIER;S=1;T=1\r\nA=/EINS;S=1;T=1;O=1;\r\nKommentar ohne Makro\r\n"
         "; A=/EINS;S=9;T=9;O=9;\r\n# A=/EINS;S=9;T=9;O=9;\r\n// A=/EINS;S=9;T=9;O=9;\r\n"
         "REM a=/EINS;S=9;T=9;O=9;\r\n; Format: A=Brett;S=...;T=...;O=...;\r\n"}},
       false,
       "<host>",
       1,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)",
        "XP = <host>: ein Verzeichnis",
        "Boxdatei: keine lesbare *.BFG in XP; Netmail-Origins enden auf (Unknown)",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 3 Einstellungszeilen",
        "Signaturen Echomail: <prog>KELVAN.SIG gefunden, CP437, CR LF, 3 Signaturen",
        "Problem: KELVAN.SIG: die Signatur \"SIGNATUR Normal\" steht doppelt (Block 1 und 3)",
        none,
        "Taglines: <prog>KELVAN.TAG gefunden, CP437, CR LF, 3 Einträge",
        "Problem: KELVAN.TAG Zeile 2: Tagline länger als 75 Zeichen (80): \"" +
            std::string(75, 't') + "...\"",
        "Problem: KELVAN.TAG Zeile 3: \"Kurz\" steht schon in Zeile 1",
        "Origins: <prog>KELVAN.ORG gefunden, UTF-8, LF, 4 Einträge",
        "Problem: KELVAN.ORG: CP437 fehlt: € wird EUR (1 mal)",
        "Problem: KELVAN.ORG: CP437 fehlt: – wird - (1 mal)",
        "Problem: KELVAN.ORG Zeile 2: Origin länger als 80 Zeichen (90): \"" +
            std::string(80, 'o') + "...\"",
        "Problem: KELVAN.ORG Zeile 2: die Originzeile mit Adresse hat 101 statt höchstens 79 "
        "Spalten: \" * Origin: " +
            std::string(80, 'o') + " (Unknown)\"",
        "Problem: KELVAN.ORG Zeile 3: die Originzeile mit Adresse hat 81 statt höchstens 79 "
        "Spalten: \" * Origin: " +
            wide_origin + " (Unknown)\"",
        "Tearlines: <prog>KELVAN.TEA gefunden, CP437, CR LF, 2 Einträge",
        "Problem: KELVAN.TEA Zeile 3: \"Eins\" steht schon in Zeile 1",
        "Makros: <prog>KELVAN.MAK gefunden, CP437, CR LF, 4 Makrozeilen",
        "Problem: KELVAN.MAK Zeile 1: S=4, aber KELVAN.SIG hat 3 und KELVAN.NMS 1 Signaturen",
        "Problem: KELVAN.MAK Zeile 1: T=4, aber KELVAN.TAG hat 3 Taglines",
        "Problem: KELVAN.MAK Zeile 1: O=5, aber KELVAN.ORG hat 4 Origins",
        "Problem: KELVAN.MAK Zeile 2: nicht verstanden: \"A=/ZWEI;S=1;T=x;O=0;\" Feld \"T=x\" "
        "ist keine Zahl von 0 bis 65535 und gilt als 0",
        "Problem: KELVAN.MAK Zeile 3: nicht verstanden: \" /DREI;A=1;S=0;T=0;\" beginnt nicht "
        "mit A=",
        "Problem: KELVAN.MAK Zeile 4: nicht verstanden: \"A=/VIER;S=1;T=1\" hat 2 statt 4 mit "
        "\";\" abgeschlossene Felder",
        "Problem: KELVAN.MAK Zeile 5: Brett \"/EINS\" steht schon in Zeile 1; diese Zeile gilt "
        "nie",
        "Zusammenfassung: 16 Probleme gefunden"}},
      {"a UTF-8 KELVAN.INI read as the program reads it: the byte-order mark is no part of a key, "
       "an umlaut is one character, a dash CP437 lacks is named",
       {{"KELVAN.INI",
         "\xEF\xBB\xBFHighChar = ä\nGröße = 1\nExcludeSign = äöü()[]/\\<>;*-ÄÖÜß#!\nHighChar = "
         "–\n"}},
       true,
       "<host>",
       1,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)", "XP = <host>: ein Verzeichnis",
        "Boxdatei: <host>POINT.BFG gibt die Adresse (2:2457/400.12)",
        "Einstellungen: <prog>KELVAN.INI gefunden, UTF-8 mit BOM, LF, 4 Einstellungszeilen",
        "Problem: KELVAN.INI: CP437 fehlt: – wird - (1 mal)",
        "Problem: KELVAN.INI Zeile 2: unbekannter Schlüssel Größe",
        "Signaturen Echomail: <prog>KELVAN.SIG fehlt; es gilt die Beispielsignatur \"# No File "
        "#\"",
        none, "Taglines: <prog>KELVAN.TAG fehlt; es gilt \"Tagline created by Kelvane v1.52 Pro\"",
        "Origins: <prog>KELVAN.ORG fehlt; es gilt \"Origin created by Kelvane v1.52 Pro\"",
        "Tearlines: <prog>KELVAN.TEA fehlt; es gilt \"--- Signed by Kelvane 1.52 Pro\"",
        "Makros: <prog>KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die Datei "
        "an)",
        "Zusammenfassung: 2 Probleme gefunden"}},
      {"settings without '=', UTF-8 up to a bad byte, each replaced character once",
       {{"KELVAN.INI",
         "FastRunEM Yes\r\nshuffletag: yes\r\n\tColor 2\r\n; FastRunNM Yes\r\n# UseTagLine "
         "Yes\r\n[FreeLine]\r\nHallo Welt\r\nFreeLine = Yes\r\n"},
        {"KELVAN.TAG",
         "Grüße\r\nZweite\r\nK\xF6ln\r\nGr\xFC\xDF"
         "e\r\n"},
        {"KELVAN.ORG", "5 € – billig\n10 €\n€ … …\n"},
        {"KELVAN.TEA", "K\xF6ln \xC3\xA4\r\n"}},
       true,
       "<host>",
       1,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)", "XP = <host>: ein Verzeichnis",
        "Boxdatei: <host>POINT.BFG gibt die Adresse (2:2457/400.12)",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 1 Einstellungszeilen",
        "Problem: Zeile ohne '=': FastRunEM Yes", "Problem: Zeile ohne '=': shuffletag: yes",
        "Problem: Zeile ohne '=': Color 2",
        "Signaturen Echomail: <prog>KELVAN.SIG fehlt; es gilt die Beispielsignatur \"# No File "
        "#\"",
        none, "Taglines: <prog>KELVAN.TAG gefunden, CP437, CR LF, 4 Einträge",
        "Problem: gültiges UTF-8 bis auf Zeile 3: als CP437 gelesen",
        "Origins: <prog>KELVAN.ORG gefunden, UTF-8, LF, 3 Einträge",
        "Problem: KELVAN.ORG: CP437 fehlt: € wird EUR (3 mal)",
        "Problem: KELVAN.ORG: CP437 fehlt: – wird - (1 mal)",
        "Problem: KELVAN.ORG: CP437 fehlt: … wird ... (2 mal)",
        "Tearlines: <prog>KELVAN.TEA gefunden, CP437, CR LF, 1 Einträge",
        "Makros: <prog>KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die Datei "
        "an)",
        "Zusammenfassung: 7 Probleme gefunden"}},
      {"Latin-1 files read as CP437 get a hint, CP437 umlauts and frames none, UTF-8 up to a "
       "bad byte wins",
       {{"KELVAN.INI", kGoodIni},
        {"KELVAN.SIG",
         "#SIGNATUR K\xF6ln Gr\xFC\xDF"
         "e\n\xC4\xC4 Hans \xC4\xC4\n#END\n"},
        {"KELVAN.TAG",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\n"},
        {"KELVAN.ORG", "5 \xE2\x82\xAC billig\r\nK\xF6ln\r\n"},
        {"KELVAN.NMS",
         "#SIGNATUR Gr\x81\xE1"
         "e\r\n#END\r\n"},
        {"KELVAN.TEA",
         "--- \xDA\xC4\xBF Stra\xDF"
         "e\r\n"}},
       true,
       "<host>",
       1,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)", "XP = <host>: ein Verzeichnis",
        "Boxdatei: <host>POINT.BFG gibt die Adresse (2:2457/400.12)",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 3 Einstellungszeilen",
        "Signaturen Echomail: <prog>KELVAN.SIG gefunden, CP437, LF, 1 Signaturen",
        "Problem: sieht nach Latin-1 aus, Charset = Latin-1?",
        "Signaturen Netmail: <prog>KELVAN.NMS gefunden, CP437, CR LF, 1 Signaturen",
        "Taglines: <prog>KELVAN.TAG gefunden, CP437, LF, 1 Einträge",
        "Problem: sieht nach Latin-1 aus, Charset = Latin-1?",
        "Origins: <prog>KELVAN.ORG gefunden, CP437, CR LF, 2 Einträge",
        "Problem: gültiges UTF-8 bis auf Zeile 2: als CP437 gelesen",
        "Tearlines: <prog>KELVAN.TEA gefunden, CP437, CR LF, 1 Einträge",
        "Makros: <prog>KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die Datei "
        "an)",
        "Zusammenfassung: 3 Probleme gefunden"}},
      {"Charset = Latin-1 reads them so, and the hint goes",
       {{"KELVAN.INI", "Charset = Latin-1\r\n"},
        {"KELVAN.TAG",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\n"}},
       true,
       "<host>",
       0,
       {"Programmverzeichnis: <prog> (festgelegt durch KELVAN_DIR)", "XP = <host>: ein Verzeichnis",
        "Boxdatei: <host>POINT.BFG gibt die Adresse (2:2457/400.12)",
        "Einstellungen: <prog>KELVAN.INI gefunden, CP437, CR LF, 1 Einstellungszeilen",
        "Signaturen Echomail: <prog>KELVAN.SIG fehlt; es gilt die Beispielsignatur \"# No File "
        "#\"",
        none, "Taglines: <prog>KELVAN.TAG gefunden, Latin-1, LF, 1 Einträge",
        "Origins: <prog>KELVAN.ORG fehlt; es gilt \"Origin created by Kelvane v1.52 Pro\"",
        "Tearlines: <prog>KELVAN.TEA fehlt; es gilt \"--- Signed by Kelvane 1.52 Pro\"",
        "Makros: <prog>KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die Datei "
        "an)",
        "Zusammenfassung: kein Problem gefunden"}},
      {"no program directory, XP naming a file",
       {},
       true,
       "<host>POINT.BFG",
       1,
       {"Programmverzeichnis: <prog>fehlt/ (festgelegt durch KELVAN_DIR)",
        "Problem: das Programmverzeichnis <prog>fehlt/ gibt es nicht",
        "Problem: XP = <host>POINT.BFG: kein Verzeichnis",
        "Problem: Einstellungen: <prog>fehlt/KELVAN.INI fehlt; der Auswahldialog endet gleich "
        "mit \"Datei KELVAN.INI nicht gefunden\"",
        "Signaturen Echomail: <prog>fehlt/KELVAN.SIG fehlt; es gilt die Beispielsignatur \"# No "
        "File #\"",
        "Signaturen Netmail: <prog>fehlt/KELVAN.NMS fehlt; es gilt die Beispielsignatur \"# No "
        "File #\"",
        "Taglines: <prog>fehlt/KELVAN.TAG fehlt; es gilt \"Tagline created by Kelvane v1.52 "
        "Pro\"",
        "Origins: <prog>fehlt/KELVAN.ORG fehlt; es gilt \"Origin created by Kelvane v1.52 Pro\"",
        "Tearlines: <prog>fehlt/KELVAN.TEA fehlt; es gilt \"--- Signed by Kelvane 1.52 Pro\"",
        "Makros: <prog>fehlt/KELVAN.MAK fehlt; kein Brett hat eigene Werte (boardmak legt die "
        "Datei an)",
        "Zusammenfassung: 3 Probleme gefunden"}},
  };
  // The cases run one after another in the same directories, so each builds its setup from nothing
  // before the program starts.
  for (const SetupCase& s : setups) {
    // Names the setup in every failure message of this round; the checks below do not name it
    // themselves.
    SCOPED_TRACE(s.what);
    // Without this, a KELVAN.TAG or POINT.BFG of the case before would turn a "fehlt" line into a
    // "gefunden" line.
    for (const auto& dir : {program_dir_.path(), host_.path()})
      for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e);
    // The names keep the case given in the table. kelvan.tag is written in lower case on purpose:
    // it must be found and reported under that spelling.
    for (const auto& [name, content] : s.prog) test::WriteFile(program_dir_ / name, content);
    // The last case needs the box file for a second reason: its XP names this very file to have
    // something that exists but is no directory.
    if (s.box) test::WriteFile(host_ / "POINT.BFG", kBox);
    RunOptions o;
    o.args = {"--check-setup"};
    // The missing directory is given without a slash at its end, while the report shows
    // "<prog>fehlt/": the program adds it. program_dir_ itself still exists, so the snapshots work
    // in this case too.
    o.env["KELVAN_DIR"] = s.prog.empty() ? program_dir_ / "fehlt" : program_dir_.path();
    o.env["HOME"] = home_.path();
    if (std::string(s.xp) == "<unset>")
      o.unset_env.push_back("XP");
    else
      o.env["XP"] = Expand(s.xp);
    // Taken after the setup is written and before the program starts, so that only the program's
    // own changes can show.
    const auto before = Snapshot(program_dir_.path());
    const auto r = test::RunProgram(test::BuiltProgram("kelvan"), o);
    EXPECT_EQ(r.exit_code, s.exit_code);
    std::string expected;
    for (const std::string& line : s.lines) expected += Expand(line) + "\n";
    // One comparison of the whole text checks wording, order and number of lines together; an
    // extra line fails as surely as a missing one.
    EXPECT_EQ(r.out, expected);
    // Problems are the result of this command, not errors of the run, so they belong on standard
    // output.
    EXPECT_EQ(r.err, "");
    // Besides changed settings this catches a log, a history file or the fehlt directory being
    // created.
    EXPECT_EQ(Snapshot(program_dir_.path()), before);
    // home_ is not emptied between the cases. It does not need to be, as each case requires it to
    // be empty at the end.
    EXPECT_TRUE(std::filesystem::is_empty(home_.path()));
  }
}

// Here the program has to choose its directory itself, which is where creating it would be
// tempting. The expected reason also requires that no KELVAN.INI lies beside the built program;
// otherwise that directory would be used.
TEST_F(SetupCheckTest, CreatesNoFolderInTheHome) {
  RunOptions o;
  o.args = {"--check-setup"};
  o.env["HOME"] = home_.path();
  o.env["XP"] = host_.path();
  o.unset_env.push_back("KELVAN_DIR");
  const auto r = test::RunProgram(test::BuiltProgram("kelvan"), o);
  // Neither the directory nor a KELVAN.INI exists, and the table above counts each as a problem.
  EXPECT_EQ(r.exit_code, 1);
  // rfind with position 0 can match only at the start, so this tests the first line and leaves the
  // rest to the table.
  EXPECT_EQ(r.out.rfind("Programmverzeichnis: " + home_.path() +
                            ".config/kelvane/ (~/.config/kelvane/, weil KELVAN_DIR nicht gesetzt "
                            "ist und neben dem Programm keine KELVAN.INI liegt)\n",
                        0),
            0u)
      << r.out;
  EXPECT_TRUE(std::filesystem::is_empty(home_.path()));
}

}  // namespace
}  // namespace kvn
