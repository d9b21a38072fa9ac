/*
 * Pins down how a text falls into lines. A table of texts and widths runs through SplitTextLines,
 * then TextReader is read past its end and AppendCrLfLine writes lines back. CR LF, a lone LF and
 * a lone CR each end a line, Ctrl-Z ends the whole text, and a line end at the very end opens no
 * further line.
 */
#include "common/text_reader.h"

#include <gtest/gtest.h>
#include "case_name.h"

namespace kvn {
namespace {

using kvn::test::PrintTo;

struct SplitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and may not hold
  // blanks or punctuation.
  const char* name;
  std::string text;
  std::size_t width;
  std::vector<std::string> lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, ReadsTheLines) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitTextLines(c.text, c.width), c.lines);
}

// Only CR followed by LF is one end. In "a\n\rb" the LF ends "a" and the CR then ends an empty
// line. A width of 3 turns "abcdef" into "abc" and drops "def" instead of giving it as the next
// line. An empty text has no lines, but a bare CR LF has one empty line.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitTextLinesTest,
    ::testing::Values(SplitCase{"CrLf", "a\r\nb\r\n", kWholeLine, {"a", "b"}},
                      SplitCase{"LoneLf", "a\nb\n", kWholeLine, {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb\r", kWholeLine, {"a", "b"}},
                      SplitCase{"Mixed", "a\r\n\nb\r\rc", kWholeLine, {"a", "", "b", "", "c"}},
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", kWholeLine, {"a", "", "b"}},
                      SplitCase{"NoFinalEnd", "a\r\nb", kWholeLine, {"a", "b"}},
                      SplitCase{"CtrlZEnds",
                                "a\r\n\x1a"
                                "b\r\n",
                                kWholeLine,
                                {"a"}},
                      SplitCase{"CtrlZInLine",
                                "ab\x1a"
                                "cd",
                                kWholeLine,
                                {"ab"}},
                      SplitCase{"Empty", "", kWholeLine, {}},
                      SplitCase{"OnlyEnd", "\r\n", kWholeLine, {""}},
                      SplitCase{"WidthCutSkipsRest", "abcdef\r\nxy\r\n", 3, {"abc", "xy"}},
                      SplitCase{"CodePageBytes", "\x8e\x99\x81\r\n", kWholeLine, {"\x8e\x99\x81"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TextReaderTest, ReadingAtTheEndGivesAnEmptyLine) {
  TextReader reader("x");
  EXPECT_EQ(reader.ReadLine(), "x");
  EXPECT_TRUE(reader.AtEnd());
  // The result alone can't tell an empty line from the end of the text, so a reading loop has to
  // ask AtEnd.
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(TextReaderTest, AppendCrLfLineEndsWithCrLf) {
  std::string out;
  AppendCrLfLine(out, "a");
  AppendCrLfLine(out, "");
  EXPECT_EQ(out, "a\r\n\r\n");
}

}  // namespace
}  // namespace kvn
