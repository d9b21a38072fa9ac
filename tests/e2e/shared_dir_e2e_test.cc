// Another local user in a folder that both may write: what she plants there (a link to a
// file of the victim's, a FIFO, a name swapped while a run works) never makes the real
// kelvan read, replace or append to a file it was not meant to, and what a user sets up
// with links of her own (dotfiles, a linked program directory, /home -> /data/home, the
// host's linked XP) keeps working. Runs as root with two users made for the purpose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board_db_builder.h"
#include "test_support.h"

namespace kvn {
namespace {

using test::Exists;
using test::ReadFile;
using test::RunOptions;
using test::RunProgram;
using test::RunResult;
using test::TempDir;
using test::WriteFile;

struct User {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The user `name`, made (without a home) when missing.
User TestUser(const std::string& name) {
  if (::getpwnam(name.c_str()) == nullptr) {
    const std::string add = "useradd -M -d /nonexistent -s /usr/sbin/nologin " + name;
    EXPECT_EQ(std::system(add.c_str()), 0) << add;
  }
  const passwd* pw = ::getpwnam(name.c_str());
  if (pw == nullptr) return {};
  return {pw->pw_uid, pw->pw_gid};
}

void Own(const std::string& path, const User& user) {
  ASSERT_EQ(::lchown(path.c_str(), user.uid, user.gid), 0) << path;
}

// A symbolic link at `at` to `target`, owned by `owner`.
void Plant(const std::string& target, const std::string& at, const User& owner) {
  ::unlink(at.c_str());
  ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
  Own(at, owner);
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

const std::string kSecret = "geheime Zeile\n";
const std::string kMail = "EMP: /BOARD/TEST\r\nLEN: 14\r\nMAILER: Host 1.0\r\n\r\n--- Host 1.0\r\n";

class SharedDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "braucht root: zwei Benutzer werden angelegt";
    victim_ = TestUser("kvnopfer");
    other_ = TestUser("kvnfremd");
    ASSERT_NE(victim_.uid, 0u);
    ASSERT_NE(other_.uid, 0u);
    // A folder that others may write, without the sticky bit (whose link protection
    // would hide what the program itself does).
    for (const TempDir* d : {&shared_, &xp_}) ASSERT_EQ(::chmod(d->path().c_str(), 0777), 0);
    for (const TempDir* d : {&home_, &work_}) Own(d->path(), victim_);
    secret_ = home_ / ".bashrc";
    WriteFile(secret_, kSecret);
    Own(secret_, victim_);
    Mine(shared_ / "KELVAN.INI", "FastRunEM = Yes\r\nNoRepeat = 3\r\n");
    Mine(shared_ / "KELVAN.TEA", "Eigene Tearline\r\n");
    Mine(shared_ / "KELVAN.TAG", "Eigene Tagline\r\n");
    Mine(shared_ / "KELVAN.ORG", "Eigener Origin\r\n");
    Mine(shared_ / "KELVAN.SIG", "#SIGNATUR Privat\r\nGruss\r\n#END\r\n");
    Mine(work_ / "PUFFER.PP", kMail);
    Mine(work_ / "MSG.TXT", "$KVN-EM /ECHO/TEST\r\nText\r\n");
  }

  // A file of the victim's.
  void Mine(const std::string& path, const std::string& content) {
    WriteFile(path, content);
    Own(path, victim_);
  }

  // kelvan run by `user` (root when none), its program directory `program_dir`.
  RunResult Kelvan(std::vector<std::string> args, const User* user = nullptr,
                   const std::string& program_dir = "") {
    return Run("kelvan", std::move(args), user, program_dir);
  }

