// kelvan --init on real folders: what it writes, what it leaves alone, and its errors.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/cp437.h"
#include "config/config_file.h"
#include "config/config_keys.h"
#include "entry/embedded_file.h"
#include "entry/init_run.h"
#include "test_support.h"

namespace kvn {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::TempDir;

// In the order in which the program creates and reports them; the expected output below is built
// from it.
const char* const kWritten[] = {"KELVAN.SIG", "KELVAN.NMS", "KELVAN.TAG",
                                "KELVAN.ORG", "KELVAN.TEA", "KELVAN.INI"};

class InitTest : public ::testing::Test {
 protected:
  RunOptions Options(std::vector<std::string> args) {
    RunOptions o =
        test::IsolatedRun(std::move(args), program_dir_.path(), home_.path(), work_.path());
    o.unset_env.push_back("XP");
    return o;
  }
  std::string Kelvan() const { return test::BuiltProgram("kelvan"); }
  // The example file as a Linux editor wants it: UTF-8, LF.
  static std::string LinuxText(const std::string& example) {
    // The examples are kept in CP437 with CR LF. Converting them here and dropping each CR gives
    // what the program should have written itself.
    std::string out;
    for (char c : Cp437ToUtf8(test::ReadFile(std::string(KVN_SOURCE_DIR) + "/examples/" + example)))
      if (c != '\r') out += c;
    return out;
  }

