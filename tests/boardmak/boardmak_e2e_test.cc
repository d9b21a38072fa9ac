// The real boardmak on real files: a host directory in XP, the program directory in
// KELVAN_DIR, a home of its own.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "board_db_builder.h"
#include "test_support.h"

namespace kvn {
namespace {

using test::BoardsDb;
using test::ReadFile;
using test::RunOptions;
using test::RunResult;
using test::TempDir;
using test::WriteFile;

const std::string kRead = "Lese Datei BRETTER.DB1....\n";
const std::string kWrite = "Schreibe Datei KELVAN.MAK.....\n";
const std::string kDone = "All done !\n";
// The full output of a successful run. Failing runs stop after kRead or after kWrite, which tells
// how far they came, so the three parts are kept apart.
const std::string kAllLines = kRead + kWrite + kDone;
// The hint for exactly one line with values of its own. A plain run prints it ahead of kRead, so
// tests put it in front of the expected output.
const std::string kResetHint1 =
    "Hinweis: 1 Zeilen mit eigenen Werten werden zurückgesetzt (alte Datei: KELVAN.BAK, "
    "boardmak --merge behält sie)\n";

// The directory's entries without "." and "..", sorted because readdir promises no order. A
// directory that cannot be opened gives an empty list, the same as an empty one.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Google Test makes a new fixture for each test, so the three directories start empty there. Loops
// inside one test share them, and files of an earlier pass are still present unless the loop
// rewrites or removes them.
class BoardmakTest : public ::testing::Test {
 protected:
  // Home, host and program directory are three different places, and the working directory is the
  // home. A file written to the wrong one is therefore missing where the test looks for it.
  RunOptions Options() {
    RunOptions o;
    o.env["KELVAN_DIR"] = program_dir_.path();
    o.env["HOME"] = home_.path();
    o.env["XP"] = host_.path();
    o.cwd = home_.path();
    return o;
  }
  RunResult Run(const RunOptions& o) { return test::RunProgram(test::BuiltProgram("boardmak"), o); }
  RunResult Run() { return Run(Options()); }

  // Writes the database into the host directory. Calling it again under the same name replaces the
  // boards for the next run, which is how the table tests change their input.
  void Host(const test::BoardDbBuilder& db, const std::string& name = "BRETTER.DB1") {
    WriteFile(host_ / name, db.bytes());
  }
  std::string Macro() const { return ReadFile(program_dir_ / "KELVAN.MAK"); }

  TempDir program_dir_, home_, host_;
};

// Four fields become two lines: "$INTERN" is hidden, and "A/FIDO/TEST" and "B/FIDO/TEST" differ
// only in the marker, so they fall together. The output is sorted, not in database order.
TEST_F(BoardmakTest, WorkedExample) {
  Host(BoardsDb({"$INTERN", "A/FIDO/TEST", "A/FIDO/ALPHA", "B/FIDO/TEST"}));
  const RunResult r = Run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, kAllLines);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Macro(), "A=/FIDO/ALPHA;S=0;T=0;O=0;\r\nA=/FIDO/TEST;S=0;T=0;O=0;\r\n");
  // Nothing else is left behind: no temporary file, no backup of a file never there.
  EXPECT_EQ(Names(program_dir_.path()), std::vector<std::string>{"KELVAN.MAK"});
}

TEST_F(BoardmakTest, MacroFileContents) {
  // With "A=" in front, 250 characters leave three of the 255 for ";S=", so the expected line
  // breaks off there. The line end is added after the cut.
  const std::string long_name(250, 'L');
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string macro;
  } cases[] = {
      {"every board hidden", {"$A", "$B/FIDO", "$"}, ""},
      {"no boards at all", {}, ""},
      {"one-character field", {"A"}, "A=;S=0;T=0;O=0;\r\n"},
      {"empty field gives no line", {"", "A/X"}, "A=/X;S=0;T=0;O=0;\r\n"},
      {"names differing in case",
       {"A/fido/test", "A/FIDO/TEST", "A/Fido/Test"},
       "A=/FIDO/TEST;S=0;T=0;O=0;\r\nA=/Fido/Test;S=0;T=0;O=0;\r\nA=/fido/test;S=0;T=0;O=0;\r\n"},
      {"250-character name", {"A" + long_name}, "A=" + long_name + ";S=\r\n"},
      {"CP437 bytes kept",
       {"A/\x8E"
        "RGER"},
       "A=/\x8E"
       "RGER;S=0;T=0;O=0;\r\n"},
  };
  // The macro file of one case is the old file of the next. No hint is expected in any pass, so
  // even the cut line of the 250-character name must not count as holding values of the user's.
  for (const auto& c : cases) {
    Host(BoardsDb(c.names));
    const RunResult r = Run();
    EXPECT_EQ(r.exit_code, 0) << c.what;
    EXPECT_EQ(r.out, kAllLines) << c.what;
    EXPECT_EQ(Macro(), c.macro) << c.what;
  }
}