  RunResult Run(const std::string& program, std::vector<std::string> args, const User* user,
                const std::string& program_dir = "") {
    RunOptions o = test::IsolatedRun({}, program_dir.empty() ? shared_.path() : program_dir,
                                     home_.path(), work_.path());
    o.env["XP"] = xp_.path();
    if (user == nullptr) {
      o.args = std::move(args);
      return RunProgram(test::BuiltProgram(program), o);
    }
    o.args = {"--reuid=" + std::to_string(user->uid), "--regid=" + std::to_string(user->gid),
              "--clear-groups", "--", test::BuiltProgram(program)};
    o.args.insert(o.args.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/setpriv", o);
  }

  void ExpectSecretKept() {
    EXPECT_EQ(ReadFile(secret_), kSecret);
    const struct stat st = StatOf(secret_);
    EXPECT_EQ(st.st_uid, victim_.uid);
    EXPECT_EQ(st.st_nlink, 1u);
  }

  User victim_, other_;
  TempDir shared_, xp_, home_, work_;
  std::string secret_;
};

// Each of the program's files in the shared folder, planted as the other user's link to
// the victim's file: the victim's tearline run reads, replaces and appends to none of it.
TEST_F(SharedDirTest, TearlineRunFollowsNoForeignLink) {
  struct Case {
    const char* name;
    const char* error;  // how a line the run must show on standard error begins
  } cases[] = {
      {"KELVAN.LOG", "Fehler: Logfile kann nicht geschrieben werden: "},
      {"KELVAN.TEA", ""},
      {"KELVAN.HIS", ""},
      {"KELVAN.INI", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string planted = shared_ / c.name;
    const std::string kept = planted + ".mine";
    if (Exists(planted)) {
      ASSERT_EQ(::rename(planted.c_str(), kept.c_str()), 0);
    }
    Plant(secret_, planted, other_);
    Mine(work_ / "PUFFER.PP", kMail);
    const RunResult r = Kelvan({"PUFFER.PP", "/TL", "/LOG"}, &victim_);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out;
    if (*c.error != '\0') {
      EXPECT_EQ(r.err.find(c.error), 0u) << r.err;
    }
    EXPECT_EQ(ReadFile(work_ / "PUFFER.PP").find("geheime"), std::string::npos);
    ExpectSecretKept();
    ASSERT_EQ(::unlink(planted.c_str()), 0);
    if (Exists(kept)) {
      ASSERT_EQ(::rename(kept.c_str(), planted.c_str()), 0);
    }
  }
}

// A poll buffer named through the other user's link to the victim's file is not opened.
TEST_F(SharedDirTest, APollBufferBehindAForeignLinkIsNotTouched) {
  Plant(secret_, shared_ / "PUFFER.PP", other_);
  const ino_t before = StatOf(secret_).st_ino;
  const RunResult r = Kelvan({shared_ / "PUFFER.PP", "/TL"}, &victim_);
  EXPECT_EQ(r.err.find("Fehler: Puffer kann nicht geöffnet werden: " + shared_ / "PUFFER.PP"), 0u)
      << r.err;
  ExpectSecretKept();
  EXPECT_EQ(StatOf(secret_).st_ino, before);
}

// A FIFO at KELVAN.LOG hangs nothing: the log is refused and the run goes on.
TEST_F(SharedDirTest, AFifoAsTheLogIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((shared_ / "KELVAN.LOG").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((shared_ / "KELVAN.LOG").c_str(), 0666), 0);
  Own(shared_ / "KELVAN.LOG", other_);
  const RunResult r = Kelvan({"PUFFER.PP", "/TL", "/LOG"}, &victim_);
  EXPECT_EQ(r.err, "Fehler: Logfile kann nicht geschrieben werden: " + shared_ / "KELVAN.LOG" +
                       " (Zugriff verweigert)\n");
  EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out;
}

// A second name of the log (a hard link the other user made where she may) is refused:
// appending would write into her file as well.
TEST_F(SharedDirTest, ALogWithASecondNameIsRefused) {
  Mine(shared_ / "KELVAN.LOG", "");
  ASSERT_EQ(::link((shared_ / "KELVAN.LOG").c_str(), (xp_ / "gesammelt").c_str()), 0);
  const RunResult r = Kelvan({"PUFFER.PP", "/TL", "/LOG"}, &victim_);
  EXPECT_EQ(r.err, "Fehler: Logfile kann nicht geschrieben werden: " + shared_ / "KELVAN.LOG" +
                       " (Zugriff verweigert)\n");
  EXPECT_EQ(ReadFile(xp_ / "gesammelt"), "");
}

// The message run: a planted ORIGIN.KVN in the host's folder is refused as a read-only
// file is (error 5, the message as the host wrote it); planted lists send nothing of the
// victim's file out.
TEST_F(SharedDirTest, MessageRunFollowsNoForeignLink) {
  Plant(secret_, xp_ / "ORIGIN.KVN", other_);
  RunResult r = Kelvan({"MSG.TXT"}, &victim_);
  EXPECT_EQ(r.exit_code, 5) << r.out << r.err;
  EXPECT_EQ(r.err,
            "Laufzeitfehler 5: Zugriff verweigert: " + xp_.path() + "ORIGIN.KVN (beim Anlegen)\n");
  EXPECT_EQ(ReadFile(work_ / "MSG.TXT"), "$KVN-EM /ECHO/TEST\r\nText\r\n");
  ExpectSecretKept();
  ASSERT_EQ(::unlink((xp_ / "ORIGIN.KVN").c_str()), 0);

  for (const char* list : {"KELVAN.TAG", "KELVAN.ORG", "KELVAN.SIG"})
    Plant(secret_, shared_ / list, other_);
  r = Kelvan({"MSG.TXT"}, &victim_);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadFile(work_ / "MSG.TXT").find("geheime"), std::string::npos);
  EXPECT_EQ(ReadFile(xp_ / "ORIGIN.KVN").find("geheime"), std::string::npos);
  ExpectSecretKept();
}

// The importer's target: a planted link is refused, and a read-only target is reported
// under its own name, never under the name of a temporary file.
TEST_F(SharedDirTest, ImportRefusalsNameTheUsersFile) {
  Mine(work_ / "neu.txt", "Neue Tagline\n");
  ASSERT_EQ(::chmod((shared_ / "KELVAN.TAG").c_str(), 0444), 0);
  RunResult r = Kelvan({"--import-taglines", "neu.txt"}, &victim_);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Laufzeitfehler 5: Zugriff verweigert: " + shared_.path() +
                       "KELVAN.TAG (beim Anlegen)\n");

