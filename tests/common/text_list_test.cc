/*
 * Checks TextList and TextRun against plain vectors of strings. A list built from a text must hold
 * the lines that SplitTextLines and SortedUniqueLines give for it, as views into the block it
 * owns. Changing, inserting or appending texts goes beside that block and must not touch it. A
 * TextRun is a window on a shared list, and the last test holds PushBlockText to views cut from
 * the list's own block.
 */
#include "common/text_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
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
      // The end of a line may equal the end of the block: "drei" in CrLf has no line end after it,
      // so its last byte is the block's last byte.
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
  // Index 1 is still "zwei" here. After the insert at 0 it would be "eins", so the order of these
  // calls decides which text changes.
  list.Set(1, "ZWEI");
  list.Insert(0, "null");
  list.push_back("vier");
  list.Set(0, "Null");  // a text set twice
  EXPECT_EQ(list, (TextList{"Null", "eins", "ZWEI", "drei", "vier"}));
  EXPECT_EQ(list.back(), "vier");
  EXPECT_EQ(list.Block(), text);
}

TEST(TextListTest, EqualMeansTheSameTextsInTheSameOrder) {
  EXPECT_EQ(TextList::Lines("a\r\nb\r\n", kWholeLine), (TextList{"a", "b"}));
  EXPECT_NE(TextList::Lines("a\r\nb\r\n", kWholeLine), (TextList{"b", "a"}));
  // An empty text counts as an entry, so lists of one and two texts differ even though the second
  // text adds no characters.
  EXPECT_NE((TextList{"a"}), (TextList{"a", ""}));
  EXPECT_EQ(TextList{}, TextList::Lines("", kWholeLine));
}

// Runs share one list and keep it alive; copies see the same texts.
TEST(TextRunTest, RunsShareTheirListAndOutliveItsOwner) {
  TextRun second;
  {
    auto list = std::make_shared<TextList>(TextList::OnBlock("eins\r\nzwei\r\ndrei"));
    list->PushBlockText(list->Block().substr(0, 4));
    list->push_back("neu");
    // "eins\r\n" and "zwei\r\n" take 6 bytes each, so "drei" starts at 12. "zwei" is not pushed:
    // the list holds eins, neu, drei, mixing block texts with one of its own.
    list->PushBlockText(list->Block().substr(12, 4));
    const TextRun first(list, 0, 2);
    // The arguments after the list are the first index and a count: (1, 2) gives neu and drei,
    // while (0, 2) above gives eins and neu. When the scope closes, `second` is the last holder of
    // the list.
    second = TextRun(list, 1, 2);
    EXPECT_EQ(first, (std::vector<std::string>{"eins", "neu"}));
    EXPECT_EQ(first[0].data(), list->Block().data());  // no copy of the block's text
  }
  const TextRun copy = second;
  EXPECT_EQ(copy, (std::vector<std::string>{"neu", "drei"}));
  EXPECT_EQ(copy.back(), "drei");
  EXPECT_EQ(TextRun(), TextRun(std::vector<std::string>{}));
  EXPECT_EQ((TextRun{"a", "b"}), (std::vector<std::string>{"a", "b"}));
}

TEST(TextListTest, PushBlockTextTakesOnlyTextOfTheBlock) {
  TextList list = TextList::OnBlock("abc");
  // Same characters at another address: what counts is where the text lies, not what it says.
  const std::string elsewhere = "abc";
  EXPECT_THROW(list.PushBlockText(elsewhere), std::logic_error);
  list.PushBlockText(list.Block().substr(1));
  // Only "bc" is there, so the refused push left no entry behind.
  EXPECT_EQ(list, (TextList{"bc"}));
}

}  // namespace
}  // namespace kvn
