// The static text drawing: word wrap, cut of long words, centring with character 3,
// line breaks at CR (with or without LF), one character per row in one column.
#include <gtest/gtest.h>

#include "case_name.h"
#include "tv_test_support.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

using testing::HeadlessApp;

// name becomes part of the test's name, so it has to be unique and free of blanks. rows holds
// height strings of width characters, with blanks filling what the text leaves.
struct TextCase {
  const char* name;
  int width;
  int height;
  std::string text;
  std::vector<std::string> rows;
};

class StaticTextDrawing : public ::testing::TestWithParam<TextCase> {};

TEST_P(StaticTextDrawing, LaysOutTheRows) {
  const TextCase& c = GetParam();
  HeadlessApp h;
  // On the desktop at (1, 1): screen column 1, rows from 2.
  h.app.desk_top->Insert(
      std::make_unique<TStaticText>(TRect(1, 1, 1 + c.width, 1 + c.height), c.text));
  h.app.FlushScreen();
  std::vector<std::string> rows;
  for (int y = 0; y < c.height; ++y) rows.push_back(h.screen.RowText(2 + y, 1, c.width));
  EXPECT_EQ(rows, c.rows);
}

// Centring puts the smaller half of the rest on the left: 11 - 5 leaves 3 and 3, 10 - 3 leaves 3
// and 4. The literal for character 3 stands apart where a hex digit follows, since "\x03abc" would
// be read as one long escape; before "Mitte" this is not needed. "eins zwei" has 9 characters, so
// it shares a row at width 9 and breaks at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticTextDrawing,
    ::testing::Values(
        TextCase{"Short", 10, 1, "Hallo", {"Hallo     "}},
        TextCase{"WordsThatFitExactly", 9, 2, "eins zwei drei", {"eins zwei", "drei     "}},
        TextCase{"WrapBeforeTheWordThatDoesNotFit",
                 8,
                 3,
                 "eins zwei drei",
                 {"eins    ", "zwei    ", "drei    "}},
        TextCase{"LongWordIsCutAtTheWidth", 4, 3, "abcdefghij", {"abcd", "efgh", "ij  "}},
        TextCase{"BlanksAtTheRowStartAreSkipped", 6, 2, "abc     def", {"abc   ", "def   "}},
        TextCase{"Centred", 11, 1, "\x03Mitte", {"   Mitte   "}},
        TextCase{"CentredOddRest",
                 10,
                 1,
                 "\x03"
                 "abc",
                 {"   abc    "}},
        TextCase{"CarriageReturnBreaks", 5, 3, "a\rb", {"a    ", "b    ", "     "}},
        TextCase{"LineFeedAfterCarriageReturnIsSkipped", 5, 2, "a\r\nb", {"a    ", "b    "}},
        TextCase{"CarriageReturnEndsCentring",
                 6,
                 2,
                 "\x03"
                 "ab\rcd",
                 {"  ab  ", "cd    "}},
        TextCase{"CentringAgainAfterABreak",
                 6,
                 2,
                 "ab\r\x03"
                 "cd",
                 {"ab    ", "  cd  "}},
        TextCase{"OneColumnShowsOneCharacterPerRow",
                 1,
                 9,
                 "\xDA\xB3\xB3\xB3\xB3\xB3\xB3\xB3\xC0",
                 {"\xDA", "\xB3", "\xB3", "\xB3", "\xB3", "\xB3", "\xB3", "\xB3", "\xC0"}},
        TextCase{"TextLongerThanTheViewIsCut", 3, 1, "\xC4\xC4\xC4\xC4\xC4", {"\xC4\xC4\xC4"}},
        TextCase{"EmptyText", 3, 2, "", {"   ", "   "}}),
    [](const ::testing::TestParamInfo<TextCase>& param_info) { return param_info.param.name; });

TEST(StaticText, DrawsInItsPaletteColourAndSubclassesMayPickTheirOwn) {
  HeadlessApp h;
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "");
  auto* plain = dialog->Insert(std::make_unique<TStaticText>(TRect(1, 1, 10, 2), "grau"));
  class Coloured : public TStaticText {
   public:
    using TStaticText::TStaticText;
    // DrawText takes the attribute itself, so the palette is passed over while the layout stays
    // that of the base class.
    void Draw() override { DrawText(0x1E); }
  };
  dialog->Insert(std::make_unique<Coloured>(TRect(1, 2, 10, 3), "gelb"));
  h.app.desk_top->Insert(std::move(dialog));
  h.app.FlushScreen();
  EXPECT_EQ(plain->MapColor(1), 0x70);  // gray group entry 37
  EXPECT_EQ(h.screen.RowText(2, 1, 4), "grau");
  // Attr takes the column first and RowText the row first: both look at row 2, column 1.
  EXPECT_EQ(h.screen.Attr(1, 2), 0x70);
  EXPECT_EQ(h.screen.RowText(3, 1, 4), "gelb");
  EXPECT_EQ(h.screen.Attr(1, 3), 0x1E);
}

TEST(StringCollection, SortsBytesAndKeepsEqualTextsOnce) {
  TStringCollection c;
  // The second "a" is dropped, so six inserts leave five. Bytes compare as unsigned: "B" (0x42)
  // comes before "a" (0x61), and 0x84 after the letters, where a signed char would put it first.
  for (const char* t : {"b", "a", "\x84rger", "B", "a", "ab"}) c.Insert(t);
  EXPECT_EQ(c.Items(), (std::vector<std::string>{"B", "a", "ab", "b", "\x84rger"}));
  std::size_t at = 0;
  EXPECT_TRUE(c.Search("ab", at));
  EXPECT_EQ(at, 2u);
  // On a miss, at is the place where the text would go: "aa" belongs between "a" at 1 and "ab" at
  // 2.
  EXPECT_FALSE(c.Search("aa", at));
  EXPECT_EQ(at, 2u);
}

TEST(StringCollection, ReplacedComparisonKeepsInsertionOrder) {
  class InOrder : public TStringCollection {
   public:
    InOrder() : TStringCollection(20) {}
    // The result is never 0, so no text counts as present and the second "z" stays; the constant
    // -1 sends each new text to the end.
    int Compare(const std::string&, const std::string&) const override { return -1; }
  };
  InOrder c;
  for (const char* t : {"z", "a", "z"}) c.Insert(t);
  EXPECT_EQ(c.Items(), (std::vector<std::string>{"z", "a", "z"}));
  c.AtFree(0);
  EXPECT_EQ(c.Count(), 2u);
  c.FreeAll();
  EXPECT_EQ(c.Count(), 0u);
}

}  // namespace
}  // namespace kvn::tv
