// kelvan --signature as a mail program runs it: standard output holds the block and the
// tagline line and nothing else, in the locale's character set with LF.
#include <gtest/gtest.h>

#include <set>

#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// CP437 files with CR LF, as a point keeps them; "ü" is 0x81, "ß" 0xE1.
constexpr const char* kNetSignatures =
    "#SIGNATUR Privat\r\nBis bald,\r\n\r\nHans M\x81ller\r\n#END\r\n"
    "#SIGNATUR Liste\r\nHans (Sternzeit $STARDATE)\r\n#END\r\n";
// \x81 and \xE1 are single bytes that come out as "üß". A program that copied them unchanged would
// not produce the UTF-8 text the cases expect.
constexpr const char* kEchoSignatures = "#SIGNATUR Echo\r\nGr\x81\xE1 aus dem Echo\r\n#END\r\n";
constexpr const char* kTaglines = "Erste Tagline\r\nZweite Tagline\r\nDritte Tagline\r\n";

// Each test starts with settings, both signature files and three taglines in place, and overwrites
// only what it is about.
class SignatureTest : public ::testing::Test {
 protected:
  // The settings file is empty but must exist: without it --signature ends with exit code 78
  // instead of using its defaults.
  SignatureTest() {
    Ini("");
    test::WriteFile(dir_ / "KELVAN.NMS", kNetSignatures);
    test::WriteFile(dir_ / "KELVAN.SIG", kEchoSignatures);
    test::WriteFile(dir_ / "KELVAN.TAG", kTaglines);
  }
  // Replaces the whole file. Settings of an earlier call are gone, so the cases of a loop do not
  // add up.
  void Ini(const std::string& extra) { test::WriteFile(dir_ / "KELVAN.INI", extra); }
  // --signature goes in front of the given words. The entries of env are set last and so win over
  // those of IsolatedRun. The home also serves as the working directory, since no message file is
  // read.
  test::RunResult Run(std::vector<std::string> args,
                      const std::map<std::string, std::string>& env = {}) {
    args.insert(args.begin(), "--signature");
    RunOptions o = test::IsolatedRun(std::move(args), dir_.path(), home_.path(), home_.path());
    o.unset_env.push_back("XP");  // a mail program's user has no host
    for (auto& [k, v] : env) o.env[k] = v;
    return RunProgram(test::BuiltProgram("kelvan"), o);
  }

  TempDir dir_, home_;
};

