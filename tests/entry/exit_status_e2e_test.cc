// The exit codes of the real programs in both styles: the classic ones by default, the
// detailed ones with KELVAN_EXIT_STATUS=Detailed or ExitStatus = Detailed in KELVAN.INI.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// Leaves fast run off, so a marked message leads to the dialog unless a case adds FastRunEM.
const std::string kIni = "UseTagLine = Yes\r\n";
const std::string kSig = "#SIGNATUR Normal\r\nGruss\r\n#END\r\n";
const std::string kEcho = "$KVN-EM /ECHO/TEST\r\nHallo\r\n";
// LEN counts the bytes after the blank line: "Hi" with CR LF is 4 and "--- Host 1.0" with CR LF is
// 14, together 18. Whoever changes the text has to change the number too.
const std::string kMail =
    "EMP: /BOARD/TEST\r\nLEN: 18\r\nMAILER: Host 1.0\r\n\r\nHi\r\n--- Host 1.0\r\n";

class ExitStatusTest : public ::testing::Test {
 protected:
  // The defaults describe a working installation, so a case names only the one thing that it
  // breaks or adds.
  struct Setup {
    bool ini = true;          // KELVAN.INI in the program directory
    std::string ini_extra{};  // more lines of it
    bool xp = true;           // XP names the host's directory
  };

  // Runs `program` with `args` in the work directory, with the files of `setup` and
  // KELVAN_EXIT_STATUS set to `env_style` (unset when empty).
  test::RunResult Run(const std::string& program, const std::vector<std::string>& args,
                      const Setup& setup, const std::string& env_style) {
    // New for each call. A run can change its message or buffer, and the next style has to start
    // from the same files or its code could differ for that reason.
    TempDir prog, home, work, xp;
    if (setup.ini) test::WriteFile(prog / "KELVAN.INI", kIni + setup.ini_extra);
    test::WriteFile(prog / "KELVAN.SIG", kSig);
    test::WriteFile(prog / "KELVAN.TEA", "Hello\r\n");
    test::WriteFile(work / "ECHO.MSG", kEcho);
    test::WriteFile(work / "PLAIN.MSG", "Hallo\r\n");
    test::WriteFile(work / "PUFFER", kMail);
    // Has no LEN line, which makes it the buffer that is not understood.
    test::WriteFile(work / "KAPUTT", "EMP: /B\r\n\r\nText\r\n");
    RunOptions o = test::IsolatedRun(args, prog.path(), home.path(), work.path());
    if (setup.xp)
      o.env["XP"] = xp.path();
    else
      o.unset_env.push_back("XP");
    // Empty stands for a variable that is not there at all, the state in which KELVAN.INI or the
    // default decides.
    if (env_style.empty())
      o.unset_env.push_back("KELVAN_EXIT_STATUS");
    else
      o.env["KELVAN_EXIT_STATUS"] = env_style;
    return RunProgram(test::BuiltProgram(program), o);
  }
};

TEST_F(ExitStatusTest, ClassicByDefaultDetailedOnRequest) {
  const Setup plain;
  const Setup no_ini{.ini = false};
  const Setup no_xp{.xp = false};
  const Setup fast{.ini_extra = "FastRunEM = Yes\r\n"};
  // In the classic column kelvan returns 2 only for wrong options and 0 for the other failures,
  // even for a missing message. The detailed column separates them: 64 for wrong use, 65 for a
  // buffer, 78 for the setup and 2 for a missing message. A missing board database gives 2 in both
  // styles.
  const struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    Setup setup;
    int classic;
    int detailed;
  } cases[] = {
      {"unknown option", "kelvan", {"--bogus"}, plain, 2, 64},
      {"import without a file", "kelvan", {"--import-taglines"}, plain, 2, 64},
      {"XP not set", "kelvan", {"ECHO.MSG"}, no_xp, 0, 78},
      {"no KELVAN.INI", "kelvan", {"ECHO.MSG"}, no_ini, 0, 78},
      {"no terminal for the dialog", "kelvan", {"ECHO.MSG"}, plain, 0, 78},
      {"message written by fast run", "kelvan", {"ECHO.MSG"}, fast, 0, 0},
      {"message without a marker", "kelvan", {"PLAIN.MSG"}, plain, 0, 0},
      {"message missing", "kelvan", {"FEHLT.MSG"}, plain, 0, 2},
      {"buffer stamped", "kelvan", {"PUFFER", "/TL"}, plain, 0, 0},
      {"buffer checked", "kelvan", {"PUFFER", "/TL", "/CHECK"}, plain, 0, 0},
      {"buffer not understood", "kelvan", {"KAPUTT", "/TL"}, plain, 0, 65},
      {"buffer missing", "kelvan", {"FEHLT", "/TL"}, plain, 0, 65},
      {"no buffer named", "kelvan", {"", "/TL"}, plain, 0, 64},
      {"boardmak: unknown option", "boardmak", {"--bogus"}, plain, 2, 64},
      {"boardmak: XP not set", "boardmak", {}, no_xp, 0, 78},
      {"boardmak: no board database", "boardmak", {}, plain, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.program, c.args, c.setup, "").exit_code, c.classic);
    EXPECT_EQ(Run(c.program, c.args, c.setup, "Detailed").exit_code, c.detailed);
    // The value counts in lower case too.
    EXPECT_EQ(Run(c.program, c.args, c.setup, "detailed").exit_code, c.detailed);
    EXPECT_EQ(Run(c.program, c.args, c.setup, "Classic").exit_code, c.classic);
    // kelvan reads the style from its KELVAN.INI as well; boardmak only from the
    // environment.
    if (c.setup.ini && c.program == "kelvan") {
      // A copy, because the case is const. The line is appended so that the fast run case keeps
      // its FastRunEM; without it the same message would end at the dialog with 78.
      Setup in_ini = c.setup;
      in_ini.ini_extra += "ExitStatus = Detailed\r\n";
      EXPECT_EQ(Run(c.program, c.args, in_ini, "").exit_code, c.detailed);
    }
  }
}

// Two directories are wrong use, and here that gives 64 even with Classic, where an unknown option
// gives 2.
TEST_F(ExitStatusTest, TheNewModesAlwaysUseTheDetailedCodes) {
  for (const char* style : {"", "Classic", "Detailed"}) {
    SCOPED_TRACE(style);
    EXPECT_EQ(Run("kelvan", {"--init", "a", "b"}, {}, style).exit_code, 64);
    // Succeeds although Run has already put a KELVAN.INI and other files into the program
    // directory: names that are taken are no error.
    EXPECT_EQ(Run("kelvan", {"--init"}, {}, style).exit_code, 0);
  }
}

}  // namespace
}  // namespace kvn
