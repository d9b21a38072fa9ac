// The real kelvan at its start: run mode, banner, switch report, and the silent or
// spoken ends of the interactive start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"
#include "tmux_driver.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// GoogleTest builds a new fixture object for each test, so no test sees files another one left
// behind. The directories keep apart what the program must not mix up: its own files, the user's
// home, the messages and the folder XP names.
class KelvanStartTest : public ::testing::Test {
 protected:
  // Relative names in args, such as PUFFER.PP, are found in work_. host_ is not passed on here: a
  // test that needs XP sets it in the returned options, and a test that needs the fallback to the
  // home removes KELVAN_DIR again.
  RunOptions Options(std::vector<std::string> args) {
    return test::IsolatedRun(std::move(args), program_dir_.path(), home_.path(), work_.path());
  }
  std::string Kelvan() const { return test::BuiltProgram("kelvan"); }

  // path() ends with a slash; the expected texts rely on it when they append KELVAN.INI or
  // .config/kelvane/ directly.
  TempDir program_dir_, home_, work_, host_;
};

// The line character takes three bytes in UTF-8, so it is appended as a string; std::string(n, c)
// could repeat a single byte only. The 50 characters of the banner give 50 columns but 150 bytes.
std::string Underline(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "─";
  return s;
}

TEST_F(KelvanStartTest, TearlineBannerAndSwitchReport) {
  const std::string banner = "Kelvane 1.52 Pro Tearlinemodul by the Kelvane team";
  // banner.size() counts bytes, which equals the columns only because the banner is plain ASCII.
  const std::string head = banner + "\n" + Underline(banner.size()) + "\n";
  // An empty file name still gets the banner and exit code 0; only standard error tells it from a
  // good run. Switches count in either case, as /tl and /TL/LOG/CHECK show.
  struct Case {
    std::vector<std::string> args;
    std::string report;
    std::string error;
  } cases[] = {
      {{"", "/tl"}, "", "Fehler: Keine Datei angegeben!\n"},
      {{"PUFFER.PP", "/tl"}, "LogFile wird nicht erstellt\n", ""},
      {{"PUFFER.PP", "/TL/LOG/CHECK"},
       "Logfile wird erstellst\nACHTUNG: Programm arbeitet nur temporär\n",
       ""},
  };
  test::WriteFile(work_ / "PUFFER.PP", "");
  for (const auto& c : cases) {
    auto r = RunProgram(Kelvan(), Options(c.args));
    EXPECT_EQ(r.exit_code, 0);
    // Only the start of the output is compared, so text after the switch report may change freely.
    // substr cuts a shorter output at its end without throwing, and the comparison then fails
    // normally.
    EXPECT_EQ(r.out.substr(0, head.size() + c.report.size()), head + c.report) << r.out;
    EXPECT_EQ(r.err, c.error);
  }
}

TEST_F(KelvanStartTest, InteractiveWithoutXpAsksForEnter) {
  test::WriteFile(work_ / "file", "");
  // The second line is the same for every case; only the first one names the cause.
  const std::string classic = "Umgebungsvariable XP nicht gesetzt - Enter zum Beenden\n";
  struct Case {
    // "<unset>" is a marker of this table. It is needed because an empty XP is a case of its own,
    // though both must give the same message.
    std::string xp;
    std::string first_line;
  } cases[] = {
      {"<unset>", "XP ist nicht gesetzt"},
      {"", "XP ist nicht gesetzt"},
      {work_ / "file", "XP = " + work_ / "file" + ": kein Verzeichnis"},
      {work_ / "missing", "XP = " + work_ / "missing" + ": kein Verzeichnis"},
  };
  for (const Case& c : cases) {
    RunOptions o = Options({"MSG"});
    // Removing the variable and setting it to "" give the child different environments, so each
    // takes its own branch.
    if (c.xp == "<unset>")
      o.unset_env.push_back("XP");
    else
      o.env["XP"] = c.xp;
    auto r = RunProgram(Kelvan(), o);  // no input at all: end of input counts as Enter
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "") << c.xp;
    EXPECT_EQ(r.err, c.first_line + "\n" + classic) << c.xp;
  }
}

