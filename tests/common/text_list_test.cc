#include "common/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/text_reader.h"

namespace kvn {
namespace {

// The list must read the lines every other reader of the system reads.
TEST(TextListTest, LinesAreTheLinesOfTheTextInTheirBlock) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
  } cases[] = {
      {"CrLf", "eins\r\nzwei\r\n\r\ndrei", kWholeLine},
      {"MixedEnds", "a\nb\rc\r\n", kWholeLine},
      {"CutToWidth", "abcdefghij\r\nabc\r\n", 4},
      {"CtrlZEndsTheText",
       "a\r\n\x1a"
       "b\r\n",
       kWholeLine},
      {"Empty", "", kWholeLine},
  };
  for (const Case& c : cases) {
    const TextList list = TextList::Lines(c.text, c.width);
    EXPECT_EQ(list, TextList(SplitTextLines(c.text, c.width))) << c.name;
    EXPECT_EQ(list.Block(), c.text) << c.name;
    for (const std::string_view line : list) {
      // Views into the block, not copies.
      EXPECT_GE(line.data(), list.Block().data()) << c.name;
      EXPECT_LE(line.data() + line.size(), list.Block().data() + list.Block().size()) << c.name;
    }
    EXPECT_EQ(TextList::SortedUniqueLines(c.text, c.width),
              TextList(SortedUniqueLines(c.text, c.width)))
        << c.name;
  }
}

TEST(TextListTest, ChangesLeaveTheBlockAsItWasRead) {
  const std::string text = "eins\r\nzwei\r\ndrei\r\n";
  TextList list = TextList::Lines(text, kWholeLine);
  list.Set(1, "ZWEI");
  list.Insert(0, "null");
  list.push_back("vier");
  list.Erase(3);
  list.Set(0, "Null");  // a text set twice
  EXPECT_EQ(list, (TextList{"Null", "eins", "ZWEI", "vier"}));
  EXPECT_EQ(list.back(), "vier");
  EXPECT_EQ(list.Block(), text);
}

TEST(TextListTest, EqualMeansTheSameTextsInTheSameOrder) {
  EXPECT_EQ(TextList::Lines("a\r\nb\r\n", kWholeLine), (TextList{"a", "b"}));
  EXPECT_NE(TextList::Lines("a\r\nb\r\n", kWholeLine), (TextList{"b", "a"}));
  EXPECT_NE((TextList{"a"}), (TextList{"a", ""}));
  EXPECT_EQ(TextList{}, TextList::Lines("", kWholeLine));
}

}  // namespace
}  // namespace kvn
