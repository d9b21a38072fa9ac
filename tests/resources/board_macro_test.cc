#include "resources/board_macro.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

TEST(MacroNumberTest, FieldValues) {
  struct Case {
    const char* field;
    std::uint16_t value;
  } cases[] = {
      {"3", 3},      {"  7", 7},   {"+5", 5},        {"-0", 0},    {"-3", 0},
      {"$1F", 31},   {"$ff", 255}, {"65535", 65535}, {"65536", 0}, {"$FFFF", 65535},
      {"$10000", 0}, {"", 0},      {"3 ", 0},        {"3x", 0},    {"x3", 0},
      {"$", 0},      {"+", 0},     {"1A", 0},        {"$1G", 0},   {"99999999999999999999", 0},
      {"\t3", 0},    {"- 3", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseMacroNumber(c.field), c.value) << '"' << c.field << '"';
}

TEST(MacroLineTest, ReaderFieldRules) {
  struct Case {
    const char* line;
    bool record;
    const char* board;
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
      {"xA=Board;S=1;T=1;O=1;", true, "=Board", 1, 1, 1},
      {"A=;S=;T=;O=;", true, "", 0, 0, 0},
      {"A=B;S;T=2;O=3;", true, "B", 0, 2, 3},
      {"S=1;T=2;O=3;", false, "", 0, 0, 0},
      {"", false, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto macro = ParseMacroLine(c.line);
    ASSERT_EQ(macro.has_value(), c.record) << c.line;
    if (!macro) continue;
    EXPECT_EQ(macro->board, c.board) << c.line;
    EXPECT_EQ(macro->signature, c.s) << c.line;
    EXPECT_EQ(macro->tagline, c.t) << c.line;
    EXPECT_EQ(macro->origin, c.o) << c.line;
  }
}

TEST(MacroLineTest, BoardNameCutTo50) {
  const std::string name60 = "/ECHO/" + std::string(54, 'L');
  const auto macro = ParseMacroLine("A=" + name60 + ";S=1;T=2;O=3;");
  ASSERT_TRUE(macro);
  EXPECT_EQ(macro->board, name60.substr(0, 50));
  EXPECT_TRUE(FindBoardMacro({*macro}, "$KVN-EM " + name60));
}

TEST(MacroLookupTest, Matching) {
  const std::string file =
      "; comment\r\n"
      "A=/ECHO/TALK;S=1;T=0;O=0;\r\n"
      "\r\n"
      "A=/ECHO/TALK.SPORT;S=2;T=0;O=0;\r\n"
      "A=;S=9;T=9;O=9;\r\n"
      "A=/pm/sysop;S=3;T=0;O=0;\n";
  struct Case {
    const char* marker;
    bool found;
    std::uint16_t signature;
  } cases[] = {
      {"$KVN-EM /ECHO/TALK.SPORT", true, 1},  // the first record that occurs wins
      {"$KVN-EM /ECHO/TALK", true, 1},
      {"$KVN-NM /PM/SYSOP", false, 0},  // letter case matters
      {"$KVN-NM /pm/sysop", true, 3},
      {"$KVN-EM /ECHO/OTHER", false, 0},  // an empty name matches nothing
  };
  const auto macros = ParseBoardMacros(file);
  for (const auto& c : cases) {
    const std::optional<BoardMacro> macro = FindBoardMacro(macros, c.marker);
    EXPECT_EQ(macro.has_value(), c.found) << c.marker;
    if (macro) {
      EXPECT_EQ(macro->signature, c.signature) << c.marker;
    }
  }
  EXPECT_FALSE(FindBoardMacro({}, "$KVN-EM /ECHO/TALK"));
}

TEST(MacroLookupTest, FileCaseBlindAndMissing) {
  test::TempDir dir;
  Settings settings;
  // Missing: the single record NONE, which matches only a marker holding NONE.
  EXPECT_FALSE(*LookupBoardMacro(dir.path(), settings, "$KVN-EM /ECHO/TALK"));
  const std::optional<BoardMacro> none = *LookupBoardMacro(dir.path(), settings, "$KVN-EM NONE");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->board, "NONE");
  EXPECT_EQ(none->signature + none->tagline + none->origin, 0);
  EXPECT_FALSE(test::Exists(dir / "KELVAN.MAK"));

  test::WriteFile(dir / "kelvan.mak", "A=/ECHO/TALK;S=1;T=2;O=3;\r\n");
  const std::optional<BoardMacro> talk =
      *LookupBoardMacro(dir.path(), settings, "$KVN-EM /ECHO/TALK");
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->tagline, 2);
}

TEST(MacroLookupTest, UnreadableFileGivesItsFailure) {
  test::TempDir dir;
  // A directory under the file's name exists but cannot be read as a file.
  ASSERT_EQ(mkdir((dir / "KELVAN.MAK").c_str(), 0755), 0);
  const Result<std::optional<BoardMacro>> macro =
      LookupBoardMacro(dir.path(), Settings{}, "$KVN-EM /ECHO/TALK");
  ASSERT_FALSE(macro.ok());
  EXPECT_EQ(macro.status().error, kDosAccessDenied);
  EXPECT_EQ(FormatRuntimeError(macro.status()),
            "Laufzeitfehler 5: Zugriff verweigert: " + dir.path() + "KELVAN.MAK (beim Lesen)");
}

}  // namespace
}  // namespace kvn