TEST_F(KelvanStartTest, SilentEndsLeaveTheMessageUntouched) {
  // The CR LF line ends matter: a run that rewrote the text with LF would show up in the
  // comparison at the end.
  const std::string plain = "Hallo Welt\r\nText\r\n";
  test::WriteFile(work_ / "plain.msg", plain);
  // A directory exists but cannot be read as a message, which gives the second kind of open error.
  // Without it that case would only repeat the missing file, hence ASSERT.
  ASSERT_EQ(::mkdir((work_ / "dir.msg").c_str(), 0700), 0);
  // A message without a marker is not for us; one that cannot be opened is worth a line.
  struct Case {
    // The first word is taken as the message name whatever it looks like. {"/TL", "plain.msg"}
    // therefore complains about a file called /TL, while a /TL in second place starts the tearline
    // mode.
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, ""},
      {{"plain.msg"}, ""},
      {{"missing.msg"},
       "Fehler: Nachricht kann nicht geöffnet werden: missing.msg (Datei nicht gefunden)\n"},
      {{"dir.msg"}, "Fehler: Nachricht kann nicht geöffnet werden: dir.msg (Zugriff verweigert)\n"},
      {{"/TL", "plain.msg"},
       "Fehler: Nachricht kann nicht geöffnet werden: /TL (Datei nicht gefunden)\n"},
  };
  for (const Case& c : cases) {
    RunOptions o = Options(c.args);
    // XP must name a real directory, or the run would stop at the XP message before it looks at
    // the file.
    o.env["XP"] = host_.path();
    auto r = RunProgram(Kelvan(), o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // One comparison after the loop covers all the runs, as none of them may change the file.
  EXPECT_EQ(test::ReadFile(work_ / "plain.msg"), plain);
}

TEST_F(KelvanStartTest, MarkerWithoutIniSaysSo) {
  const std::string msg = "$KVN-EM /ECHO\r\nText\r\n";
  test::WriteFile(work_ / "echo.msg", msg);
  RunOptions o = Options({"echo.msg"});
  o.env["XP"] = host_.path();
  auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  // The searched path comes first, so the user sees which directory was used. Standard input is at
  // its end, which stands for the Enter the second line asks for.
  EXPECT_EQ(r.err, "Gesucht: " + program_dir_.path() +
                       "KELVAN.INI\nDatei KELVAN.INI nicht gefunden - Enter zum Beenden\n"
                       "kelvan --init legt die Dateien an\n");
  EXPECT_EQ(test::ReadFile(work_ / "echo.msg"), msg);

  // The packaged program's first run makes no empty folder in the home.
  o.unset_env.push_back("KELVAN_DIR");
  // The same options are used again, now without KELVAN_DIR, so the program directory falls back
  // to the one in the home.
  auto first = RunProgram(Kelvan(), o);
  // The leading line break in the searched text makes sure the hint starts a line of its own.
  EXPECT_NE(first.err.find("\nkelvan --init legt die Dateien an\n"), std::string::npos);
  EXPECT_FALSE(test::Exists(home_ / ".config"));
}

// The host may hand over a message whose first line is a whole pasted file: only its
// start holds the marker, and the rest of the line goes with it.
TEST_F(KelvanStartTest, AFiftyMegabyteFirstLineIsFinished) {
  // FastRunEM lets the echo message be finished without the selection dialog, which could not run
  // here without a terminal.
  test::WriteFile(program_dir_ / "KELVAN.INI", "FastRunEM = Yes\r\n");
  test::WriteFile(program_dir_ / "KELVAN.SIG", "#SIGNATUR Privat\r\nHans\r\n#END\r\n");
  // 50u << 20 is 52,428,800 bytes of filler behind the marker, all in one line.
  const std::string first_line = "$KVN-EM /ECHO/TEST " + std::string(50u << 20, 'x');
  test::WriteFile(work_ / "MSG.TXT", first_line + "\r\nHallo\r\n");
  RunOptions o = Options({"MSG.TXT"});
  o.env["XP"] = host_.path();
  const auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // "Hallo" with CR LF is 7 bytes and "Hans" with CR LF is 6, together 13. The signature directly
  // after the text proves that the whole first line is gone; what follows it is left open.
  EXPECT_EQ(test::ReadFile(work_ / "MSG.TXT").substr(0, 13), "Hallo\r\nHans\r\n");
}

TEST_F(KelvanStartTest, PackagedProgramMakesItsFolderInTheHome) {
  // No KELVAN_DIR and no KELVAN.INI beside the executable: ~/.config/kelvane/ is used
  // and made, so that the log of the first run can be written.
  test::WriteFile(work_ / "PUFFER", "");
  RunOptions o = Options({"PUFFER", "/TL/LOG"});
  o.unset_env.push_back("KELVAN_DIR");
  auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0);
  // Exit code 0 alone proves little, since the tearline test expects it beside an error message
  // too.
  EXPECT_EQ(r.out.find("Fehler"), std::string::npos) << r.out;
  // The log can exist only if both .config and kelvane were made first.
  EXPECT_TRUE(test::Exists(home_ / ".config/kelvane/KELVAN.LOG"));
}

