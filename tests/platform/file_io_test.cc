#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"

namespace kvn {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(OpenRegularFileTest, OpensOnlyRegularFilesAndSaysWhyNot) {
  TempDir dir;
  WriteFile(dir / "file", "abc");
  ASSERT_EQ(mkdir((dir / "dir").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    int error;
  } cases[] = {{"file", 0}, {"dir", EISDIR}, {"fifo", EACCES}, {"missing", ENOENT}};
  for (const auto& c : cases) {
    // The FIFO has no writer, so a plain blocking open for reading would hang the test here
    // instead of failing.
    const RegularFile file = OpenRegularFile(dir / c.name);
    EXPECT_EQ(file.error, c.error) << c.name;
    EXPECT_EQ(static_cast<bool>(file), c.error == 0) << c.name;
    if (file) {
      EXPECT_EQ(file.st.st_size, 3);
    }
  }
}

// The log's open: a regular file with a single name, created when missing (also at the
// end of the user's own link), never a FIFO, a second name or a link swapped in.
TEST(OpenForAppendingTest, OnlyARegularFileWithOneName) {
  TempDir dir;
  WriteFile(dir / "log", "alt");
  WriteFile(dir / "shared", "");
  ASSERT_EQ(::link((dir / "shared").c_str(), (dir / "second").c_str()), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
  ASSERT_EQ(::symlink("log", (dir / "own-link").c_str()), 0);
  ASSERT_EQ(::symlink("new-target", (dir / "own-dangling").c_str()), 0);
  struct Case {
    const char* name;
    int error;
    const char* created;  // the file that now exists, when any
  } cases[] = {{"log", 0, "log"},          {"missing", 0, "missing"},
               {"fifo", EACCES, nullptr},  {"second", EACCES, nullptr},
               {"own-link", 0, "log"},     {"own-dangling", 0, "new-target"},
               {"no/dir", ENOENT, nullptr}};
  for (const auto& c : cases) {
    const RegularFile file = OpenForAppending(dir / c.name);
    EXPECT_EQ(file.error, c.error) << c.name;
    EXPECT_EQ(static_cast<bool>(file), c.error == 0) << c.name;
    if (c.created != nullptr) {
      EXPECT_TRUE(test::Exists(dir / c.created)) << c.name;
    }
  }
  EXPECT_EQ(test::ReadFile(dir / "log"), "alt");
}

TEST(ReadWriteAllTest, WholeRangesAndTheirEnd) {
  TempDir dir;
  UniqueFd out(::open((dir / "f").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  ASSERT_TRUE(WriteAll(out.get(), "0123456789"));
  ASSERT_EQ(out.Close(), 0);
  UniqueFd in(::open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC));
  char buf[16] = {};
  EXPECT_EQ(ReadAllAt(in.get(), buf, 4, 6), 4);
  EXPECT_EQ(std::string(buf, 4), "6789");
  // The read at offset 6 must have left the file position at 0, or this one would not get all 10
  // bytes.
  EXPECT_EQ(ReadAll(in.get(), buf, sizeof buf), 10);  // fewer only at the end
  EXPECT_EQ(ReadAll(in.get(), buf, sizeof buf), 0);
  EXPECT_FALSE(WriteAll(in.get(), "x"));  // not open for writing
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
}  // namespace kvn
