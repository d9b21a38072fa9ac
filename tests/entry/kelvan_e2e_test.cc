// The real kelvan at its start: run mode, banner, switch report, and the silent or
// spoken ends of the interactive start-up.
#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

class KelvanStartTest : public ::testing::Test {
 protected:
  RunOptions Options(std::vector<std::string> args) {
    RunOptions o;
    o.args = std::move(args);
    o.env["KELVAN_DIR"] = program_dir_.path();
    o.env["HOME"] = home_.path();
    o.cwd = work_.path();
    return o;
  }
  std::string Kelvan() const { return test::BuiltProgram("kelvan"); }

  TempDir program_dir_, home_, work_, host_;
};

std::string Underline(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "─";
  return s;
}

TEST_F(KelvanStartTest, TearlineBannerAndSwitchReport) {
  const std::string banner = "Kelvane 1.52 Pro Tearlinemodul by the Kelvane team";
  const std::string head = banner + "\n" + Underline(banner.size()) + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string report;
  } cases[] = {
      {{"", "/tl"}, "Fehler: Keine Datei angegeben!\n"},
      {{"PUFFER.PP", "/tl"}, "LogFile wird nicht erstellt\n"},
      {{"PUFFER.PP", "/TL/LOG/CHECK"},
       "Logfile wird erstellst\nACHTUNG: Programm arbeitet nur temporär\n"},
  };
  for (const auto& c : cases) {
    auto r = RunProgram(Kelvan(), Options(c.args));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.substr(0, head.size() + c.report.size()), head + c.report) << r.out;
  }
}

TEST_F(KelvanStartTest, InteractiveWithoutXpAsksForEnter) {
  test::WriteFile(work_ / "file", "");
  for (std::string xp :
       {std::string("<unset>"), std::string(""), work_ / "file", work_ / "missing"}) {
    RunOptions o = Options({"MSG"});
    if (xp == "<unset>")
      o.unset_env.push_back("XP");
    else
      o.env["XP"] = xp;
    auto r = RunProgram(Kelvan(), o);  // no input at all: end of input counts as Enter
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "Umgebungsvariable XP nicht gesetzt - Enter zum Beenden\n") << xp;
  }
}

TEST_F(KelvanStartTest, SilentEndsLeaveTheMessageUntouched) {
  const std::string plain = "Hallo Welt\r\nText\r\n";
  test::WriteFile(work_ / "plain.msg", plain);
  for (std::vector<std::string> args :
       {std::vector<std::string>{}, {"plain.msg"}, {"missing.msg"}, {"/TL", "plain.msg"}}) {
    RunOptions o = Options(args);
    o.env["XP"] = host_.path();
    auto r = RunProgram(Kelvan(), o);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(test::ReadFile(work_ / "plain.msg"), plain);
}

TEST_F(KelvanStartTest, MarkerWithoutIniSaysSo) {
  const std::string msg = "$KVN-EM /ECHO\r\nText\r\n";
  test::WriteFile(work_ / "echo.msg", msg);
  RunOptions o = Options({"echo.msg"});
  o.env["XP"] = host_.path();
  auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Datei KELVAN.INI nicht gefunden - Enter zum Beenden\n");
  EXPECT_EQ(test::ReadFile(work_ / "echo.msg"), msg);
}

TEST_F(KelvanStartTest, PackagedProgramMakesItsFolderInTheHome) {
  // No KELVAN_DIR and no KELVAN.INI beside the executable: ~/.config/kelvane/ is used
  // and made, so that the log of the first run can be written.
  test::WriteFile(work_ / "PUFFER", "");
  RunOptions o = Options({"PUFFER", "/TL/LOG"});
  o.unset_env.push_back("KELVAN_DIR");
  auto r = RunProgram(Kelvan(), o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.find("Fehler"), std::string::npos) << r.out;
  EXPECT_TRUE(test::Exists(home_ / ".config/kelvane/KELVAN.LOG"));
}

TEST_F(KelvanStartTest, HelpAndVersion) {
  auto help = RunProgram(Kelvan(), Options({"--help"}));
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("Aufruf:"), std::string::npos);
  EXPECT_NE(help.out.find("Programmverzeichnis: " + program_dir_.path()), std::string::npos);
  auto version = RunProgram(Kelvan(), Options({"--version"}));
  EXPECT_EQ(version.out, "Kelvane 1.52 Pro\n");
}

}  // namespace
}  // namespace kvn
