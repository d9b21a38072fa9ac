/*
 * Checks how BoxAddressSuffix turns a host directory's box file into the text that ends an origin
 * line. The table test writes small directories and compares the whole suffix, with and without a
 * final slash on the path; the second test makes the read fail and expects the error back instead
 * of a suffix.
 */
#include "finish/box_address.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

TEST(BoxAddressTest, FromTheFirstBoxFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // The address and point are cut out by column, not by key: the worked example has 8 digits
    // where "Boxname=" stands and 10 where "Pointname=" stands, and still gives " (9:999/99.5)". A
    // line shorter than its key gives an empty part, hence " (.)".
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
    // path() ends in "/"; the path without it must give the same suffix.
    std::string without_slash = dir.path();
    without_slash.pop_back();
    for (const std::string& host_dir : {dir.path(), without_slash}) {
      const Result<std::string> suffix = BoxAddressSuffix(host_dir);
      ASSERT_TRUE(suffix.ok()) << c.what << ": " << FormatRuntimeError(suffix.status());
      EXPECT_EQ(*suffix, c.expected) << c.what << " in " << host_dir;
    }
  }
}

// A box file that opens but cannot be read is the caller's failure to report, not the
// fallback address.
TEST(BoxAddressTest, ABoxFileThatCannotBeReadIsReturnedAsAFailure) {
  test::TempDir dir;
  // A regular file that opens and whose first read fails (address 0 is never mapped).
  std::filesystem::create_symlink("/proc/self/mem", dir / "POINT.BFG");
  const Result<std::string> suffix = BoxAddressSuffix(dir.path());
  ASSERT_FALSE(suffix.ok());
  EXPECT_EQ(FormatRuntimeError(suffix.status()),
            "Laufzeitfehler 100: " + DosErrorText(kDosReadError) + ": " + dir / "POINT.BFG" +
                " (beim Lesen)");
}

}  // namespace
}  // namespace kvn