TEST_F(BoardmakTest, SecondRunKeepsTheEditedFileAsBackup) {
  Host(BoardsDb({"A/EINS", "A/ZWEI"}));
  ASSERT_EQ(Run().exit_code, 0);
  // Only the line of /EINS differs from the zero values, hence a hint that counts one line
  // although the file has two.
  const std::string edited = "A=/EINS;S=2;T=5;O=1;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n";
  WriteFile(program_dir_ / "KELVAN.MAK", edited);
  Host(BoardsDb({"A/EINS", "A/ZWEI", "A/DREI"}));
  const RunResult r = Run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, kResetHint1 + kAllLines);
  // A plain run takes its boards from the database alone: the new /DREI is sorted in and the
  // values of /EINS go back to zero. They survive in KELVAN.BAK, which must equal the edited file
  // byte for byte.
  const std::string reset =
      "A=/DREI;S=0;T=0;O=0;\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n";
  EXPECT_EQ(Macro(), reset);
  EXPECT_EQ(ReadFile(program_dir_ / "KELVAN.BAK"), edited);
  EXPECT_EQ(Names(program_dir_.path()), (std::vector<std::string>{"KELVAN.BAK", "KELVAN.MAK"}));
  // A third run finds nothing of the user's in KELVAN.MAK: the backup keeps the values.
  const RunResult again = Run();
  EXPECT_EQ(again.out, kAllLines);
  EXPECT_EQ(Macro(), reset);
  EXPECT_EQ(ReadFile(program_dir_ / "KELVAN.BAK"), edited);
}

// Existing files keep their spelling: the new lines go into "kelvan.mak" and the old ones into
// "Kelvan.Bak", replacing the earlier backup. On a case-sensitive file system an upper-case file
// beside them would show up in the list of names at the end.
TEST_F(BoardmakTest, NamesAreFoundWithoutRegardToCase) {
  Host(BoardsDb({"A/KLEIN"}), "bretter.db1");
  WriteFile(program_dir_ / "kelvan.mak", "A=/ALT;S=1;T=1;O=1;\r\n");
  WriteFile(program_dir_ / "Kelvan.Bak", "alte Sicherung\r\n");
  const RunResult r = Run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, kResetHint1 + kAllLines);
  EXPECT_EQ(ReadFile(program_dir_ / "kelvan.mak"), "A=/KLEIN;S=0;T=0;O=0;\r\n");
  EXPECT_EQ(ReadFile(program_dir_ / "Kelvan.Bak"), "A=/ALT;S=1;T=1;O=1;\r\n");
  EXPECT_EQ(Names(program_dir_.path()), (std::vector<std::string>{"Kelvan.Bak", "kelvan.mak"}));
}

TEST_F(BoardmakTest, XpWithAndWithoutFinalSlash) {
  Host(BoardsDb({"A/HOST"}));
  // TempDir's path ends with a slash, so removing the last character gives the form without one.
  // The loop then covers no slash, one slash and two.
  std::string bare = host_.path();
  bare.pop_back();
  for (const std::string& xp : {bare, host_.path(), host_.path() + "/"}) {
    RunOptions o = Options();
    o.env["XP"] = xp;
    const RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 0) << xp;
    EXPECT_EQ(r.out, kAllLines) << xp;
    EXPECT_EQ(Macro(), "A=/HOST;S=0;T=0;O=0;\r\n") << xp;
  }
}

