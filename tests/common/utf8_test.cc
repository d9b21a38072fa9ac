/*
 * Feeds DecodeUtf8At single sequences and IsWellFormedUtf8 whole texts. A step reports a
 * character, a bad sequence or one cut off by the end of the text; in the last two cases the code
 * is 0 and the length still says how many bytes the step covers.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

using Kind = Utf8Step::Kind;

TEST(DecodeUtf8AtTest, Table) {
  struct Case {
    const char* what;
    std::string_view bytes;
    Kind kind;
    char32_t code;
    // In "\xE2\x80x" the first two bytes fit together, so the bad step covers 2 and leaves the x.
    // In "\xE0\x80\x80" the second byte already can't follow E0, so only the lead counts.
    std::size_t length;
  } cases[] = {
      {"ascii", "A", Kind::kChar, U'A', 1},
      {"two bytes", "\xC3\xBC", Kind::kChar, U'ü', 2},
      {"three bytes", "\xE2\x80\x9E", Kind::kChar, U'„', 3},
      {"four bytes", "\xF0\x9F\x98\x80", Kind::kChar, 0x1F600, 4},
      {"stray continuation", "\x81x", Kind::kBad, 0, 1},
      {"overlong lead", "\xC0\xAF", Kind::kBad, 0, 1},
      {"overlong three", "\xE0\x80\x80", Kind::kBad, 0, 1},
      {"surrogate", "\xED\xA0\x80", Kind::kBad, 0, 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", Kind::kBad, 0, 1},
      {"broken after one", "\xE2\x80x", Kind::kBad, 0, 2},
      {"cut off", "\xE2\x80", Kind::kCut, 0, 2},
      {"lead F5", "\xF5\x80", Kind::kBad, 0, 1},
  };
  for (const auto& c : cases) {
    const Utf8Step step = DecodeUtf8At(c.bytes, 0);
    EXPECT_EQ(step.kind, c.kind) << c.what;
    EXPECT_EQ(step.code, c.code) << c.what;
    EXPECT_EQ(step.length, c.length) << c.what;
  }
}

TEST(IsWellFormedUtf8Test, WholeTexts) {
  EXPECT_TRUE(IsWellFormedUtf8(""));
  // The final "e" is a literal of its own because a \x escape takes in every hex digit that
  // follows it.
  EXPECT_TRUE(
      IsWellFormedUtf8("Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                       "e"));
  EXPECT_FALSE(IsWellFormedUtf8("Sch\x94ne"));  // CP437 ö
  EXPECT_FALSE(IsWellFormedUtf8("ende \xC3"));
}

}  // namespace
}  // namespace kvn
