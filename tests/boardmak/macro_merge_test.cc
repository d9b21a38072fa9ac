// Which old macro lines hold something of the user's, and where a merge puts them.
#include "boardmak/macro_merge.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(MacroMerge, LinesOfTheUser) {
  struct Case {
    std::string line;
    bool own;
  } cases[] = {
      {"A=/X;S=0;T=0;O=0;", false},
      {"A=/X;S=0;T=0;O=0; ", false},  // a trailing blank alone
      {"A=/X;S=0;T=0;O=0;\t  ", false},
      {"A=/X;S=1;T=0;O=0;", true},
      {"A=/X;S=5 ;T=0;O=0;", true},
      {"A=/X;S=0;T=0;O=0; alt", true},  // a note after the fourth ";"
      {"A=/X;S=0;T=0;O=0;;", true},
      {"A=/X;S=0;T=0;O=00;", true},
      {"a=/X;S=0;T=0;O=0;", true},  // the user's spelling
      {"A=/X;S=0;T=0;", true},
      // Comments are carried over, never lost.
      {"A=/X", false},
      {"; A=/X;S=1;T=0;O=0;", false},
      {"; Kommentar", false},
      {"", false},
      // The classic line of a long name, cut at 255 as boardmak writes it.
      {"A=" + std::string(250, 'n') + ";S=", false},
      {"A=" + std::string(241, 'n') + ";S=0;T=0;O=0", false},
      {"A=" + std::string(241, 'n') + ";S=0;T=0;O=1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(HoldsOwnContent(c.line), c.own);
  }
}

std::vector<BoardLine> Boards(const std::vector<std::string>& names) {
  std::vector<BoardLine> boards;
  for (const std::string& name : names) boards.push_back({name, ClassicMacroLine(name)});
  return boards;
}

// The new file as text: old lines as they are, new ones marked "+".
std::vector<std::string> Shown(const MacroMerge& merge, const std::vector<std::string>& old) {
  std::vector<std::string> shown;
  for (const MergedLine& line : merge.lines)
    shown.push_back(line.source == kClassicLine ? "+" + line.text : old[line.source]);
  return shown;
}

TEST(MacroMerge, CommentsAndLinesInPlace) {
  const std::vector<std::string> old = {
      "; Kopf",    "A=/ZWEI;S=1;T=0;O=0;",
      "# zu ALT",  "A=/ALT;S=1;T=0;O=0;",
      "; zu X",    "A=/X;S=2;T=0;O=0;",
      "",          "; zweite Zeile von X",
      "A=/X;S=3;", "REM Ende",
  };
  const auto boards = Boards({"/EINS", "/X", "/ZWEI"});
  const MacroMerge merged = MergeMacroLines(boards, old, true);
  EXPECT_EQ(Shown(merged, old), (std::vector<std::string>{
                                    "# zu ALT",
                                    "REM Ende",
                                    "+A=/EINS;S=0;T=0;O=0;",
                                    "; zu X",
                                    "",
                                    "; zweite Zeile von X",
                                    "A=/X;S=2;T=0;O=0;",
                                    "; Kopf",
                                    "A=/ZWEI;S=1;T=0;O=0;",
                                }));
  EXPECT_EQ(merged.new_boards, std::vector<std::string>{"/EINS"});
  EXPECT_EQ(merged.gone_boards, std::vector<std::string>{"/ALT"});
  EXPECT_EQ(merged.kept, 2u);
  EXPECT_EQ(merged.own_lines_lost, 2u);  // /ALT and the second line of /X

  const MacroMerge plain = MergeMacroLines(boards, old, false);
  EXPECT_EQ(Shown(plain, old), (std::vector<std::string>{
                                   "# zu ALT",
                                   "REM Ende",
                                   "+A=/EINS;S=0;T=0;O=0;",
                                   "; zu X",
                                   "",
                                   "; zweite Zeile von X",
                                   "+A=/X;S=0;T=0;O=0;",
                                   "; Kopf",
                                   "+A=/ZWEI;S=0;T=0;O=0;",
                               }));
  EXPECT_EQ(plain.kept, 0u);
  EXPECT_EQ(plain.own_lines_lost, 4u);
}

// Boards whose names agree in their first 50 characters are one board to kelvan: their
// old lines go to them in order, so that a merged file merges again unchanged.
TEST(MacroMerge, NamesAlikeInTheirFirst50Characters) {
  const std::string stem = "/ECHO/" + std::string(44, 'L');
  const std::vector<std::string> old = {"A=" + stem + "1;S=1;T=0;O=0;",
                                        "A=" + stem + "2;S=2;T=0;O=0;"};
  const MacroMerge merged =
      MergeMacroLines(Boards({stem + "1", stem + "2", stem + "3"}), old, true);
  EXPECT_EQ(Shown(merged, old),
            (std::vector<std::string>{old[0], old[1], "+A=" + stem + "3;S=0;T=0;O=0;"}));
  EXPECT_EQ(merged.new_boards, std::vector<std::string>{stem + "3"});
  EXPECT_TRUE(merged.gone_boards.empty());
  EXPECT_EQ(merged.own_lines_lost, 0u);
}

}  // namespace
}  // namespace kvn
