// Names from outside reach the terminal as text only: file names, paths, environment and
// setting values with control bytes show them as "?", in every console line, report and
// log line that names them; text of the user's CP437 files keeps its glyphs.
#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::TempDir;

// Sets the terminal's title, rings, and clears the screen.
const std::string kHostile = "\x1b]0;TITEL\x07\x1b[2J";
const std::string kShown = "?]0;TITEL??[2J";

// Runs the built kelvan in temporary directories of its own, so a test can put hostile bytes into
// a path, a file name or a file's content and compare the printed line with kShown.
class HostileNamesTest : public ::testing::Test {
 protected:
  test::RunResult Kelvan(std::vector<std::string> args, const std::string& program_dir,
                         const std::string& xp) {
    RunOptions o = test::IsolatedRun(std::move(args), program_dir, home_.path(), work_.path());
    // Set after IsolatedRun so that this value replaces an XP already in the environment.
    o.env["XP"] = xp;
    return test::RunProgram(test::BuiltProgram("kelvan"), o);
  }
  // The line of `text` that begins with `start`, or "" when none does.
  static std::string LineStarting(const std::string& text, const std::string& start) {
    for (std::size_t at = 0; at < text.size();) {
      // A last line without a line feed ends at the text's size; `at` then passes the size and the
      // loop stops.
      const std::size_t end = std::min(text.find('\n', at), text.size());
      if (text.compare(at, start.size(), start) == 0) return text.substr(at, end - at);
      at = end + 1;
    }
    return "";
  }

  TempDir prog_, home_, work_, xp_;
};

TEST_F(HostileNamesTest, ImporterNamesSkippedFilesTargetAndFailures) {
  const std::string dir = work_ / "in";
  std::filesystem::create_directory(dir);
  // The length is given because a plain literal would end at the first NUL and leave the file
  // empty.
  test::WriteFile(dir + "/" + kHostile, std::string("\0\0", 2));
  const auto r = Kelvan({"--import-taglines", dir}, prog_.path(), xp_.path());
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "Übersprungen, keine Textdatei: " + dir + "/" + kShown);
  const auto missing =
      Kelvan({"--import-taglines", work_ / ("x" + kHostile)}, prog_.path(), xp_.path());
  EXPECT_EQ(missing.err, "Laufzeitfehler 2: Datei nicht gefunden: " + work_ / ("x" + kShown) +
                             " (beim Öffnen)\n");
}

TEST_F(HostileNamesTest, CheckSetupShowsNamesAsTextAndFileTextAsGlyphs) {
  const std::string xp = xp_ / kHostile;
  std::filesystem::create_directory(xp);
  test::WriteFile(xp + "/" + kHostile + ".BFG", "Boxname=2:2457/400\r\nPointname=12\r\n");
  test::WriteFile(prog_ / "KELVAN.INI", "Tearline = \x1b[2J\r\n");
  // The same line twice forces a duplicate report that quotes file text. There ESC appears as the
  // CP437 glyph "←", while in the file name taken from KELVAN.INI it becomes "?".
  test::WriteFile(prog_ / "KELVAN.TAG", "\x1b[2J\r\n\x1b[2J\r\n");
  const auto r = Kelvan({"--check-setup"}, prog_.path(), xp);
  EXPECT_EQ(LineStarting(r.out, "XP = "), "XP = " + xp_ / kShown + ": ein Verzeichnis");
  // The address joins both lines of the box file: 2:2457/400 and point 12 give 2:2457/400.12.
  EXPECT_EQ(LineStarting(r.out, "Boxdatei: "),
            "Boxdatei: " + xp_ / kShown + "/" + kShown + ".BFG gibt die Adresse (2:2457/400.12)");
  EXPECT_EQ(LineStarting(r.out, "Tearlines: "),
            "Tearlines: " + prog_ / "?[2J" + " fehlt; es gilt \"--- Signed by Kelvane 1.52 Pro\"");
  EXPECT_EQ(LineStarting(r.out, "Problem: KELVAN.TAG"),
            "Problem: KELVAN.TAG Zeile 2: \"←[2J\" steht schon in Zeile 1");
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
}

TEST_F(HostileNamesTest, ConsoleLinesOfTheStartShowPathsAsText) {
  // The test doesn't create this directory, so the search for KELVAN.INI fails and the path is
  // named on stderr.
  const std::string prog = prog_ / (kHostile + "/");
  test::WriteFile(work_ / "MSG.TXT", "$KVN-EM /ECHO\r\nText\r\n");
  const auto r = Kelvan({"MSG.TXT"}, prog, xp_.path());
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "Gesucht: " + prog_ / kShown + "/KELVAN.INI");
  const auto bad_xp = Kelvan({"MSG.TXT"}, prog_.path(), xp_ / kHostile);
  EXPECT_EQ(bad_xp.err.substr(0, bad_xp.err.find('\n')),
            "XP = " + xp_ / kShown + ": kein Verzeichnis");
}

TEST_F(HostileNamesTest, LogShowsRecipientsAndTheBufferAsText) {
  const std::string buffer = "P" + kHostile;
  // LEN must match the body: "--- Alt" is 7 bytes, and CR LF makes 9.
  test::WriteFile(work_ / buffer,
                  "EMP: /B" + kHostile + "\r\nLEN: 9\r\nMAILER: M\r\n\r\n--- Alt\r\n");
  const auto r = Kelvan({buffer, "/TL/LOG"}, prog_.path(), xp_.path());
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string log = test::ReadFile(prog_ / "KELVAN.LOG");
  // Byte 0x8E is "Ä" in CP437. The cut at " am " keeps the rest of that line out of the
  // comparison.
  EXPECT_EQ(log.substr(0, log.find(" am ")),
            "\x8E"
            "nderungen im Pollpaket P" +
                kShown);
  EXPECT_NE(log.find("\r\nAn: /B" + kShown + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
}

}  // namespace
}  // namespace kvn