TEST_F(SignatureTest, WritesTheLinesAFastRunWouldAppendAndNothingElse) {
  struct Case {
    const char* name;
    std::string ini;
    // The net signature is the default, so an empty list and --net expect the same text.
    // InsertLine adds a line holding one blank, not an empty line, between the block and the
    // tagline.
    std::vector<std::string> args;
    std::string lang;
    std::string expected;
  } const cases[] = {
      {"netmail by default", "", {}, "C.UTF-8", "Bis bald,\n\nHans Müller\n... Erste Tagline\n"},
      {"--net", "", {"--net"}, "C.UTF-8", "Bis bald,\n\nHans Müller\n... Erste Tagline\n"},
      {"--echo", "", {"--echo"}, "C.UTF-8", "Grüß aus dem Echo\n... Erste Tagline\n"},
      {"a locale without umlauts", "", {"--echo"}, "C", "Gr?? aus dem Echo\n... Erste Tagline\n"},
      {"InsertLine",
       "InsertLine = Yes\n",
       {},
       "C.UTF-8",
       "Bis bald,\n\nHans Müller\n \n... Erste Tagline\n"},
      {"no tagline", "UseTagLine = No\n", {}, "C.UTF-8", "Bis bald,\n\nHans Müller\n"},
      {"highlighted",
       "TagHighLight = Yes\n",
       {"--echo"},
       "C.UTF-8",
       "Grüß aus dem Echo\n... *Erste Tagline*\n"},
  };
  for (const Case& c : cases) {
    Ini(c.ini);
    const auto r = Run(c.args, {{"LANG", c.lang}, {"LC_ALL", c.lang}});
    EXPECT_EQ(r.exit_code, 0) << c.name << r.err;
    EXPECT_EQ(r.out, c.expected) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

// A board's signature number counts where the signatures are shuffled, as for the host.
TEST_F(SignatureTest, ExpandsTheStardateInTheBlock) {
  Ini("ShuffleNMSig = Yes\n");
  // S=2 picks the second block, the one with $STARDATE, and T=2 the second tagline.
  test::WriteFile(dir_ / "KELVAN.MAK", "A=liste;S=2;T=2;O=0;\r\n");
  const auto r = Run({"--board=liste"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("Hans (Sternzeit ")) << r.out;
  EXPECT_EQ(r.out.find("$STARDATE"), std::string::npos) << r.out;
  // The value changes with time, so only the text around it is compared.
  EXPECT_TRUE(r.out.ends_with(")\n... Zweite Tagline\n")) << r.out;
}

TEST_F(SignatureTest, TheBoardIsLookedUpInTheGroupsFirstThenInTheMacroFile) {
  Ini("ShuffleNMSig = Yes\n");
  // comp.lang.c++ stands in both files with different numbers. S=2 and T=3 from here give the
  // second block and the third tagline; S=1 and T=1 from KELVAN.MAK would give the first of each.
  test::WriteFile(dir_ / "kelvan.grp", "A=comp.lang.c++;S=2;T=3;O=0;\nA=-liste;S=1;T=2;O=0;\n");
  test::WriteFile(dir_ / "KELVAN.MAK",
                  "A=comp.lang.c++;S=1;T=1;O=0;\r\nA=/ECHO/TALK;S=1;T=2;O=0;\r\n");
  struct Case {
    std::string board;
    std::string first_line;
    std::string tagline;
  } const cases[] = {
      {"comp.lang.c++", "Hans (Sternzeit", "Dritte Tagline"},  // the group wins
      {"-liste", "Bis bald,", "Zweite Tagline"},               // a name beginning with "-"
      {"/ECHO/TALK", "Bis bald,", "Zweite Tagline"},           // only in KELVAN.MAK
      {"unbekannt", "", "Erste Tagline"},                      // no board: a drawn block
  };
  for (const Case& c : cases) {
    // Name and option form one word, so "-liste" cannot be mistaken for an option.
    const auto r = Run({"--board=" + c.board});
    ASSERT_EQ(r.exit_code, 0) << c.board << r.err;
    // An empty first_line fits any output. The unknown board needs that, as its block is drawn at
    // random; its tagline is not, because ShuffleTag is off.
    EXPECT_TRUE(r.out.starts_with(c.first_line)) << c.board << ": " << r.out;
    EXPECT_TRUE(r.out.ends_with("... " + c.tagline + "\n")) << c.board << ": " << r.out;
  }
}

TEST_F(SignatureTest, TenCallsInARowGiveTenDifferentTaglines) {
  std::string taglines;
  for (int i = 1; i <= 20; ++i) taglines += "Tagline Nummer " + std::to_string(i) + "\n";
  test::WriteFile(dir_ / "KELVAN.TAG", taglines);
  // With the last nine barred, the tenth call still has eleven of the twenty to choose from. Each
  // call is a process of its own, so the record has to outlast the run.
  Ini("ShuffleTag = Yes\nNoRepeat = 9\n");
  std::set<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    const auto r = Run({});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The signature blocks contain no "... ", so the first match is the start of the tagline.
    const std::size_t at = r.out.find("... ");
    ASSERT_NE(at, std::string::npos) << r.out;
    seen.insert(r.out.substr(at));
  }
  // Ten free draws from twenty would all differ in only about 7 of 100 attempts, so a lost record
  // shows up nearly always.
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(SignatureTest, ProblemsGoToStandardErrorWithTheirExitCodes) {
  {
    // A control byte in the word reaches the terminal as "?", never as a command.
    const auto r = Run({"--bogus\x1b[2J"});
    // Without --signature an unknown option ends with 2; a caller of this mode gets 64 instead.
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Unbekannte Option: --bogus?[2J (Hilfe: kelvan --help)\n");
  }
  {
    // Takes away the file the constructor wrote, so that only the settings are missing.
    std::remove((dir_ / "KELVAN.INI").c_str());
    const auto r = Run({});
    EXPECT_EQ(r.exit_code, 78);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Fehler: KELVAN.INI nicht gefunden: " + dir_.path() +
                         "KELVAN.INI (kelvan --init legt die Dateien an)\n");
    // The failed run must not record a tagline that was never given out.
    EXPECT_FALSE(test::Exists(dir_ / "KELVAN.HIS"));
  }
}

}  // namespace
}  // namespace kvn
