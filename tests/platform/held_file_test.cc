/*
 * Tests which leftover files may be cleared away: a file goes only if it is a regular file without
 * a lock on it, and a name counts as another file's temporary only by its exact shape. Hold takes
 * locks in the test process, while AsUser runs a call under another uid in a forked child and
 * brings the result back as an exit code.
 */
#include "platform/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "test_support.h"

namespace kvn {
namespace {

using test::Exists;
using test::TempDir;
using test::WriteFile;

constexpr uid_t kOwner = 12345;
constexpr uid_t kOtherUser = 12346;

// A lock as a running run holds it: its own open of the file.
UniqueFd Hold(const std::string& path) {
  // The lock lives as long as this open of the file, so the caller has to keep the returned
  // descriptor for as long as the file should count as held.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_TRUE(fd) << path;
  EXPECT_EQ(::flock(fd.get(), LOCK_EX | LOCK_NB), 0) << path;
  return fd;
}

// `body` in a child process that runs as `uid`; its exit code.
int AsUser(uid_t uid, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first, since the right to change it is lost with setuid. 90 means the change
    // of user failed; 99 below means the child did not exit normally.
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(RemoveUnlessHeldTest, RemovesOnlyARegularFileNobodyHolds) {
  TempDir dir;
  WriteFile(dir / "old", "x");
  WriteFile(dir / "held", "x");
  WriteFile(dir / "read-only", "x");
  ::chmod((dir / "read-only").c_str(), 0444);
  ASSERT_EQ(::mkdir((dir / "dir").c_str(), 0755), 0);
  // The link points to a held file but is expected as kNotRemoved, not kHeld: the link itself is
  // judged, not its target.
  ASSERT_EQ(::symlink((dir / "held").c_str(), (dir / "link").c_str()), 0);
  const UniqueFd lock = Hold(dir / "held");
  // The read-only file can go because unlinking needs write permission on the directory, not on
  // the file.
  struct Case {
    const char* name;
    Removal removal;
    bool remains;
  } cases[] = {{"old", Removal::kRemoved, false},   {"read-only", Removal::kRemoved, false},
               {"held", Removal::kHeld, true},      {"missing", Removal::kGone, false},
               {"dir", Removal::kNotRemoved, true}, {"link", Removal::kNotRemoved, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(RemoveUnlessHeld(dir / c.name), c.removal) << c.name;
    EXPECT_EQ(Exists(dir / c.name), c.remains) << c.name;
  }
}

// A file this user may neither read nor write: the kernel's lock table decides.
TEST(RemoveUnlessHeldTest, AFileThatCannotBeOpenedIsJudgedByItsLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "braucht root (zweiter Benutzer)";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  // Mode 0600 under kOwner keeps kOtherUser from opening either file, while the directory's 0777
  // still lets that user delete there.
  for (const char* name : {"old", "held"}) {
    WriteFile(dir / name, "x");
    ASSERT_EQ(::chown((dir / name).c_str(), kOwner, kOwner), 0);
    ::chmod((dir / name).c_str(), 0600);
  }
  const UniqueFd lock = Hold(dir / "held");
  EXPECT_EQ(AsUser(kOtherUser,
                   [&] {
                     // An exit code carries only eight bits, so the two results are packed into
                     // one number as tens and units.
                     return static_cast<int>(RemoveUnlessHeld(dir / "old")) * 10 +
                            static_cast<int>(RemoveUnlessHeld(dir / "held"));
                   }),
            static_cast<int>(Removal::kRemoved) * 10 + static_cast<int>(Removal::kHeld));
  EXPECT_FALSE(Exists(dir / "old"));
  EXPECT_TRUE(Exists(dir / "held"));
}

// A temporary is a dot, the full name, a dot and exactly six letters or digits: aB3xY is too
// short, aB3xYz1 too long, and aB3-Yz holds a hyphen.
TEST(TemporaryNameTest, Table) {
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {{".KELVAN.MAK.aB3xYz", true},   {".KELVAN.MAK.aB3xY", false},
               {".KELVAN.MAK.aB3xYz1", false}, {".KELVAN.MAK.aB3-Yz", false},
               {"KELVAN.MAK.aB3xYz", false},   {".KELVAN.BAK.aB3xYz", false},
               {".KELVAN.MAKXaB3xYz", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsTemporaryNameOf(c.name, "KELVAN.MAK"), c.temporary) << c.name;
}

}  // namespace
}  // namespace kvn