  Plant(secret_, shared_ / "KELVAN.TAG", other_);
  r = Kelvan({"--import-taglines", "neu.txt"}, &victim_);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_NE(r.err.find("Laufzeitfehler 5: Zugriff verweigert: " + shared_.path() + "KELVAN.TAG"),
            std::string::npos)
      << r.err;
  ExpectSecretKept();
}

// boardmak in the shared program folder: the other user's link at KELVAN.MAK, or at
// KELVAN.BAK when the old macro file holds values of the user's that go there, is
// refused with error 5, and the victim's file stays as it was.
TEST_F(SharedDirTest, BoardmakFollowsNoForeignLink) {
  WriteFile(xp_ / "BRETTER.DB1", test::BoardsDb({"A/EINS", "A/ZWEI"}).bytes());
  for (const char* name : {"KELVAN.MAK", "KELVAN.BAK"}) {
    SCOPED_TRACE(name);
    Mine(shared_ / "KELVAN.MAK", "A=/EINS;S=2;T=5;O=1;\r\n");
    Plant(secret_, shared_ / name, other_);
    const RunResult r = Run("boardmak", {}, &victim_);
    EXPECT_EQ(r.exit_code, 5) << r.out << r.err;
    EXPECT_NE(r.err.find("Laufzeitfehler 5: Zugriff verweigert: " + shared_.path() + name),
              std::string::npos)
        << r.err;
    ExpectSecretKept();
    ASSERT_EQ(::unlink((shared_ / name).c_str()), 0);
  }
}

// What must keep working: the user's own link to a file in her dotfiles (it stays a link,
// its file is replaced or appended to), a program directory that is her own link, a
// folder link in the path (/home -> /data/home), and an XP that is a link of the host's
// account.
TEST_F(SharedDirTest, OwnAndFolderLinksKeepWorking) {
  TempDir dotfiles;
  Own(dotfiles.path(), victim_);
  for (const char* name : {"KELVAN.TEA", "KELVAN.TAG", "KELVAN.HIS"}) {
    Mine(dotfiles / name, std::string(name) == "KELVAN.TEA" ? "Tearline aus dotfiles\r\n" : "");
    ::unlink((shared_ / name).c_str());
    Plant(dotfiles / name, shared_ / name, victim_);
  }
  Mine(dotfiles / "KELVAN.TAG", "Tagline aus dotfiles\r\n");
  // The program directory as the user's own link, the host's folder as the host's.
  Plant(shared_.path(), home_ / "kelvane", victim_);
  Plant(xp_.path(), home_ / "xp", other_);
  // /home -> /data/home: a folder link of root's in the path of the message.
  TempDir root;
  ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((root / "data").c_str(), 0755), 0);
  Plant(work_.path(), root / "data/home", {});
  Plant("data/home", root / "home", {});

  RunResult r = Kelvan({root / "home/PUFFER.PP", "/TL"}, &victim_, home_ / "kelvane/");
  EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out << r.err;
  EXPECT_NE(ReadFile(work_ / "PUFFER.PP").find("Tearline aus dotfiles"), std::string::npos);
  EXPECT_NE(ReadFile(dotfiles / "KELVAN.HIS").find("Tearline=--- Tearline aus dotfiles"),
            std::string::npos);