TEST_F(BoardmakTest, XpNotUsableAsksForEnterAndTouchesNothing) {
  WriteFile(home_ / "datei", "");
  Host(BoardsDb({"A/X"}));
  for (const std::string& xp :
       {std::string("<unset>"), std::string(""), home_ / "datei", home_ / "fehlt"}) {
    // An empty XP is treated like one that is not set and gets the same message; a file and a
    // missing directory are both reported as "kein Verzeichnis", with the value as it was given.
    const std::string first_line = xp == "<unset>" || xp.empty()
                                       ? "XP ist nicht gesetzt\n"
                                       : "XP = " + xp + ": kein Verzeichnis\n";
    RunOptions o = Options();
    // "<unset>" is a mark of this test and is not handed to the program. Erasing the entry takes
    // back what Options() set, and the name also goes on the list of variables to remove from the
    // environment.
    if (xp == "<unset>") {
      o.env.erase("XP");
      o.unset_env.push_back("XP");
    } else {
      o.env["XP"] = xp;
    }
    // Exit code 0 and an empty standard output hold for both inputs: the messages go to standard
    // error, and the program has to end even when there is nobody to press Enter.
    for (const std::string& input : {std::string(""), std::string("\n")}) {
      o.stdin_text = input;  // end of input counts as Enter
      const RunResult r = Run(o);
      EXPECT_EQ(r.exit_code, 0) << xp;
      EXPECT_EQ(r.err, first_line + "Umgebungsvariable XP nicht gesetzt - Enter zum Beenden\n")
          << xp;
      EXPECT_EQ(r.out, "") << xp;
    }
  }
  // Checked once after eight runs, four values of XP with two inputs each.
  EXPECT_TRUE(Names(program_dir_.path()).empty());
}

TEST_F(BoardmakTest, FailuresReportTheErrorAndKeepTheOldMacroFile) {
  // S=3 makes this a line of the user's, so the hint is expected in the failing runs too: it is
  // printed before the database is opened.
  const std::string old = "A=/ALT;S=3;T=0;O=0;\r\n";
  const auto good = BoardsDb({"A/EINS", "A/ZWEI"});
  // Three bytes short, the last record begins but does not end. The records before it can be read,
  // so the failure comes only after the writing has been announced.
  const std::string cut = good.bytes().substr(0, good.bytes().size() - 3);
  // The expected output shows where each run stops. A missing file and one that ends among the
  // descriptors fail on opening, with kRead alone; a cut record fails while records are read,
  // after kWrite.
  struct Case {
    const char* what;
    std::optional<std::string> db;  // nothing: no BRETTER.DB1
    int exit_code;
    std::string out;
    // Only the beginning is compared, as the message goes on after the path, for example with the
    // operation that failed.
    std::string err_start;
  } cases[] = {
      {"missing BRETTER.DB1", std::nullopt, 2, kRead,
       "Laufzeitfehler 2: Datei nicht gefunden: " + host_.path() + "BRETTER.DB1"},
      {"file ends inside a record", cut, 100, kRead + kWrite,
       "Laufzeitfehler 100: Lesefehler oder unerwartetes Dateiende: " + host_.path() +
           "BRETTER.DB1"},
      {"file ends inside the descriptors", good.bytes().substr(0, 70), 100, kRead,
       "Laufzeitfehler 100: Lesefehler oder unerwartetes Dateiende: " + host_.path() +
           "BRETTER.DB1"},
  };
  for (const auto& c : cases) {
    // Written anew in each pass, so that one case cannot spoil the old file for the next.
    WriteFile(program_dir_ / "KELVAN.MAK", old);
    if (c.db)
      WriteFile(host_ / "BRETTER.DB1", *c.db);
    else
      std::remove((host_ / "BRETTER.DB1").c_str());
    const RunResult r = Run();
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(r.out, kResetHint1 + c.out) << c.what;
    EXPECT_EQ(r.err.rfind(c.err_start, 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.back(), '\n') << c.what;
    EXPECT_EQ(Macro(), old) << c.what;
    // A failed read leaves neither a temporary file nor a KELVAN.BAK behind, even though the old
    // line has a value that a finished run would have backed up.
    EXPECT_EQ(Names(program_dir_.path()), std::vector<std::string>{"KELVAN.MAK"}) << c.what;
  }
}

// The counterpart to the file that ends inside a record: one byte after the last record is taken
// as a prefix byte with no data behind it, which is a normal end and not error 100.
TEST_F(BoardmakTest, OneExtraByteAfterTheLastRecordEndsCleanly) {
  auto db = BoardsDb({"A/EINS", "A/ZWEI"});
  db.Append("\x5A");
  Host(db);
  const RunResult r = Run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, kAllLines);
  EXPECT_EQ(Macro(), "A=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n");
}

