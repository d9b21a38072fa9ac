/*
 * Checks that filling the preview replaces its lines with those of a signature block, in order and
 * without a limit at 300.
 */
#include "selection/preview_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvn {
namespace {

TEST(PreviewLines, FillKeepsOrderAndEqualLines) {
  PreviewLines preview;
  preview.ShownIndex = 7;
  FillPreview(preview, SignatureBlock{"X", {"b", "a", "b"}});
  EXPECT_EQ(preview.lines, (std::vector<std::string>{"b", "a", "b"}));
  FillPreview(preview, SignatureBlock{"Y", {}});
  EXPECT_TRUE(preview.lines.empty());
  // Filling leaves the index alone; keeping it in step is up to the caller.
  EXPECT_EQ(preview.ShownIndex, 7u);
  std::vector<std::string> lines(300, "x");
  lines.back() = "letzte";
  SignatureBlock big{"Z", TextRun(lines)};
  FillPreview(preview, big);
  ASSERT_EQ(preview.lines.size(), 300u);
  EXPECT_EQ(preview.lines.back(), "letzte");
}

}  // namespace
}  // namespace kvn
