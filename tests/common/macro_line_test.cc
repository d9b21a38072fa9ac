// How one line of the board macro file reads: for kelvan's lookup, --check-setup and
// boardmak alike.
#include "common/macro_line.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

// A value of 0 is ambiguous: it stands for a real zero, an empty field and a field that cannot be
// read. IsMacroNumber tells them apart, so "-0" and "" are 0 as written, while "-3" and "65536"
// are 0 only because they were refused. Blanks may lead but not follow, and a tab is no blank.
TEST(MacroNumberTest, FieldValues) {
  struct Case {
    const char* field;
    std::uint16_t value;
    bool as_written;
  } cases[] = {
      {"3", 3, true},         {"  7", 7, true},       {"+5", 5, true},
      {"-0", 0, true},        {"-3", 0, false},       {"$1F", 31, true},
      {"$ff", 255, true},     {"65535", 65535, true}, {"65536", 0, false},
      {"$FFFF", 65535, true}, {"$10000", 0, false},   {"", 0, true},
      {"  ", 0, true},        {"3 ", 0, false},       {"3x", 0, false},
      {"x3", 0, false},       {"$", 0, false},        {"+", 0, false},
      {"1A", 0, false},       {"$1G", 0, false},      {"99999999999999999999", 0, false},
      {"\t3", 0, false},      {"- 3", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMacroNumber(c.field), c.value) << '"' << c.field << '"';
    EXPECT_EQ(IsMacroNumber(c.field), c.as_written) << '"' << c.field << '"';
  }
}

// Fields count by position, not by letter, so X=1;Y=2;Z=3; fills all three numbers, and a field
// without its closing ";" reads as empty or 0. With 241 name characters the line is 2 + 241 + 13 =
// 256 long; the cut at 255 drops just the last ";", so the origin becomes 0 while S and T survive.
// The name itself is cut to 50.
TEST(MacroLineTest, ReaderFieldRules) {
  struct Case {
    std::string line;
    bool record;
    std::string board;
    std::uint16_t s, t, o;
  } cases[] = {
      {"A=/ECHO/TALK.SPORT;S=0;T=3;O=0;", true, "/ECHO/TALK.SPORT", 0, 3, 0},
      {"a=Board;S=2;T=0;O=0;", true, "Board", 2, 0, 0},
      {"A=Board;S=3;T=1;O=1;", true, "Board", 3, 1, 1},
      {"A=Board;S=3 ;T=1;O=1;", true, "Board", 0, 1, 1},
      {"A=Board;S=1;T=2;O=4", true, "Board", 1, 2, 0},
      {"A=Board;S=1", true, "Board", 0, 0, 0},
      {"A=Board", true, "", 0, 0, 0},
      {"A=Board;X=1;Y=2;Z=3;", true, "Board", 1, 2, 3},
      {"A=Board;S=1;T=2;O=3;S=9;rest", true, "Board", 1, 2, 3},
      {"A=Mit Blank;S=$A;T=-1;O=70000;", true, "Mit Blank", 10, 0, 0},
      {"A=;S=;T=;O=;", true, "", 0, 0, 0},
      {"A=B;S;T=2;O=3;", true, "B", 0, 2, 3},
      // Only the first 255 characters of a line are read.
      {"A=" + std::string(241, 'n') + ";S=1;T=2;O=3;", true, std::string(50, 'n'), 1, 2, 0},
      {"A=" + std::string(260, 'n') + ";S=1;T=2;O=3;", true, "", 0, 0, 0},
      // Every line that does not begin with "A=" is a comment, whatever it holds.
      {"xA=Board;S=1;T=1;O=1;", false, "", 0, 0, 0},
      {" A=Board;S=1;T=1;O=1;", false, "", 0, 0, 0},
      {"; A=/ECHO/TALK;S=5;T=5;O=5;", false, "", 0, 0, 0},
      {"# A=/ECHO/TALK;S=5;T=5;O=5;", false, "", 0, 0, 0},
      {"// A=/ECHO/TALK;S=5;T=5;O=5;", false, "", 0, 0, 0},
      {"REM A=/ECHO/TALK;S=5;T=5;O=5;", false, "", 0, 0, 0},
      {"; Format: A=Brett;S=...;T=...;O=...;", false, "", 0, 0, 0},
      {"S=1;T=2;O=3;", false, "", 0, 0, 0},
      {"=A", false, "", 0, 0, 0},
      {"", false, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsBoardLine(c.line), c.record);
    const auto macro = ParseMacroLine(c.line);
    // This has to stop the test on a mismatch, because the lines below read through macro; comment
    // lines rightly have no value and are skipped.
    ASSERT_EQ(macro.has_value(), c.record);
    if (!macro) continue;
    EXPECT_EQ(macro->board, c.board);
    EXPECT_EQ(macro->signature, c.s);
    EXPECT_EQ(macro->tagline, c.t);
    EXPECT_EQ(macro->origin, c.o);
  }
}

// The board a line serves, as boardmak matches it with the database: the name cut to 50
// characters, and only where a ";" closes it.
TEST(MacroLineTest, BoardOfALine) {
  // The stem has 6 characters and the tail 54, so this name of 60 is longer than the 50 that are
  // compared, and the two lookups must differ: MacroLineBoard gives the cut name, MacroLineName
  // the full one.
  const std::string name60 = "/ECHO/" + std::string(54, 'L');
  struct Case {
    std::string line;
    std::optional<std::string> board;
    std::optional<std::string> name;
  } cases[] = {
      {"A=/X;S=0;T=0;O=0;", "/X", "/X"},
      {"a=/X;S=1;", "/X", "/X"},
      {"A=;S=0;T=0;O=0;", "", ""},
      {"A=" + name60 + ";S=0;T=0;O=0;", name60.substr(0, 50), name60},
      {"A=/X", std::nullopt, std::nullopt},
      {"A=" + std::string(260, 'n') + ";", std::nullopt, std::nullopt},
      {"; A=/X;S=5;T=5;O=5;", std::nullopt, std::nullopt},
      {"; Format: A=Brett;S=...;", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto board = MacroLineBoard(c.line);
    // The conversion goes by presence, not by content, so the empty name in "A=;" stays distinct
    // from no name at all. "A=/X" has no name here, although ParseMacroLine still accepts it as a
    // record with an empty board.
    EXPECT_EQ(board ? std::optional<std::string>(*board) : std::nullopt, c.board);
    const auto name = MacroLineName(c.line);
    EXPECT_EQ(name ? std::optional<std::string>(*name) : std::nullopt, c.name);
  }
}

}  // namespace
}  // namespace kvn
