#include "common/line_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/text_reader.h"

namespace kvn {
namespace {

using namespace std::string_literals;

// The bulk load of a file's lines must give what sorting its split lines gives.
std::vector<std::string> Reference(std::string_view text, std::size_t width) {
  return SortedUnique(SplitTextLines(text, width));
}

TEST(SortedUniqueLinesTest, ByteOrderWithoutDuplicates) {
  const std::string text = "B\r\napple\r\nA\r\nB\r\nZebra\r\n\x84rger\r\n\r\nAB\r\n10\r\n";
  const std::vector<std::string> expected = {"",  "10",    "A",     "AB",
                                             "B", "Zebra", "apple", "\x84rger"};
  EXPECT_EQ(SortedUniqueLines(text, kWholeLine), expected);
}

TEST(SortedUniqueLinesTest, TrickyLinesAsSortedUniqueOrdersThem) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
  } cases[] = {
      {"Empty", "", kWholeLine},
      {"OnlyEmptyLines", "\r\n\r\n\n\r", kWholeLine},
      // A zero byte and the end of a line look alike to the 8-byte chunks.
      {"ZeroBytes", "ab\0\r\nab\r\nab\0\0\r\nab\0\r\n"s, kWholeLine},
      {"PrefixesAtChunkEdges",
       "abcdefgh\r\nabcdefg\r\nabcdefghi\r\nabcdefgh\r\nabcdefghijklmnop\r\nabcdefghijklmnopq\r\n",
       kWholeLine},
      {"LongSharedBeginnings",
       "Hans' Point in K\x94ln (2:2457/400.12)\r\nHans' Point in K\x94ln (2:2457/400.1)\r\n"
       "Hans' Point in K\x94ln (2:2457/400.12)\r\nHans' Point in K\x94ln (2:2457/400.2)\r\n",
       kWholeLine},
      {"HighBytesAfterLow", "\xff\r\n\x7f\r\n\x80\x80\r\n\x80\r\n", kWholeLine},
      {"CutToWidthMakesDuplicates", "abcdefghiX\r\nabcdefghiY\r\nabc\r\n", 9},
      {"LineEndsAndCtrlZ", "b\ra\n\nc\r\n\x1a z\r\n", kWholeLine},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SortedUniqueLines(c.text, c.width), Reference(c.text, c.width)) << c.name;
  }
}

// Lines from a small alphabet with long common beginnings, so that every pass and every
// tie between lines that end within a chunk occurs.
TEST(SortedUniqueLinesTest, RandomTextsAsSortedUniqueOrdersThem) {
  std::mt19937 draws(20261222);
  const std::string alphabet = "ab\0\x84\xff"s;
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const std::string stem(static_cast<std::size_t>(draws() % 30), 'a');
    const int lines = static_cast<int>(draws() % 60);
    for (int i = 0; i < lines; ++i) {
      text += stem.substr(0, draws() % (stem.size() + 1));
      const int tail = static_cast<int>(draws() % 12);
      for (int k = 0; k < tail; ++k) text += alphabet[draws() % alphabet.size()];
      text += draws() % 4 == 0 ? "\n" : "\r\n";
    }
    for (std::size_t width : {kWholeLine, std::size_t{7}, std::size_t{8}, std::size_t{9},
                              std::size_t{14}, std::size_t{20}}) {
      ASSERT_EQ(SortedUniqueLines(text, width), Reference(text, width))
          << "round " << round << ", width " << width;
    }
  }
}

}  // namespace
}  // namespace kvn
