// The lock file: taken when free, given up after its patience while another open holds
// it, and never a FIFO or a link.
#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

using namespace std::chrono_literals;

TEST(LockFileTest, TakenWhenFreeAndGivenUpWhileHeld) {
  test::TempDir dir;
  const std::string path = dir / "KELVAN.LCK";
  {
    LockFile first;
    ASSERT_TRUE(first.Acquire(path, 0ms));  // created, empty
    EXPECT_EQ(test::ReadFile(path), "");
    // flock belongs to the open file: a second open in this process is another run.
    LockFile second;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Acquire(path, 200ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_FALSE(second.held());
  }
  LockFile again;
  EXPECT_TRUE(again.Acquire(path, 0ms));
}

TEST(LockFileTest, AFifoOrALinkIsNoLock) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
  test::WriteFile(dir / "target", "bleibt");
  ASSERT_EQ(::symlink("target", (dir / "link").c_str()), 0);
  for (const char* name : {"fifo", "link"}) {
    LockFile lock;
    EXPECT_FALSE(lock.Acquire(dir / name, 0ms)) << name;
  }
  EXPECT_EQ(test::ReadFile(dir / "target"), "bleibt");
}

}  // namespace
}  // namespace kvn
