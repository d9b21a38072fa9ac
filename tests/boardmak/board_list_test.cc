// From the name field to the macro line, and the order of the lines.
#include "boardmak/board_list.h"

#include <gtest/gtest.h>

#include "board_db_builder.h"
#include "test_support.h"

namespace kvn {
namespace {

// The first character decides and is then dropped: "$" or an empty field gives no line, anything
// else leaves the rest as the name. A "$" further on is ordinary text.
TEST(MacroLineOfBoard, MarkerRule) {
  struct Case {
    std::string field;
    std::optional<std::string> line;
  } cases[] = {
      {"A/FIDO/TEST", "A=/FIDO/TEST;S=0;T=0;O=0;"},
      {"B/FIDO/TEST", "A=/FIDO/TEST;S=0;T=0;O=0;"},  // any marker but "$" is dropped alike
      {"A", "A=;S=0;T=0;O=0;"},
      {"$INTERN", std::nullopt},
      {"$", std::nullopt},
      {"", std::nullopt},
      {"A/$NICHT/AM/ANFANG", "A=/$NICHT/AM/ANFANG;S=0;T=0;O=0;"},
      {"A/GR\x9A\xE1"
       "E",
       "A=/GR\x9A\xE1"
       "E;S=0;T=0;O=0;"},  // CP437 bytes pass as they are
  };
  for (const auto& c : cases) EXPECT_EQ(MacroLineOfBoard(c.field), c.line) << c.field;
}

// The limit covers the whole line, not the name. "A=" and 250 characters leave room for ";S=" only
// (2 + 250 + 3 = 255), while 240 characters and the 13 of ";S=0;T=0;O=0;" come to exactly 255 and
// stay whole.
TEST(MacroLineOfBoard, CutAt255Characters) {
  const std::string name(250, 'n');
  const std::string line = *MacroLineOfBoard("A" + name);
  EXPECT_EQ(line, "A=" + name + ";S=");
  EXPECT_EQ(line.size(), 255u);
  EXPECT_EQ(*MacroLineOfBoard("A" + std::string(240, 'n')),
            "A=" + std::string(240, 'n') + ";S=0;T=0;O=0;");
}

// Nine fields give five lines: the hidden and the empty one drop out, and both "A/FIDO/B" and
// "X/FIDO/B" end in the same line.
TEST(CollectBoards, SortedByByteValueEachOnce) {
  test::TempDir dir;
  const auto b =
      test::BoardsDb({"A/fido/b", "A/FIDO/B", "A/FIDO", "$A/GEHEIM", "", "A/FIDO/B", "X/FIDO/B",
                      "A/\x84"
                      "CHO",
                      "A/ZETT"});
  test::WriteFile(dir / "BRETTER.DB1", b.bytes());
  BoardDatabase db;
  ASSERT_TRUE(db.OpenBoardDatabase(dir / "BRETTER.DB1").ok());
  std::vector<std::string> lines, boards;
  const Result<std::vector<BoardLine>> collected = CollectBoards(db);
  ASSERT_TRUE(collected.ok());
  for (const BoardLine& board : *collected) {
    lines.push_back(board.line);
    boards.push_back(board.board);
  }
  // Whole lines are compared, so "/FIDO/B" precedes "/FIDO" because "/" sorts before ";". Bytes
  // count as unsigned, which puts 0x84 last.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "A=/FIDO/B;S=0;T=0;O=0;",
                       "A=/FIDO;S=0;T=0;O=0;",
                       "A=/ZETT;S=0;T=0;O=0;",
                       "A=/fido/b;S=0;T=0;O=0;",
                       "A=/\x84"
                       "CHO;S=0;T=0;O=0;",
                   }));
  // Board names follow the order of their lines; sorted by themselves, "/FIDO" would come first.
  EXPECT_EQ(boards, (std::vector<std::string>{"/FIDO/B", "/FIDO", "/ZETT", "/fido/b",
                                              "/\x84"
                                              "CHO"}));
}

}  // namespace
}  // namespace kvn
