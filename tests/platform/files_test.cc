/*
 * Checks the path helpers and the file functions on real files: lookup whatever the case,
 * wildcards, whole reads, and replacing a file through a temporary beside it. Tests that touch the
 * disk build their files in a TempDir of their own, so none depends on another. The writer tests
 * follow the order Open, Write, Prepare, Commit, or let WriteFileAtomically do it in one call,
 * then look at the target and at what is left beside it. FindFirstMatch serves them as the probe
 * for leftover temporaries, so they rely on its finding names that begin with a dot.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(ResolveNoCaseTest, FindsTheFileWhateverItsCase) {
  TempDir dir;
  WriteFile(dir / "kelvan.ini", "x");
  EXPECT_EQ(ResolveNoCase(dir.path(), "KELVAN.INI"), dir / "kelvan.ini");
  WriteFile(dir / "KELVAN.INI", "y");
  // With both spellings present the exact one wins.
  EXPECT_EQ(ResolveNoCase(dir.path(), "KELVAN.INI"), dir / "KELVAN.INI");
  EXPECT_EQ(ResolveNoCase(dir.path(), "Kelvan.Tag"), dir / "Kelvan.Tag");  // new file: as written
  // The directory comes without its trailing slash here, and the name matches neither file
  // exactly; the expected one is also first in byte order ("K" before "k").
  EXPECT_EQ(ResolveNoCase(dir.path().substr(0, dir.path().size() - 1), "kelvan.INI"),
            dir / "KELVAN.INI");
}

// "*" may stand for nothing, "?" needs exactly one character, and "*.*" needs a real dot. In
// "bretter.db1" the stars of "B*T*.DB1" can take "re" and "ter".
TEST(WildcardMatchTest, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.BFG", "point.bfg", true}, {"*.BFG", "POINT.BFGX", false},
               {"*.BFG", ".BFG", true},      {"A?C", "abc", true},
               {"A?C", "ac", false},         {"*", "", true},
               {"*.*", "noext", false},      {"B*T*.DB1", "bretter.db1", true}};
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindFirstMatchTest, TakesByteOrderAndSkipsDirectories) {
  TempDir dir;
  // In byte order "AAA.BFG" comes before "Beta.BFG", so the second lookup would return this
  // directory if directories were not skipped.
  ASSERT_EQ(mkdir((dir / "AAA.BFG").c_str(), 0755), 0);
  WriteFile(dir / "zeta.bfg", "");
  WriteFile(dir / "Beta.BFG", "");
  WriteFile(dir / ".hidden.bfg", "");
  EXPECT_EQ(FindFirstMatch(dir.path(), "*.BFG"), dir / ".hidden.bfg");
  std::remove((dir / ".hidden.bfg").c_str());
  EXPECT_EQ(FindFirstMatch(dir.path(), "*.BFG"), dir / "Beta.BFG");
  EXPECT_EQ(FindFirstMatch(dir.path(), "*.XYZ"), std::nullopt);
}

TEST(ExistsTest, FilesAndDirectories) {
  TempDir dir;
  WriteFile(dir / "f", "");
  EXPECT_TRUE(FileExists(dir / "f"));
  // FileExists asks only whether the name exists, so a directory counts; DirExists tells the two
  // apart.
  EXPECT_TRUE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_TRUE(DirExists(dir.path()));
  EXPECT_FALSE(DirExists(dir / "f"));
  EXPECT_FALSE(DirExists(""));
}

TEST(PathTest, Parts) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
  // The directory part keeps its slash, so putting it before the file name part gives the path
  // back.
  EXPECT_EQ(DirectoryPart("/x/y/msg.txt"), "/x/y/");
  EXPECT_EQ(DirectoryPart("msg.txt"), "");
  EXPECT_EQ(FileNamePart("/x/y/msg.txt"), "msg.txt");
}

TEST(AtomicFileWriterTest, ReplacesWholeAndKeepsTheMode) {
  TempDir dir;
  const std::string target = dir / "list.txt";
  WriteFile(target, "old");
  // 0640 differs from the 0600 that mkstemp gives, so a mode not carried over to the new file
  // would show.
  chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(target, "new content").ok());
  EXPECT_EQ(ReadFile(target), "new content");
  struct stat st {};
  stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFileWriterTest, AbandonedWriterLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string target = dir / "list.txt";
  WriteFile(target, "old");
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target).ok());
    ASSERT_TRUE(writer.Write(std::string(200000, 'x')).ok());
    // Without this check the last one would also pass if no temporary had ever been made.
    EXPECT_TRUE(test::Exists(writer.temp_path()));
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(FindFirstMatch(dir.path(), ".list.txt.*"), std::nullopt);
}

TEST(AtomicFileWriterTest, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "dotfiles").c_str(), 0755), 0);
  WriteFile(dir / "dotfiles/KELVAN.TAG", "old");
  ASSERT_EQ(symlink((dir / "dotfiles/KELVAN.TAG").c_str(), (dir / "KELVAN.TAG").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir / "KELVAN.TAG", "new").ok());
  struct stat st {};
  // lstat looks at the link itself; a rename onto the link's own path would have left a regular
  // file here.
  ASSERT_EQ(lstat((dir / "KELVAN.TAG").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(dir / "dotfiles/KELVAN.TAG"), "new");
}

// What a killed run left beside the file goes with the next write of that file; a
// temporary that a running writer holds, and every other name, stays.
TEST(AtomicFileWriterTest, RemovesTheTemporariesAKilledRunLeft) {
  TempDir dir;
  const std::string target = dir / "list.txt";
  WriteFile(target, "old");
  const char* stale[] = {".list.txt.AbC123", ".list.txt.zz9ZZ9"};
  // Only the first has the form of a temporary, six letters or digits after the dot, and it is
  // spared by its lock. The others have seven characters, five, another file's name, or no leading
  // dot.
  const char* kept[] = {".list.txt.Held01", ".list.txt.backup1", ".list.txt.AbC12",
                        ".other.txt.AbC123", "list.txt.AbC123"};
  for (const char* name : stale) WriteFile(dir / name, "half");
  ::chmod((dir / stale[1]).c_str(), 0);
  for (const char* name : kept) WriteFile(dir / name, "keep");
  // A flock lasts as long as its open file description, so this descriptor must stay open across
  // the write below.
  UniqueFd held(::open((dir / kept[0]).c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);

  ASSERT_TRUE(WriteFileAtomically(target, "new").ok());
  EXPECT_EQ(ReadFile(target), "new");
  for (const char* name : stale) EXPECT_FALSE(test::Exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_EQ(ReadFile(dir / name), "keep") << name;
}

// A writer's own temporary is held while it is written: another writer of the same file
// leaves it alone.
TEST(AtomicFileWriterTest, ARunningWritersTemporaryIsNeverTaken) {
  TempDir dir;
  const std::string target = dir / "list.txt";
  AtomicFileWriter first;
  ASSERT_TRUE(first.Open(target).ok());
  ASSERT_TRUE(WriteFileAtomically(target, "second").ok());
  EXPECT_TRUE(test::Exists(first.temp_path()));
  ASSERT_TRUE(first.Write("first").ok());
  ASSERT_TRUE(first.Prepare().ok());
  ASSERT_TRUE(WriteFileAtomically(target, "third").ok());  // prepared: still held
  ASSERT_TRUE(first.Commit().ok());
  // The last commit wins, although its text was written before "third".
  EXPECT_EQ(ReadFile(target), "first");
  EXPECT_EQ(FindFirstMatch(dir.path(), ".list.txt.*"), std::nullopt);
}

TEST(AtomicFileWriterTest, KeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "braucht root (zweiter Benutzer)";
  TempDir dir;
  const std::string target = dir / "list.txt";
  WriteFile(target, "old");
  // Owner and group differ, so that mixing them up would show.
  ASSERT_EQ(::chown(target.c_str(), 12345, 12346), 0);
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(target, "new").ok());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12346u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file the user may not write fails as a read-only directory does, and nothing
// changes; root may write it, so root may replace it. The report names the file, never
// its temporary.
TEST(AtomicFileWriterTest, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  // The directory is open to everyone, so a refusal can come only from the file's own mode.
  const std::string target = dir / "list.txt";
  WriteFile(target, "old");
  ::chmod(target.c_str(), 0444);
  // The result must fit an exit status, as it may come from a child: 0 is replaced, 5 the expected
  // refusal, 1 any other failure.
  const auto attempt = [&] {
    const IoStatus s = WriteFileAtomically(target, "new");
    if (s.ok()) return 0;
    const bool as_directory = s.error == kDosAccessDenied && s.operation == kOpCreate &&
                              s.path == target;
    return as_directory ? 5 : 1;
  };
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(target.c_str(), 12345, 12345), 0);
    const pid_t pid = ::fork();
    // Root passes over mode bits, so a child gives up root and tries as the file's owner. The
    // group goes first, because after setuid the right to change it is gone; 90 says that this
    // step failed. _exit keeps the child out of the rest of the test and of the parent's exit
    // handlers.
    if (pid == 0) ::_exit(::setgid(12345) == 0 && ::setuid(12345) == 0 ? attempt() : 90);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
  } else {
    EXPECT_EQ(attempt(), 5);
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(FindFirstMatch(dir.path(), ".list.txt.*"), std::nullopt);
  if (::geteuid() == 0) {
    EXPECT_EQ(attempt(), 0);
    EXPECT_EQ(ReadFile(target), "new");
  }
}

TEST(AtomicFileWriterTest, MissingDirectoryIsPathNotFound) {
  TempDir dir;
  IoStatus s = WriteFileAtomically(dir / "nope/list.txt", "x");
  // A missing directory gives the same code as a missing file does in the test below.
  EXPECT_EQ(s.error, kDosFileNotFound);
}

TEST(ReadWholeFileTest, MissingFileIsError2) {
  TempDir dir;
  ReadResult r = ReadWholeFile(dir / "missing");
  EXPECT_EQ(r.status.error, kDosFileNotFound);
  // The explicit length keeps the NUL and the "b" after it; a plain literal would end at "a".
  WriteFile(dir / "f", std::string("a\0b", 3));
  EXPECT_EQ(ReadWholeFile(dir / "f").data, std::string("a\0b", 3));
}

}  // namespace
}  // namespace kvn