  TempDir program_dir_, home_, work_;
};

TEST_F(InitTest, WritesTheSamplesAsUtf8AndTheSettingsToStartWith) {
  // Paths are shown as the user gave them; KELVAN_DIR must hold from anywhere.
  const std::string dir = work_ / "neu/kelvane";
  // Neither neu nor neu/kelvane exists, so both levels have to be created and reported, the outer
  // one first.
  auto r = RunProgram(Kelvan(), Options({"--init", "neu/kelvane"}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string expected = "angelegt: neu/\nangelegt: neu/kelvane/\n";
  for (const char* name : kWritten) expected += "angelegt: neu/kelvane/" + std::string(name) + "\n";
  expected += "Nächste Schritte:\n  export KELVAN_DIR=" + dir +
              "   # in ~/.profile: Kelvane nimmt dann dieses Verzeichnis\n";
  // Only the start is compared in full; of the later steps just the key words are checked, so
  // their wording may change.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected) << r.out;
  for (const std::string step :
       {"export XP=", "  boardmak   #", "  kelvan --check-setup   #", "kelvan-edit", "kelvan-poll"})
    EXPECT_NE(r.out.find(step), std::string::npos) << step;

  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  // The mask removes the file type and keeps the permission bits. The parent directory is checked
  // too, since it is created on the way and must be just as private.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat((work_ / "neu").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  for (const char* name : {"KELVAN.SIG", "KELVAN.NMS", "KELVAN.TAG", "KELVAN.ORG", "KELVAN.TEA"})
    EXPECT_EQ(test::ReadFile(dir + "/" + name), LinuxText(name)) << name;
  EXPECT_FALSE(test::Exists(dir + "/KELVAN.MAK"));

  const std::string ini = test::ReadFile(dir + "/KELVAN.INI");
  EXPECT_EQ(ini.find('\r'), std::string::npos);
  EXPECT_NE(ini.find("für"), std::string::npos);
  // Reading the file back through the program's own loader shows that the UTF-8 text with LF is
  // also valid as settings. The loader gets the directory with a slash at the end.
  Settings settings;
  ASSERT_TRUE(LoadConfig(dir + "/", settings));
  EXPECT_TRUE(settings.ShuffleEMSig && settings.ShuffleNMSig && settings.ShuffleTag &&
              settings.ShuffleOrg);
  EXPECT_EQ(settings.NoRepeat, 10);
}

TEST_F(InitTest, EveryKeyOfTheSettingsIsExplainedByAComment) {
  std::string ini;
  for (const EmbeddedFile& file : InitSampleFiles())
    if (file.name == "KELVAN.INI") ini = InitFileText(file);
  for (const ConfigKey& key : ConfigKeys()) {
    // The line feed in front keeps a key from matching inside a longer name or within a comment.
    const std::string line = "\n" + std::string(key.name) + " = ";
    const std::size_t at = ini.find(line);
    ASSERT_NE(at, std::string::npos) << key.name;
    // `at` is the line feed that ends the line above, so the search starts one before it and finds
    // where that line begins. In "\n; x\nNoRepeat = " at is 4, before is 0, and ini[1] is the
    // semicolon. If the line above is the first of the file, npos + 1 wraps to 0, which is right
    // as well.
    const std::size_t before = ini.rfind('\n', at - 1);
    EXPECT_EQ(ini[before + 1], ';') << key.name << ": no comment right above";
  }
}

TEST_F(InitTest, WithoutADirectoryTheProgramDirectoryIsUsed) {
  auto r = RunProgram(Kelvan(), Options({"--init"}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // KELVAN_DIR is already set in this run, so the advice to export it is left out.
  EXPECT_EQ(r.out.find("export KELVAN_DIR"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("angelegt: " + program_dir_ / "KELVAN.INI\n"), std::string::npos) << r.out;

  RunOptions o = Options({"--init"});
  // Assigned, not appended: the list from Options() also removes XP, which the next line sets.
  o.unset_env = {"KELVAN_DIR"};
  o.env["XP"] = "/srv/point xp";
  auto home = RunProgram(Kelvan(), o);
  ASSERT_EQ(home.exit_code, 0) << home.err;
  EXPECT_TRUE(test::Exists(home_ / ".config/kelvane/KELVAN.INI"));
  // The path holds a blank, so the suggested command needs quotes to work when pasted into a
  // shell.
  EXPECT_NE(home.out.find("  export XP='/srv/point xp'   #"), std::string::npos) << home.out;
}

TEST_F(InitTest, NamesTakenInAnyCaseAreLeftAlone) {
  // The names below are joined to it without a separator, so it has to end in a slash.
  const std::string dir = program_dir_.path();
  test::WriteFile(dir + "kelvan.sig", "meine Signatur\n");
  // The target does not exist. A check that follows links would take the name for free, and
  // writing would then create a file elsewhere.
  ASSERT_EQ(::symlink((work_ / "elsewhere").c_str(), (dir + "KELVAN.TAG").c_str()), 0);
  ASSERT_EQ(::symlink((work_ / "other.org").c_str(), (dir + "Kelvan.Org").c_str()), 0);
  test::WriteFile(work_ / "other.org", "fremd\n");
  // A directory holds the name just as a file does, and it must be reported without turning the
  // run into a failure.
  ASSERT_EQ(::mkdir((dir + "KELVAN.tea").c_str(), 0700), 0);
  auto r = RunProgram(Kelvan(), Options({"--init", dir}));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* kept : {"kelvan.sig", "KELVAN.TAG", "Kelvan.Org", "KELVAN.tea"})
    EXPECT_NE(r.out.find("vorhanden, nicht geändert: " + dir + kept + "\n"), std::string::npos)
        << kept << "\n"
        << r.out;
  for (const char* made : {"KELVAN.NMS", "KELVAN.INI"})
    EXPECT_NE(r.out.find("angelegt: " + dir + made + "\n"), std::string::npos) << made;
  EXPECT_EQ(test::ReadFile(dir + "kelvan.sig"), "meine Signatur\n");
  EXPECT_FALSE(test::Exists(work_ / "elsewhere"));
  EXPECT_EQ(test::ReadFile(work_ / "other.org"), "fremd\n");

  // A second run finds everything and changes nothing.
  const std::string ini = test::ReadFile(dir + "KELVAN.INI");
  auto again = RunProgram(Kelvan(), Options({"--init", dir}));
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.out.find("angelegt:"), std::string::npos) << again.out;
  // Together with the missing "angelegt:" this shows that a repeated --init cannot undo the user's
  // own settings.
  EXPECT_EQ(test::ReadFile(dir + "KELVAN.INI"), ini);
}

TEST_F(InitTest, FailuresNameThePathAndTheReasonAndLeaveNoPart) {
  test::WriteFile(work_ / "file", "x");
  struct Case {
    std::vector<std::string> args;
    // Empty means no limit. With 100 bytes the first file to be written, KELVAN.SIG, already
    // fails, so the message names that one.
    std::optional<long> size_limit;
    int exit_code;
    std::string err;
  } cases[] = {
      {{"--init", "a", "b"}, {}, 64, "Fehler: kelvan --init nimmt höchstens ein Verzeichnis\n"},
      {{"--init", work_ / "file"},
       {},
       3,
       "Fehler: Programmverzeichnis kann nicht geöffnet werden: " + work_ / "file/" +
           " (Pfad nicht gefunden)\n"},
      {{"--init", work_ / "full"},
       100,
       101,
       "Fehler: Datei kann nicht angelegt werden: " + work_ / "full/KELVAN.SIG" +
           " (Schreibfehler)\n"},
  };
  for (const Case& c : cases) {
    RunOptions o = Options(c.args);
    o.file_size_limit = c.size_limit;
    auto r = RunProgram(Kelvan(), o);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back();
    EXPECT_EQ(r.err, c.err);
  }
  // A cut-off file would count as taken in the next run and would never be completed.
  EXPECT_FALSE(test::Exists(work_ / "full/KELVAN.SIG"));
}

}  // namespace
}  // namespace kvn