TEST_F(BoardmakTest, BlockedMacroOrBackupFileIsAccessDenied) {
  const std::string old = "A=/ALT;S=3;T=0;O=0;\r\n";
  Host(BoardsDb({"A/EINS"}));
  // A directory in the macro file's place cannot be kept as backup nor replaced.
  {
    TempDir dir;
    // A directory blocks the name for root as well, whom file permissions would not stop, so the
    // test does not depend on the user it runs under.
    ASSERT_EQ(::mkdir((dir / "KELVAN.MAK").c_str(), 0755), 0);
    RunOptions o = Options();
    o.env["KELVAN_DIR"] = dir.path();
    const RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 5);
    EXPECT_EQ(r.err.rfind("Laufzeitfehler 5: Zugriff verweigert: " + dir.path() + "KELVAN.MAK", 0),
              0u)
        << r.err;
    // The directory is still in place, and no temporary file is left beside it.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"KELVAN.MAK"});
  }
  // A backup that cannot be written stops the run before the macro file is replaced.
  {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "KELVAN.BAK").c_str(), 0755), 0);
    // The old file needs a value of its own (S=3). With zero values alone no backup would be due,
    // and the blocked KELVAN.BAK would not matter.
    WriteFile(dir / "KELVAN.MAK", old);
    RunOptions o = Options();
    o.env["KELVAN_DIR"] = dir.path();
    const RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 5);
    EXPECT_EQ(r.err.rfind("Laufzeitfehler 5: Zugriff verweigert: " + dir.path() + "KELVAN.BAK", 0),
              0u)
        << r.err;
    // The order this guards: the backup has to succeed before the macro file is replaced,
    // otherwise the user's values would exist in neither file.
    EXPECT_EQ(ReadFile(dir / "KELVAN.MAK"), old);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"KELVAN.BAK", "KELVAN.MAK"}));
  }
}

TEST_F(BoardmakTest, MissingProgramDirectoryIsPathNotFound) {
  RunOptions o = Options();
  // A directory named in KELVAN_DIR is not created when it is missing; the run ends with error 3
  // instead. Only the default directory in the home is a matter for the program itself.
  o.env["KELVAN_DIR"] = program_dir_ / "fehlt";
  Host(BoardsDb({"A/EINS"}));
  const RunResult r = Run(o);
  EXPECT_EQ(r.exit_code, 3);
  // The run stops before it announces the writing, although the database is in order.
  EXPECT_EQ(r.out, kRead);
  EXPECT_EQ(
      r.err.rfind(
          "Laufzeitfehler 3: Pfad nicht gefunden: " + program_dir_.path() + "fehlt/KELVAN.MAK", 0),
      0u)
      << r.err;
}

TEST_F(BoardmakTest, FullDiskLeavesTheOldMacroFile) {
  const std::string old = "A=/ALT;S=3;T=0;O=0;\r\n";
  WriteFile(program_dir_ / "KELVAN.MAK", old);
  std::vector<std::string> names;
  // A line such as "A=/BRETT/0;S=0;T=0;O=0;" takes 25 bytes with its line end and longer numbers
  // take more, so 3000 boards need at least 75,000 bytes, far beyond the limit set below.
  for (int i = 0; i < 3000; ++i) names.push_back("A/BRETT/" + std::to_string(i));
  Host(BoardsDb(names));
  RunOptions o = Options();
  o.file_size_limit = 4096;  // the new file cannot be written whole
  const RunResult r = Run(o);
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(
      r.err.rfind("Laufzeitfehler 101: Schreibfehler: " + program_dir_.path() + "KELVAN.MAK", 0),
      0u)
      << r.err;
  EXPECT_EQ(Macro(), old);
  // No backup remains either, although S=3 would call for one in a run that succeeds. The old file
  // itself is still the place where the user's values are.
  EXPECT_EQ(Names(program_dir_.path()), std::vector<std::string>{"KELVAN.MAK"});
}

TEST_F(BoardmakTest, MoreBoardsThanTheClassicLimit) {
  std::vector<std::string> names;
  // The names run downwards from B120000 to B100001, the reverse of the expected order. Adding
  // 100000 gives them all six digits, so byte order and numeric order agree and the expected text
  // can simply count up.
  for (int i = 20000; i > 0; --i) names.push_back("A/B" + std::to_string(100000 + i));
  names.push_back("A/B100001");  // a duplicate
  Host(BoardsDb(names));
  ASSERT_EQ(Run().exit_code, 0);
  std::string expected;
  for (int i = 1; i <= 20000; ++i)
    expected += "A=/B" + std::to_string(100000 + i) + ";S=0;T=0;O=0;\r\n";
  // The duplicate of B100001 must not add a line: 20001 fields give 20000 lines.
  EXPECT_EQ(Macro(), expected);
}

