// The work file is made afresh and never written through a link; the poll buffer is
// replaced whole or not at all.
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

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

void Put(const UniqueFd& fd, const std::string& text) {
  ASSERT_EQ(::write(fd.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

class WorkFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(poll_, "alt");
    ASSERT_EQ(::chmod(poll_.c_str(), 0640), 0);
  }
  test::TempDir dir_;
  std::string poll_ = dir_ / "PUFFER.PP";
  std::string work_ = dir_ / "~KELVAN.TMP";
  std::string victim_ = dir_ / "victim";
};

TEST_F(WorkFileTest, ReplacesAnOldOneAndTakesThePollBuffersMode) {
  WriteFile(work_, "old work file content");
  UniqueFd fd = CreateWorkFile(work_, StatOf(poll_));
  ASSERT_TRUE(fd);
  Put(fd, "neu");
  EXPECT_EQ(ReadFile(work_), "neu");
  EXPECT_EQ(StatOf(work_).st_mode & 07777, 0640u);
}

TEST_F(WorkFileTest, NeverWritesThroughALink) {
  for (bool symbolic : {true, false}) {
    WriteFile(victim_, "keep me");
    ::unlink(work_.c_str());
    ASSERT_EQ(symbolic ? ::symlink(victim_.c_str(), work_.c_str())
                       : ::link(victim_.c_str(), work_.c_str()),
              0);
    UniqueFd fd = CreateWorkFile(work_, StatOf(poll_));
    ASSERT_TRUE(fd);
    Put(fd, "neu");
    EXPECT_EQ(ReadFile(victim_), "keep me") << symbolic;
    EXPECT_EQ(ReadFile(work_), "neu");
  }
}

TEST_F(WorkFileTest, RefusesThePollBufferItself) {
  ASSERT_EQ(::link(poll_.c_str(), work_.c_str()), 0);
  EXPECT_FALSE(CreateWorkFile(work_, StatOf(poll_)));
  EXPECT_EQ(ReadFile(poll_), "alt");
  EXPECT_EQ(ReadFile(work_), "alt");
}

TEST_F(WorkFileTest, ReplacementRenamesTheWorkFileOverTheBuffer) {
  WriteFile(work_, "neu");
  EXPECT_TRUE(ReplaceWithWorkFile(work_, poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "neu");
  EXPECT_FALSE(Exists(work_));
}

TEST_F(WorkFileTest, ALinkedBufferIsReplacedAtItsTarget) {
  const std::string link = dir_ / "LINK.PP";
  ASSERT_EQ(::symlink(poll_.c_str(), link.c_str()), 0);
  WriteFile(work_, "neu");
  EXPECT_TRUE(ReplaceWithWorkFile(work_, link).ok());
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
  WriteFile(work_, "neu");
  EXPECT_FALSE(ReplaceWithWorkFile(work_, dir_target).ok());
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
  WriteFile(name, "neu über Dateisysteme");
  EXPECT_TRUE(ReplaceWithWorkFile(name, poll_).ok());
  EXPECT_EQ(ReadFile(poll_), "neu über Dateisysteme");
  EXPECT_EQ(StatOf(poll_).st_mode & 07777, 0640u);
  EXPECT_FALSE(Exists(name));
  ::unlink(name);
}

}  // namespace
}  // namespace kvn
