/*
 * Checks how the point address behind an origin is built from a box file. Each case fills a fresh
 * directory and compares the suffix, once with the directory's final slash and once without. The
 * address is cut out by position: 8 characters go from the first line and 10 from the second.
 */
#include "finish/box_address.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

TEST(BoxAddressTest, FromTheFirstBoxFile) {
  struct Case {
    const char* what;
    // Name and content, written in this order. The last case creates b.BFG first, so creation
    // order alone cannot make A.bfg win.
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  } cases[] = {
      {"no box file", {{"BRETTER.DB1", "x"}}, " (Unknown)"},
      {"host's layout",
       {{"POINT.BFG", "Boxname=2:2457/400\r\nPointname=12\r\nUsername=Hans\r\n"}},
       " (2:2457/400.12)"},
      {"worked example",
       {{"X.BFG",
         "12345678"
         "9:999/99\r\n"
         "1234567890"
         "5\r\n"}},
       " (9:999/99.5)"},
      {"short lines become empty", {{"X.BFG", "Box\r\nPoint\r\n"}}, " (.)"},
      {"empty file", {{"X.BFG", ""}}, " (.)"},
      {"LF line ends", {{"X.BFG", "Boxname=1:2/3\nPointname=4\n"}}, " (1:2/3.4)"},
      {"first in byte order, extension case-blind",
       {{"b.BFG", "Boxname=2:2/2\r\nPointname=2\r\n"},
        {"A.bfg", "Boxname=1:1/1\r\nPointname=1\r\n"}},
       " (1:1/1.1)"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    for (const auto& [name, content] : c.files) test::WriteFile(dir / name, content);
    EXPECT_EQ(BoxAddressSuffix(dir.path()), c.expected) << c.what;
    std::string without_slash = dir.path();
    without_slash.pop_back();
    EXPECT_EQ(BoxAddressSuffix(without_slash), c.expected) << c.what << ", without final /";
  }
}

}  // namespace
}  // namespace kvn
