/*
 * Tests the string helpers that search, fold, cut, replace and sort CP437 text, and its conversion
 * to and from UTF-8. Case is folded for the ASCII letters alone, so umlauts keep their case and ä
 * does not match Ä.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/cp437.h"
#include "common/line_list.h"

namespace kvn {
namespace {

TEST(UpperAZTest, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(UpperAZ("abc xyz 123 \x84\x94\x81 ~"), "ABC XYZ 123 \x84\x94\x81 ~");
}

TEST(FindNoCaseTest, Table) {
  constexpr std::size_t kNone = std::string_view::npos;
  struct Case {
    const char* needle;
    const char* text;
    // It is npos for an empty needle, too. In "#EN #en#END" the search goes on after two false
    // starts and finds 7.
    std::size_t pos;
  } cases[] = {
      {"$KVN-EM", "$kvn-em /ECHO", 0},
      {"$KVN", "Re: x $Kvn-nm", 6},
      {"abc", "xxABCabc", 2},
      {"", "anything", kNone},
      {"long needle", "short", kNone},
      {"\x84", "\x8e", kNone},  // umlauts are not folded: ä does not match Ä
      {"/tl", "PUFFER /TLX", 7},
      {"#END", "#EN #en#END", 7},  // first characters that lead to no match
      {"#END", "xx#end", 2},
      {"#END", "#EN", kNone},
      {"$X", "ab$", kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(FindNoCase(c.needle, c.text), c.pos) << c.needle;
}

TEST(ReplaceFirstNoCaseTest, ReplacesOnlyTheFirst) {
  std::string line = "a $stardate b $STARDATE";
  EXPECT_TRUE(ReplaceFirstNoCase(line, "$STARDATE", "9799.18"));
  EXPECT_EQ(line, "a 9799.18 b $STARDATE");
  std::string none = "nothing";
  EXPECT_FALSE(ReplaceFirstNoCase(none, "$STARDATE", "x"));
  EXPECT_EQ(none, "nothing");
}

TEST(CutToWidthTest, KeepsTheFirstBytes) {
  EXPECT_EQ(CutToWidth("SPRUECHE.TAG.BAK", 12), "SPRUECHE.TAG");
  EXPECT_EQ(CutToWidth("ab", 12), "ab");
}

TEST(SortedUniqueTest, ByteOrderWithoutDuplicates) {
  const std::vector<std::string> expected = {"",  "10",    "A",     "AB",
                                             "B", "Zebra", "apple", "\x84rger"};
  // Bytes sort as unsigned values: \x84 comes after "a" (0x61), where a signed char would put it
  // before "10".
  std::vector<std::string> texts = {"B", "apple", "A", "B", "Zebra", "\x84rger", "", "AB", "10"};
  EXPECT_EQ(SortedUnique(texts), expected);
  // The same texts as a file of CR LF lines must sort alike, the empty line included.
  std::string file;
  for (const auto& s : texts) file += s + "\r\n";
  EXPECT_EQ(SortedUniqueLines(file, 255), expected);
}

TEST(Cp437Test, ConvertsBothWays) {
  EXPECT_EQ(Cp437ToUtf8("\xC4\xB3\x84\x10"), "─│ä►");
  EXPECT_EQ(Cp437ToUtf8("a\r\n"), "a\r\n");
  EXPECT_EQ(Utf8ToCp437("Änderungen temporär ─"), "\x8enderungen tempor\x84r \xC4");
  EXPECT_EQ(Utf8ToCp437("€ Ж \xff"), "EUR ? ?");  // the replacement table, a bad byte
  // Checks the single-character tables byte by byte; zero, the blank, control bytes and 0x7F are
  // not required to come back.
  for (int b = 1; b < 256; ++b) {
    if (b == 0x20) continue;
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    if (b < 0x20 || b == 0x7F) continue;  // glyphs of control bytes are not typed
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
}

}  // namespace
}  // namespace kvn
