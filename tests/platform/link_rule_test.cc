// The link rule, case by case: chains of links with their owners, walked by a user who is
// neither root nor the owner of anything else here.
#include "platform/link_rule.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>
#include <string>
#include <vector>

#include "test_support.h"

namespace kvn {
namespace {

constexpr uid_t kMe = 23456;
constexpr uid_t kOther = 23457;
constexpr uid_t kRoot = 0;

struct Case {
  const char* what;
  std::vector<uid_t> links;  // owners of the links from the name on; empty: no link
  uid_t target_owner;
  bool target_there;
  int error;  // what the walk ends with
};

TEST(LinkRuleTest, EachLinkOfTheChainIsChecked) {
  if (::geteuid() != 0) GTEST_SKIP() << "braucht root: Links anderer Besitzer";
  const Case cases[] = {
      {"no link", {}, kMe, true, 0},
      {"own link", {kMe}, kMe, true, 0},
      {"own link to another's file", {kMe}, kOther, true, 0},
      {"root's link", {kRoot}, kMe, true, 0},
      {"another's link to my file", {kOther}, kMe, true, EACCES},
      {"another's link to her own file", {kOther}, kOther, true, 0},
      {"my link to her link to my file", {kMe, kOther}, kMe, true, EACCES},
      {"her link to my link to my file", {kOther, kMe}, kMe, true, EACCES},
      {"her links to her file", {kOther, kOther}, kOther, true, 0},
      {"root's link to her link to my file", {kRoot, kOther}, kMe, true, EACCES},
      {"own link to nothing", {kMe}, kMe, false, ENOENT},
      {"another's link to nothing", {kOther}, kMe, false, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string target = dir / "target";
    if (c.target_there) {
      test::WriteFile(target, "x");
      ASSERT_EQ(::chown(target.c_str(), c.target_owner, c.target_owner), 0);
    }
    // name -> l1 -> ... -> target, each link owned as the case says.
    std::string next = target;
    for (std::size_t i = c.links.size(); i-- > 0;) {
      const std::string link = dir / ("link" + std::to_string(i));
      ASSERT_EQ(::symlink(i + 1 == c.links.size() ? "target" : next.c_str(), link.c_str()), 0);
      ASSERT_EQ(::lchown(link.c_str(), c.links[i], c.links[i]), 0);
      next = link;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(kMe) != 0 || ::setuid(kMe) != 0) ::_exit(90);
      const LinkChainEnd end = FollowTrustedLinks(next);
      const bool named = end.error != 0 || end.path == target;
      ::_exit(named ? end.error : 91);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.error);
  }
}

// Links among the folders of the path are the system's to follow, whoever owns them.
TEST(LinkRuleTest, FolderLinksAreFollowedAsTheSystemDoes) {
  test::TempDir dir;
  ASSERT_EQ(::mkdir((dir / "data").c_str(), 0755), 0);
  test::WriteFile(dir / "data/KELVAN.TAG", "x");
  ASSERT_EQ(::symlink("data", (dir / "home").c_str()), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown((dir / "home").c_str(), kOther, kOther), 0);
  }
  const LinkChainEnd end = FollowTrustedLinks(dir / "home/KELVAN.TAG");
  EXPECT_EQ(end.error, 0);
  EXPECT_EQ(end.path, dir / "home/KELVAN.TAG");
  EXPECT_FALSE(end.through_link);
}

}  // namespace
}  // namespace kvn
