// Which old macro lines belong to which board, and which hold the user's own values.
#include "boardmak/macro_merge.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(MacroMerge, LinesOfTheUser) {
  const std::string cut = "A=" + std::string(240, 'n') + ";S=0;T=0;O=0;";
  struct Case {
    std::string line;
    std::optional<std::string> board;
    bool own_numbers;
    bool own_line;  // worth a backup
  } cases[] = {
      {"A=/X;S=0;T=0;O=0;", "/X", false, false},
      {"A=/X;S=1;T=0;O=0;", "/X", true, true},
      {"A=/X;S=0;T=0;O=0; alt", "/X", true, true},
      {"a=/X;S=0;T=0;O=0;", "/X", false, true},  // the user's spelling
      {"A=/X", std::nullopt, false, true},       // no ";": no board, a comment
      {"; Kommentar", std::nullopt, false, true},
      {"; A=/X;S=1;T=0;O=0;", std::nullopt, false, true},  // commented out
      {"", std::nullopt, false, false},
      // The classic line of a 250-character name, cut at 255 as boardmak writes it.
      {"A=" + std::string(250, 'n') + ";S=", std::string(50, 'n'), false, false},
      {cut, std::string(50, 'n'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto board = MacroLineBoard(c.line);
    EXPECT_EQ(board ? std::optional<std::string>(*board) : std::nullopt, c.board);
    EXPECT_EQ(HasOwnNumbers(c.line), c.own_numbers);
    EXPECT_EQ(HoldsOwnValues(c.line), c.own_line);
  }
}

TEST(MacroMerge, BackupOnlyForDroppedOwnLines) {
  const std::vector<std::string> classic = {"A=/X;S=0;T=0;O=0;"};
  EXPECT_FALSE(DropsOwnLines({"A=/X;S=0;T=0;O=0;", "A=/GONE;S=0;T=0;O=0;"}, classic));
  EXPECT_TRUE(DropsOwnLines({"A=/GONE;S=1;T=0;O=0;"}, classic));
  EXPECT_FALSE(DropsOwnLines({"A=/X;S=1;T=0;O=0;"}, {"A=/X;S=1;T=0;O=0;"}));
}

}  // namespace
}  // namespace kvn
