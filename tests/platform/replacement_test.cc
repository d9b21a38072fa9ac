// The target of a replacement, resolved once: which file a name leads to, what refuses
// it (reported under the name as given), and the check that the file replaced is the
// file that was read.
#include "platform/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"

namespace kvn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr uid_t kOther = 23457;
constexpr uid_t kThird = 23458;

TEST(FileReplacementTest, ResolvesTheNameOnceByTheLinkRule) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  ASSERT_EQ(::symlink("file", (dir / "own-link").c_str()), 0);
  ASSERT_EQ(::symlink("nothing", (dir / "dangling").c_str()), 0);
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("folder", (dir / "folder-link").c_str()), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    // Another user's link to a third user's file: followed by nobody else.
    WriteFile(dir / "thirds", "y");
    ASSERT_EQ(::chown((dir / "thirds").c_str(), kThird, kThird), 0);
    ASSERT_EQ(::symlink("thirds", (dir / "foreign").c_str()), 0);
    ASSERT_EQ(::lchown((dir / "foreign").c_str(), kOther, kOther), 0);
  }
  struct Case {
    const char* name;
    bool needs_root;
    int error;             // DOS number of Resolve
    const char* replaced;  // the name in its folder that the replacement renames over
    bool exists;
  } cases[] = {
      {"file", false, 0, "file", true},
      {"new", false, 0, "new", false},
      {"own-link", false, 0, "file", true},
      {"dangling", false, 0, "dangling", false},        // the link itself gets the new file
      {"folder-link", false, 0, "folder-link", false},  // no regular file at its end
      {"foreign", true, kDosAccessDenied, nullptr, false},
      {"none/file", false, kDosFileNotFound, nullptr, false},
  };
  for (const Case& c : cases) {
    if (c.needs_root && !root) continue;
    SCOPED_TRACE(c.name);
    FileReplacement target;
    const IoStatus s = target.Resolve(dir / c.name);
    EXPECT_EQ(s.error, c.error);
    if (!s.ok()) {
      EXPECT_EQ(s.path, dir / c.name);
      EXPECT_EQ(s.operation, kOpCreate);
      continue;
    }
    EXPECT_EQ(target.dir() + target.name(), dir / c.replaced);
    EXPECT_EQ(target.exists(), c.exists);
    EXPECT_EQ(target.path(), dir / c.name);
  }
}

// The file read must be the file replaced: another file under the name, or the same file
// grown by a mail the host appended, stops the rename (ESTALE) and changes nothing.
TEST(FileReplacementTest, RenamesOnlyOverTheFileThatWasRead) {
  TempDir dir;
  const UniqueFd dir_fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const char* change : {"none", "appended", "swapped"}) {
    SCOPED_TRACE(change);
    WriteFile(dir / "PUFFER", "alt");
    WriteFile(dir / "neu", "neu");
    FileReplacement target;
    ASSERT_TRUE(target.Resolve(dir / "PUFFER").ok());
    const RegularFile read = target.OpenForReading();
    ASSERT_TRUE(read);
    target.ExpectUnchanged(read.st);
    const std::string now = std::string(change) == "none" ? "alt" : "alt + Mail";
    if (std::string(change) == "appended") {
      const UniqueFd out(::open((dir / "PUFFER").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
      ASSERT_EQ(::write(out.get(), " + Mail", 7), 7);
    } else if (std::string(change) == "swapped") {
      WriteFile(dir / "other", now);
      ASSERT_EQ(::rename((dir / "other").c_str(), (dir / "PUFFER").c_str()), 0);
    }
    const int err = target.RenameOver(dir_fd.get(), "neu");
    if (std::string(change) == "none") {
      EXPECT_EQ(err, 0);
      EXPECT_EQ(ReadFile(dir / "PUFFER"), "neu");
    } else {
      EXPECT_EQ(err, ESTALE);
      EXPECT_EQ(ReadFile(dir / "PUFFER"), now);
      EXPECT_EQ(ReadFile(dir / "neu"), "neu");
    }
  }
}

}  // namespace
}  // namespace kvn
