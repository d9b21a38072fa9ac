// The work file is emptied only once this run holds it, never written through a link, and
// renamed only while its name still names it; the poll buffer is replaced whole or not at
// all.
#include "tearline/work_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support.h"

namespace kvn {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Checks how a work file is created, locked, removed and renamed over the poll buffer, using real
// files in a temporary directory. Most tests get a WorkFile from Written(), which creates it with
// the buffer's stat data and fills it through its descriptor, then hand it to
// ReplaceWithWorkFile() or RemoveWorkFile() and read both names back. The WorkFile must live until
// that call is done, because its open descriptor ties the run to its own file even when the name
// has gone to another.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

void Put(const TempFile& work, const std::string& text) {
  ASSERT_TRUE(work);
  ASSERT_EQ(::write(work.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// The poll buffer at `path` as a run resolves it.
FileReplacement Target(const std::string& path) {
  FileReplacement target;
  EXPECT_TRUE(target.Resolve(path).ok()) << path;
  return target;
}

IoStatus Replace(TempFile& work, const std::string& poll) {
  return ReplaceWithWorkFile(work, Target(poll));
}

IoStatus Replace(TempFile&& work, const std::string& poll) {
  return Replace(work, poll);
}

class WorkFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(poll_, "alt");
    // 0640 differs from the 0644 that a usual umask of 022 gives, so a mode that was not carried
    // over shows up.
    ASSERT_EQ(::chmod(poll_.c_str(), 0640), 0);
  }
  test::TempDir dir_;
  std::string poll_ = dir_ / "PUFFER.PP";
  std::string work_ = dir_ / "~KELVAN.TMP";
  std::string victim_ = dir_ / "victim";

  // The work file of a run on PUFFER.PP, holding `text`.
  TempFile Written(const std::string& text) {
    TempFile work = CreateWorkFile(work_, Target(poll_));
    Put(work, text);
    return work;
  }
};

TEST_F(WorkFileTest, ReplacesAnOldOneAndTakesThePollBuffersMode) {
  WriteFile(work_, "old work file content");
  TempFile work = Written("neu");
  EXPECT_EQ(ReadFile(work_), "neu");
  EXPECT_EQ(StatOf(work_).st_mode & 07777, 0640u);
}

TEST_F(WorkFileTest, TheReplacedBufferKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "braucht root (zweiter Benutzer)";
  ASSERT_EQ(::chown(poll_.c_str(), 12345, 12346), 0);
  EXPECT_TRUE(Replace(Written("neu"), poll_).ok());
  const struct stat st = StatOf(poll_);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12346u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(WorkFileTest, AFailedRunRemovesItsOwnWorkFileOnly) {
  TempFile mine = Written("halb");
  mine.Remove();
  EXPECT_FALSE(Exists(work_));
  TempFile replaced = Written("meine Mails");
  ASSERT_EQ(::unlink(work_.c_str()), 0);
  WriteFile(work_, "fremde Mails");
  replaced.Remove();
  EXPECT_EQ(ReadFile(work_), "fremde Mails");
}

TEST_F(WorkFileTest, NeverWritesThroughALink) {
  for (bool symbolic : {true, false}) {
    WriteFile(victim_, "keep me");
    ::unlink(work_.c_str());
    ASSERT_EQ(symbolic ? ::symlink(victim_.c_str(), work_.c_str())
                       : ::link(victim_.c_str(), work_.c_str()),
              0);
    TempFile work = Written("neu");
    EXPECT_EQ(ReadFile(victim_), "keep me") << symbolic;
    EXPECT_EQ(ReadFile(work_), "neu");
  }
}

TEST_F(WorkFileTest, RefusesThePollBufferItself) {
  ASSERT_EQ(::link(poll_.c_str(), work_.c_str()), 0);
  TempFile work = CreateWorkFile(work_, Target(poll_));
  EXPECT_EQ(work.status(), TempFile::Status::kCannotCreate);
  EXPECT_EQ(ReadFile(poll_), "alt");
  EXPECT_EQ(ReadFile(work_), "alt");
}

TEST_F(WorkFileTest, ReplacementRenamesTheWorkFileOverTheBuffer) {
  EXPECT_TRUE(Replace(Written("neu"), poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "neu");
  EXPECT_FALSE(Exists(work_));
}

TEST_F(WorkFileTest, AWorkFileInUseIsLeftToItsRun) {
  // flock belongs to the open file: two opens in one process are two runs.
  TempFile first = Written("erster Lauf");
  const std::string other = dir_ / "ANDERER.PP";
  WriteFile(other, "anderer Puffer");
  TempFile second = CreateWorkFile(work_, Target(other));
  EXPECT_EQ(second.status(), TempFile::Status::kInUse);
  EXPECT_LT(second.fd(), 0);
  EXPECT_EQ(ReadFile(work_), "erster Lauf");
  EXPECT_TRUE(Replace(first, poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "erster Lauf");
  EXPECT_EQ(ReadFile(other), "anderer Puffer");
}

TEST_F(WorkFileTest, AFileThatTookTheWorkFilesNameIsNeverRenamed) {
  // Another run's work file now holds the name: it must not become this buffer.
  TempFile mine = Written("meine Mails");
  ASSERT_EQ(::unlink(work_.c_str()), 0);
  WriteFile(work_, "fremde Mails");
  EXPECT_FALSE(mine.StillNamed());
  EXPECT_FALSE(Replace(mine, poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "alt");
  EXPECT_EQ(ReadFile(work_), "fremde Mails");
}

TEST_F(WorkFileTest, ALinkedBufferIsReplacedAtItsTarget) {
  const std::string link = dir_ / "LINK.PP";
  ASSERT_EQ(::symlink(poll_.c_str(), link.c_str()), 0);
  EXPECT_TRUE(Replace(Written("neu"), link).ok());
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(poll_), "neu");
}

TEST_F(WorkFileTest, AFailedReplacementKeepsBothFiles) {
  // A directory where the buffer should go cannot be renamed over.
  const std::string dir_target = dir_ / "DIR.PP";
  ASSERT_EQ(::mkdir(dir_target.c_str(), 0755), 0);
  WriteFile(dir_target + "/inside", "x");
  EXPECT_FALSE(Replace(Written("neu"), dir_target).ok());
  EXPECT_EQ(ReadFile(work_), "neu");
  EXPECT_EQ(ReadFile(dir_target + "/inside"), "x");
}

TEST_F(WorkFileTest, AcrossFileSystemsTheCopyGoesBesideTheBufferFirst) {
  // /dev/shm is a file system of its own on most machines.
  struct stat shm {};
  if (::stat("/dev/shm", &shm) != 0 || shm.st_dev == StatOf(dir_.path()).st_dev)
    GTEST_SKIP() << "no second file system at hand";
  char name[] = "/dev/shm/kvn-work-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::close(fd);
  TempFile work = CreateWorkFile(name, Target(poll_));
  Put(work, "neu über Dateisysteme");
  EXPECT_TRUE(Replace(work, poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "neu über Dateisysteme");
  EXPECT_EQ(StatOf(poll_).st_mode & 07777, 0640u);
  EXPECT_FALSE(Exists(name));
  ::unlink(name);
}

}  // namespace
}  // namespace kvn