TEST_F(KelvanStartTest, UnknownOptionsAreRefusedAndWriteNothing) {
  // The file bears the option's name and holds a marker, so a program that took the word for a
  // message would have something to change.
  test::WriteFile(work_ / "--bogus", "$KVN-EM /ECHO\r\n");
  // A bare "--" and the upper-case --HELP are refused as well: options, unlike the slash switches,
  // must match in case. The /TL behind them must not start the tearline mode, so not even the
  // banner appears.
  for (const std::string option : {"--bogus", "--check-setpu", "--", "--HELP"}) {
    RunOptions o = Options({option, "/TL"});
    o.env["XP"] = host_.path();
    auto r = RunProgram(Kelvan(), o);
    EXPECT_EQ(r.exit_code, 2) << option;
    EXPECT_EQ(r.out, "") << option;
    EXPECT_EQ(r.err, "Unbekannte Option: " + option + " (Hilfe: kelvan --help)\n");
  }
  EXPECT_EQ(test::ReadFile(work_ / "--bogus"), "$KVN-EM /ECHO\r\n");
  EXPECT_FALSE(test::Exists(program_dir_ / "KELVAN.LOG"));
}

TEST_F(KelvanStartTest, StartedByHandOnATerminalPointsToHelp) {
  if (!test::TmuxDriver::Available()) GTEST_SKIP() << "tmux fehlt";
  // Standard error goes to a file, so the test sees which stream carries the line.
  test::TmuxDriver tmux(
      work_.path(), "/bin/sh",
      {"-c", test::ShellQuote(Kelvan()) + " 2>" + test::ShellQuote(work_ / "err")},
      {{"KELVAN_DIR", program_dir_.path()}, {"HOME", home_.path()}, {"XP", host_.path()}});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_EQ(test::ReadFile(work_ / "err"),
            "Kelvane wird vom Pointprogramm mit einer Nachricht aufgerufen - Hilfe: kelvan "
            "--help, Einrichtung prüfen: kelvan --check-setup\n");
}

TEST_F(KelvanStartTest, HelpCreatesNothingAndSaysWhatIsMissing) {
  RunOptions o = Options({"--help"});
  o.unset_env.push_back("KELVAN_DIR");
  auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("Programmverzeichnis: " + home_.path() + ".config/kelvane/\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Das Programmverzeichnis gibt es noch nicht"), std::string::npos) << r.out;
  EXPECT_FALSE(test::Exists(home_ / ".config"));

  // Options() sets the program directory afresh, so this run finds an existing directory that
  // merely lacks the settings file.
  auto without_ini = RunProgram(Kelvan(), Options({"--help"}));
  EXPECT_NE(without_ini.out.find("Im Programmverzeichnis liegt keine KELVAN.INI."),
            std::string::npos)
      << without_ini.out;
  // The lower-case name must be accepted as KELVAN.INI.
  test::WriteFile(program_dir_ / "kelvan.ini", "");
  auto with_ini = RunProgram(Kelvan(), Options({"--help"}));
  // The full stop belongs to the searched text: it matches the sentence about the missing file,
  // not other mentions of the name.
  EXPECT_EQ(with_ini.out.find("KELVAN.INI."), std::string::npos) << with_ini.out;
}

TEST_F(KelvanStartTest, HelpAndVersion) {
  for (const char* help_option : {"--help", "-h"}) {
    auto help = RunProgram(Kelvan(), Options({help_option}));
    EXPECT_EQ(help.exit_code, 0) << help_option;
    EXPECT_NE(help.out.find("Aufruf:"), std::string::npos) << help_option;
    EXPECT_NE(help.out.find("Programmverzeichnis: " + program_dir_.path()), std::string::npos);
  }
  for (const char* version_option : {"--version", "-V"}) {
    auto version = RunProgram(Kelvan(), Options({version_option}));
    EXPECT_EQ(version.out, "Kelvane 1.52 Pro\n") << version_option;
  }
  // A message file of that name is reached by its path.
  test::WriteFile(work_ / "-h", "$KVN-EM /ECHO\r\n");
  RunOptions o = Options({"./-h"});
  o.env["XP"] = host_.path();
  auto message = RunProgram(Kelvan(), o);
  EXPECT_EQ(message.out.find("Aufruf:"), std::string::npos);
  // Getting as far as the missing settings file proves that "./-h" was opened as a message and its
  // marker recognised.
  EXPECT_NE(message.err.find("Datei KELVAN.INI nicht gefunden"), std::string::npos) << message.err;
}

}  // namespace
}  // namespace kvn
