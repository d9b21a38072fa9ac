/*
 * Covers the path from macro file text to the record for a message marker: lines are parsed into
 * records, the records are searched in file order for a board name contained in the marker, and
 * the lookup by directory joins both steps with finding and reading the file. A missing file
 * yields a stand-by record, while an unreadable one is an error.
 */
#include "resources/board_macro.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

// The name has 6 + 54 = 60 characters and is stored as its first 50. The marker with the full name
// still matches, because the stored part occurs in it.
TEST(MacroLineTest, BoardNameCutTo50) {
  const std::string name60 = "/ECHO/" + std::string(54, 'L');
  const auto macro = ParseMacroLine("A=" + name60 + ";S=1;T=2;O=3;");
  ASSERT_TRUE(macro);
  EXPECT_EQ(macro->board, name60.substr(0, 50));
  EXPECT_TRUE(FindBoardMacro({*macro}, "$KVN-EM " + name60));
}

TEST(MacroLookupTest, Matching) {
  // The second line has its "A=" after other text, so it gives no record. The empty name needs its
  // own rule, since an empty string occurs in every marker.
  const std::string file =
      "; comment\r\n"
      "#/ECHO/OTHER;S=7;T=0;O=0; vorher A=/ECHO/OTHER\r\n"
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
      {"$KVN-EM /ECHO/OTHER", false, 0},  // a comment and an empty name match nothing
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
  // The star unwraps the read result; the optional inside tells whether a record matched.
  const std::optional<BoardMacro> none = *LookupBoardMacro(dir.path(), settings, "$KVN-EM NONE");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->board, "NONE");
  EXPECT_EQ(none->signature + none->tagline + none->origin, 0);
  EXPECT_FALSE(test::Exists(dir / "KELVAN.MAK"));

  // Same directory as the lookups above, so a file that appears later must be noticed.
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
  // Falling back to NONE here would hide the failure as a mere mismatch.
  ASSERT_FALSE(macro.ok());
  EXPECT_EQ(macro.status().error, kDosAccessDenied);
  EXPECT_EQ(FormatRuntimeError(macro.status()),
            "Laufzeitfehler 5: Zugriff verweigert: " + dir.path() + "KELVAN.MAK (beim Lesen)");
}

}  // namespace
}  // namespace kvn