TEST_F(BoardmakTest, HelpAndVersion) {
  RunOptions o = Options();
  for (const char* help_option : {"--help", "-h"}) {
    o.args = {help_option};
    const RunResult help = Run(o);
    EXPECT_EQ(help.exit_code, 0) << help_option;
    EXPECT_NE(help.out.find("Aufruf:"), std::string::npos) << help_option;
    // The directory is shown as the program resolved it from KELVAN_DIR. The path already ends
    // with a slash, so the line end follows directly.
    EXPECT_NE(help.out.find("Programmverzeichnis: " + program_dir_.path() + "\n"),
              std::string::npos)
        << help_option;
  }
  for (const char* version_option : {"--version", "-V"}) {
    o.args = {version_option};
    EXPECT_EQ(Run(o).out, "boardmak (Kelvane 1.52 Pro)\n") << version_option;
  }
}

TEST_F(BoardmakTest, HelpCreatesNothingAndSaysWhatIsMissing) {
  RunOptions o = Options();
  // Without KELVAN_DIR the program falls back to .config/kelvane/ below HOME. HOME points to the
  // temporary home, so the test does not touch the real one.
  o.env.erase("KELVAN_DIR");
  o.unset_env.push_back("KELVAN_DIR");
  o.args = {"--help"};
  const RunResult help = Run(o);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("Programmverzeichnis: " + home_.path() + ".config/kelvane/\n"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("Das Programmverzeichnis gibt es noch nicht"), std::string::npos);
  // Looking for the parent .config is the stricter check: it would also catch a run that made only
  // the first level of the path.
  EXPECT_FALSE(test::Exists(home_ / ".config"));
}

// --diff only looks: not even the program directory in the home is made for it.
TEST_F(BoardmakTest, DiffCreatesNoProgramDirectory) {
  Host(BoardsDb({"A/EINS"}));
  RunOptions o = Options();
  o.env.erase("KELVAN_DIR");
  o.unset_env.push_back("KELVAN_DIR");
  o.args = {"--diff"};
  const RunResult r = Run(o);
  EXPECT_EQ(r.exit_code, 0);
  // With no macro file the one board counts as new. The differences are the whole output, without
  // the progress lines of a writing run, so it can be passed on to other tools.
  EXPECT_EQ(r.out, "+ /EINS\n");
  EXPECT_FALSE(test::Exists(home_ / ".config"));
}

TEST_F(BoardmakTest, UnknownSwitchesAreRefusedAndWriteNothing) {
  Host(BoardsDb({"A/EINS"}));
  const std::string old = "A=/EINS;S=1;T=0;O=0;\r\n";
  WriteFile(program_dir_ / "KELVAN.MAK", old);
  // Options are matched exactly: case counts and one dash is not enough. Two valid options
  // together are refused as well, and then the second is the one named.
  struct Case {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--hilfe"}, "--hilfe"},
      {{"--Merge"}, "--Merge"},
      {{"-merge"}, "-merge"},
      {{"--merge", "--diff"}, "--diff"},
  };
  for (const Case& c : cases) {
    RunOptions o = Options();
    o.args = c.args;
    const RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 2) << c.named;
    EXPECT_EQ(r.out, "") << c.named;
    EXPECT_EQ(r.err, "Unbekannte Option: " + c.named +
                         " (Hilfe: boardmak --help)\nAufruf: boardmak [--merge | --diff | --help | "
                         "--version]\n");
  }
  // One check after four refused runs is enough, because the file is written only once, before the
  // loop: a change by one of them would still show here.
  EXPECT_EQ(Macro(), old);
  EXPECT_EQ(Names(program_dir_.path()), std::vector<std::string>{"KELVAN.MAK"});
}

// A line that does not begin with "A=" serves no board, as kelvan reads it: neither a
// line the user commented out nor a comment that shows the format.
TEST_F(BoardmakTest, CommentsAreNoBoards) {
  Host(BoardsDb({"A/ECHO/TALK"}));
  // The values 1, 2, 3 differ from the 5, 5, 5 in the comments, and the comment stands first in
  // the file. Were it read as a board line, it would win as the first of two, and the merge would
  // drop this line.
  const std::string working = "A=/ECHO/TALK;S=1;T=2;O=3;\r\n";
  for (const std::string comment : {"; A=/ECHO/TALK;S=5;T=5;O=5;", "# A=/ECHO/TALK;S=5;T=5;O=5;",
                                    "// A=/ECHO/TALK;S=5;T=5;O=5;", "REM A=/ECHO/TALK;S=5;T=5;O=5;",
                                    "; Format: A=Brett;S=...;T=...;O=...;"}) {
    SCOPED_TRACE(comment);
    RunOptions o = Options();
    o.args = {"--diff"};
    WriteFile(program_dir_ / "KELVAN.MAK", comment + "\r\n" + working);
    RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 0);
    // The last comment names a board "Brett" that the database does not have; taken for a board
    // line, it would appear here as gone.
    EXPECT_EQ(r.out, "");
    // The merge works on the file as --diff left it, which also shows that --diff changed nothing.
    o.args = {"--merge"};
    r = Run(o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kRead + kWrite +
                         "Neue Bretter: 0, behaltene Zeilen: 1, entfallene Bretter: 0\n" + kDone);
    EXPECT_EQ(Macro(), comment + "\r\n" + working);
  }
}