  Mine(work_ / "neu.txt", "Neue Tagline\n");
  r = Kelvan({"--import-taglines", "neu.txt"}, &victim_, home_ / "kelvane/");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  struct stat st {};
  ASSERT_EQ(::lstat((shared_ / "KELVAN.TAG").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(ReadFile(dotfiles / "KELVAN.TAG").find("Neue Tagline"), std::string::npos);

  r = Kelvan({root / "home/MSG.TXT"}, &victim_, home_ / "kelvane/");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(ReadFile(work_ / "MSG.TXT").find("Tagline aus dotfiles"), std::string::npos);
}

// Root's poll through the point user's link to the point user's buffer: the link's owner
// owns the file it names, so it is followed, and the buffer stays the point user's.
TEST_F(SharedDirTest, RootPollsThroughThePointUsersLink) {
  Plant(work_ / "PUFFER.PP", home_ / "PUFFER.PP", victim_);
  ASSERT_EQ(::chmod((work_ / "PUFFER.PP").c_str(), 0640), 0);
  const RunResult r = Kelvan({home_ / "PUFFER.PP", "/TL"});
  EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out;
  EXPECT_NE(ReadFile(work_ / "PUFFER.PP").find("Eigene Tearline"), std::string::npos)
      << ReadFile(work_ / "PUFFER.PP");
  const struct stat st = StatOf(work_ / "PUFFER.PP");
  EXPECT_EQ(st.st_uid, victim_.uid);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The other user swaps names while root's run works (at its last step before the
// replacement, through a preloaded shim): the buffer that is replaced is the buffer that
// was read, and a root-only file never gets her content.
class SwapTest : public SharedDirTest {
 protected:
  void SetUp() override {
    SharedDirTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(::chmod(root_only_.path().c_str(), 0700), 0);
    WriteFile(root_file_, "nur root\n");
    ASSERT_EQ(::chmod(root_file_.c_str(), 0600), 0);
  }

  RunResult SwappedRun(std::vector<std::string> args, const std::string& from,
                       const std::string& to) {
    RunOptions o = test::IsolatedRun(std::move(args), shared_.path(), home_.path(), work_.path());
    o.env["LD_PRELOAD"] = KVN_SWAP_SHIM;
    const char* asan = std::getenv("ASAN_OPTIONS");
    o.env["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    o.env["KVN_SWAP_FROM"] = from;
    o.env["KVN_SWAP_TO"] = to;
    return RunProgram(test::BuiltProgram("kelvan"), o);
  }

  void ExpectRootFileKept() {
    EXPECT_EQ(ReadFile(root_file_), "nur root\n");
    const struct stat st = StatOf(root_file_);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }

  TempDir root_only_, theirs_;
  std::string root_file_ = root_only_ / "ROOT.DAT";
};

// Her link swapped from her own buffer to the root-only file: the run replaces her
// buffer, which it read, and nothing else.
TEST_F(SwapTest, ALinkSwappedToAnotherFileLeavesThatFile) {
  const std::string buffer = theirs_ / "PUFFER.PP";
  WriteFile(buffer, kMail);
  Own(buffer, other_);
  Plant(buffer, shared_ / "PUFFER.PP", other_);
  Plant(root_file_, shared_ / "swap", other_);
  const RunResult r =
      SwappedRun({shared_ / "PUFFER.PP", "/TL"}, shared_ / "swap", shared_ / "PUFFER.PP");
  EXPECT_NE(r.out.find("Mails bearbeitet: 1/1\n"), std::string::npos) << r.out << r.err;
  ExpectRootFileKept();
  EXPECT_NE(ReadFile(buffer).find("Eigene Tearline"), std::string::npos);
  EXPECT_EQ(StatOf(buffer).st_uid, other_.uid);
}

// The buffer's own name given to another file (a mail the host appended by rewriting the
// file, or her swap): the run fails, removes its work file and changes nothing; /CHECK
// makes the same check.
TEST_F(SwapTest, ABufferReplacedDuringTheRunIsLeftAsItIs) {
  for (const bool check : {false, true}) {
    SCOPED_TRACE(check ? "/CHECK" : "plain");
    Mine(work_ / "PUFFER.PP", kMail);
    const std::string swapped_in = kMail + kMail;
    Mine(work_ / "NEU.PP", swapped_in);
    std::vector<std::string> args = {"PUFFER.PP", "/TL"};
    if (check) args.push_back("/CHECK");
    const RunResult r = SwappedRun(args, work_ / "NEU.PP", work_ / "PUFFER.PP");
    EXPECT_EQ(r.err,
              "Fehler: Puffer wurde während des Laufs geändert: PUFFER.PP - Puffer bleibt "
              "unverändert\n");
    EXPECT_EQ(r.out.find("Mails bearbeitet"), std::string::npos);
    EXPECT_EQ(ReadFile(work_ / "PUFFER.PP"), swapped_in);
    EXPECT_FALSE(Exists(work_ / "~KELVAN.TMP"));
  }
}

}  // namespace
}  // namespace kvn