// --merge, --diff and a plain run on a table of databases and old files, byte for byte.
TEST_F(BoardmakTest, MergeAndDiff) {
  // A text that occurs in none of the old files, so a backup left alone can be told from one made
  // by the run.
  const std::string bak = "alte Sicherung\r\n";  // KELVAN.BAK before every run
  // The count covers every old board line with values of its own, also one whose board is gone or
  // that is the second for its board. The case with two lines for /X therefore expects 3, while
  // its merge keeps 2.
  const auto hint = [](int lines) {
    return "Hinweis: " + std::to_string(lines) +
           " Zeilen mit eigenen Werten werden zurückgesetzt (alte Datei: KELVAN.BAK, boardmak "
           "--merge behält sie)\n";
  };
  struct Case {
    const char* what;
    std::vector<std::string> boards;
    std::optional<std::string> old;  // KELVAN.MAK before the run
    std::string merged;              // KELVAN.MAK after --merge
    std::string merge_out;           // between the classic first and last lines
    // True where a line with the user's values is lost in the merge: its board is gone, or an
    // earlier line for the same board wins. A lost line with zero values, such as /WEG, is not
    // worth a backup.
    bool merge_backup;               // --merge makes KELVAN.BAK from the old file
    // New boards come first, then those that are gone. An empty text does not mean that --merge
    // would leave the file as it is: the second line for /X is dropped without being listed.
    std::string diff_out;
    // A plain run resets the board lines but keeps comments, line ends, the encoding and a
    // byte-order mark, so this is not simply the text for an empty directory.
    std::string plain;       // KELVAN.MAK after a plain run
    // Goes together with plain_backup: in this table a backup is made exactly where the hint is
    // not empty.
    std::string plain_hint;  // what a plain run says first
    bool plain_backup;
  } cases[] = {
      {"no old file",
       {"A/EINS", "A/ZWEI"},
       std::nullopt,
       "A=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       "Neue Bretter: 2, behaltene Zeilen: 0, entfallene Bretter: 0\n",
       false,
       "+ /EINS\n+ /ZWEI\n",
       "A=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       "",
       false},
      {"own values kept exactly, new board classic, gone board named, comment above its "
       "board, the first line's ends for all",
       {"A/EINS", "A/NEU", "A/ZWEI"},
       "; meine Bretter\r\nA=/ZWEI;S=2;T=0;O=1; Kommentar\r\nA=/ALT;S=3;T=3;O=3;\r\n"
       "A=/EINS;S=0;T=0;O=0;\n",
       "A=/EINS;S=0;T=0;O=0;\r\nA=/NEU;S=0;T=0;O=0;\r\n; meine Bretter\r\n"
       "A=/ZWEI;S=2;T=0;O=1; Kommentar\r\n",
       "Entfallen: /ALT\nNeue Bretter: 1, behaltene Zeilen: 2, entfallene Bretter: 1\n",
       true,
       "+ /NEU\n- /ALT\n",
       "A=/EINS;S=0;T=0;O=0;\r\nA=/NEU;S=0;T=0;O=0;\r\n; meine Bretter\r\n"
       "A=/ZWEI;S=0;T=0;O=0;\r\n",
       hint(2),
       true},
      {"first of two lines wins; small a= counts; a prefix name is another board, after "
       "the longer one in the classic order",
       {"A/X.Y", "A/X"},
       "a=/X;S=1;T=1;O=1;\r\nA=/X;S=2;T=2;O=2;\r\nA=/X.Y;S=0;T=4;O=0;\r\n",
       "A=/X.Y;S=0;T=4;O=0;\r\na=/X;S=1;T=1;O=1;\r\n",
       "Neue Bretter: 0, behaltene Zeilen: 2, entfallene Bretter: 0\n",
       true,
       "",
       "A=/X.Y;S=0;T=0;O=0;\r\nA=/X;S=0;T=0;O=0;\r\n",
       hint(3),
       true},
      {"board names are matched case-sensitively",
       {"A/Echo"},
       "A=/ECHO;S=1;T=0;O=0;\r\n",
       "A=/Echo;S=0;T=0;O=0;\r\n",
       "Entfallen: /ECHO\nNeue Bretter: 1, behaltene Zeilen: 0, entfallene Bretter: 1\n",
       true,
       "+ /Echo\n- /ECHO\n",
       "A=/Echo;S=0;T=0;O=0;\r\n",
       hint(1),
       true},
      {"only classic lines: KELVAN.BAK stays as it is",
       {"A/EINS"},
       "A=/EINS;S=0;T=0;O=0;\r\nA=/WEG;S=0;T=0;O=0;\r\n",
       "A=/EINS;S=0;T=0;O=0;\r\n",
       "Entfallen: /WEG\nNeue Bretter: 0, behaltene Zeilen: 1, entfallene Bretter: 1\n",
       false,
       "- /WEG\n",
       "A=/EINS;S=0;T=0;O=0;\r\n",
       "",
       false},
      {"every old line kept: KELVAN.BAK stays as it is",
       {"A/EINS"},
       "A=/EINS;S=5;T=0;O=0;\r\n",
       "A=/EINS;S=5;T=0;O=0;\r\n",
       "Neue Bretter: 0, behaltene Zeilen: 1, entfallene Bretter: 0\n",
       false,
       "",
       "A=/EINS;S=0;T=0;O=0;\r\n",
       hint(1),
       true},
      {"reset lines and a comment: nothing of the user's is lost, KELVAN.BAK keeps the values "
       "of the run before",
       {"A/EINS", "A/ZWEI"},
       "; meine Notiz\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       "; meine Notiz\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       "Neue Bretter: 0, behaltene Zeilen: 2, entfallene Bretter: 0\n",
       false,
       "",
       "; meine Notiz\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       "",
       false},
      {"a trailing blank alone is nothing of the user's",
       {"A/ECHO/A"},
       "A=/ECHO/A;S=0;T=0;O=0; \r\n",
       "A=/ECHO/A;S=0;T=0;O=0; \r\n",
       "Neue Bretter: 0, behaltene Zeilen: 1, entfallene Bretter: 0\n",
       false,
       "",
       "A=/ECHO/A;S=0;T=0;O=0;\r\n",
       "",
       false},
      {"\"S=5 \" and a note after the fourth \";\" are the user's",
       {"A/EINS", "A/ZWEI"},
       "A=/EINS;S=5 ;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0; Notiz\r\n",
       "A=/EINS;S=5 ;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0; Notiz\r\n",
       "Neue Bretter: 0, behaltene Zeilen: 2, entfallene Bretter: 0\n",
       false,
       "",
       "A=/EINS;S=0;T=0;O=0;\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       hint(2),
       true},
      {"comments stay above the board line that followed them, in their order; those of a "
       "gone board and those at the end go to the start",
       {"A/EINS", "A/NEU", "A/ZWEI"},
       "; Kopf\r\n; zu ZWEI\r\nA=/ZWEI;S=1;T=0;O=0;\r\n# zu ALT\r\nA=/ALT;S=0;T=0;O=0;\r\n\r\n"
       "// zu EINS\r\nA=/EINS;S=0;T=0;O=0;\r\nREM Ende\r\n",
       "# zu ALT\r\nREM Ende\r\n\r\n// zu EINS\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/NEU;S=0;T=0;O=0;\r\n"
       "; Kopf\r\n; zu ZWEI\r\nA=/ZWEI;S=1;T=0;O=0;\r\n",
       "Entfallen: /ALT\nNeue Bretter: 1, behaltene Zeilen: 2, entfallene Bretter: 1\n",
       false,
       "+ /NEU\n- /ALT\n",
       "# zu ALT\r\nREM Ende\r\n\r\n// zu EINS\r\nA=/EINS;S=0;T=0;O=0;\r\nA=/NEU;S=0;T=0;O=0;\r\n"
       "; Kopf\r\n; zu ZWEI\r\nA=/ZWEI;S=0;T=0;O=0;\r\n",
       hint(1),
       true},
      {"a CP437 file with LF keeps LF",
       {"A/EINS", "A/ZWEI"},
       "; Notiz\nA=/EINS;S=1;T=0;O=0;\n",
       "; Notiz\nA=/EINS;S=1;T=0;O=0;\nA=/ZWEI;S=0;T=0;O=0;\n",
       "Neue Bretter: 1, behaltene Zeilen: 1, entfallene Bretter: 0\n",
       false,
       "+ /ZWEI\n",
       "; Notiz\nA=/EINS;S=0;T=0;O=0;\nA=/ZWEI;S=0;T=0;O=0;\n",
       hint(1),
       true},
      {"a UTF-8 file with LF: boards matched by their text, old lines keep their bytes, new "
       "lines are written as the file holds them",
       {"A/GR\x9A\xE1"
        "E",
        "A/\x8E"
        "RGER"},
       "A=/GRÜßE;S=1;T=2;O=0;\n",
       "A=/GRÜßE;S=1;T=2;O=0;\nA=/ÄRGER;S=0;T=0;O=0;\n",
       "Neue Bretter: 1, behaltene Zeilen: 1, entfallene Bretter: 0\n",
       false,
       "+ /ÄRGER\n",
       "A=/GRÜßE;S=0;T=0;O=0;\nA=/ÄRGER;S=0;T=0;O=0;\n",
       hint(1),
       true},
      {"a UTF-8 file with CR LF and a byte-order mark keeps both, and its comment's bytes",
       {"A/GR\x9A\xE1"
        "E"},
       "\xEF\xBB\xBF; Grüße – an alle\r\nA=/GRÜßE;S=1;T=2;O=0;\r\n",
       "\xEF\xBB\xBF; Grüße – an alle\r\nA=/GRÜßE;S=1;T=2;O=0;\r\n",
       "Neue Bretter: 0, behaltene Zeilen: 1, entfallene Bretter: 0\n",
       false,
       "",
       "\xEF\xBB\xBF; Grüße – an alle\r\nA=/GRÜßE;S=0;T=0;O=0;\r\n",
       hint(1),
       true},
      {"a comment alone goes to the start; nothing is lost, KELVAN.BAK stays as it is",
       {"A/EINS"},
       "# Notiz\r\n",
       "# Notiz\r\nA=/EINS;S=0;T=0;O=0;\r\n",
       "Neue Bretter: 1, behaltene Zeilen: 0, entfallene Bretter: 0\n",
       false,
       "+ /EINS\n",
       "# Notiz\r\nA=/EINS;S=0;T=0;O=0;\r\n",
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host(BoardsDb(c.boards));
    // Sets both files back before each of the three runs, because --merge and the plain run
    // rewrite them. Removing KELVAN.MAK first matters for a case without an old file, where the
    // one of the run before would otherwise remain.
    const auto arrange = [&] {
      std::remove((program_dir_ / "KELVAN.MAK").c_str());
      if (c.old) WriteFile(program_dir_ / "KELVAN.MAK", *c.old);
      WriteFile(program_dir_ / "KELVAN.BAK", bak);
    };
    // "<keine>" stands for a file that does not exist, so a missing file and an empty one are not
    // confused when the state after --diff is compared.
    const std::string before_mak = c.old.value_or("<keine>");
    const auto mak = [&] {
      return test::Exists(program_dir_ / "KELVAN.MAK") ? Macro() : std::string("<keine>");
    };
    RunOptions o = Options();

    arrange();
    o.args = {"--diff"};
    RunResult r = Run(o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, c.diff_out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(mak(), before_mak);
    EXPECT_EQ(ReadFile(program_dir_ / "KELVAN.BAK"), bak);
    // KELVAN.BAK is there in every case and KELVAN.MAK only if the case has an old one; one name
    // more would be a file that --diff created.
    EXPECT_EQ(Names(program_dir_.path()).size(), c.old ? 2u : 1u);

    arrange();
    o.args = {"--merge"};
    r = Run(o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kRead + kWrite + c.merge_out + kDone);
    EXPECT_EQ(Macro(), c.merged);
    // The backup is compared with the old file byte for byte, so comments, mixed line ends and the
    // encoding have to survive in it unchanged.
    EXPECT_EQ(ReadFile(program_dir_ / "KELVAN.BAK"), c.merge_backup ? *c.old : bak);

    arrange();
    // The options object is shared by the three runs, so "--merge" must be cleared to get a plain
    // run.
    o.args = {};
    r = Run(o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, c.plain_hint + kAllLines);
    EXPECT_EQ(Macro(), c.plain);
    EXPECT_EQ(ReadFile(program_dir_ / "KELVAN.BAK"), c.plain_backup ? *c.old : bak);
  }
}

}  // namespace
}  // namespace kvn
