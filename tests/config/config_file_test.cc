/*
 * Tests reading KELVAN.INI into Settings. ParseConfigText splits text into key and value entries,
 * ApplyConfigEntries writes them onto a Settings object, and LookupKey and ReadNumber fetch single
 * values with a default. ReadConfigFile returns the entries or a failure, while LoadConfig finds
 * the file in a directory and applies it, leaving the settings alone when there is none. Keys and
 * values are folded to upper case.
 */
#include "config/config_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

// Starts from default Settings, so a key that is absent from the text shows its default.
Settings Load(const std::string& text) {
  Settings s;
  ApplyConfigEntries(ParseConfigText(text), s);
  return s;
}

// Numbers are decimal, or hex after "$", and must fit 16 bits with sign: 32767 is kept, while
// 40000 and "3x" read as 0. Color above 2 is held at 2.
TEST(ConfigTest, ExampleLines) {
  // Blanks are trimmed first and tabs after them, once each. So "  \tFastRunNM" gives a clean key,
  // while "\t  FastRunNM" keeps its blanks and is not recognised; in the same way "= \t yes"
  // leaves " YES", which is not YES.
  struct Case {
    const char* lines;
    // The settings differ in type, so each row brings its own check.
    std::function<bool(const Settings&)> holds;
    const char* what;
  } cases[] = {
      {"usetagline = no", [](auto& s) { return !s.UseTagLine; }, "case-blind key"},
      {"UseTagLine = Yes please", [](auto& s) { return !s.UseTagLine; }, "only YES is true"},
      {"ShuffleTag=yes", [](auto& s) { return s.ShuffleTag; }, "yes in small letters"},
      {"Color = 7", [](auto& s) { return s.Color == 2; }, "above 2 gives 2"},
      {"Color = -1", [](auto& s) { return s.Color == 0; }, "negative gives the default"},
      {"Color = two", [](auto& s) { return s.Color == 0; }, "garbage gives 0"},
      {"NoRepeat = 5", [](auto& s) { return s.NoRepeat == 5; }, "NoRepeat as a number"},
      {"norepeat = -2", [](auto& s) { return s.NoRepeat == 0; }, "NoRepeat negative: default 0"},
      {"UseTagLine = No", [](auto& s) { return s.NoRepeat == 0; }, "NoRepeat absent: 0"},
      {"MaxNMShuffle = 3x", [](auto& s) { return s.MaxNMShuffle == 0; }, "trailing garbage"},
      {"MaxNMShuffle = $10", [](auto& s) { return s.MaxNMShuffle == 16; }, "hex"},
      {"MaxNMShuffle = +12", [](auto& s) { return s.MaxNMShuffle == 12; }, "plus sign"},
      {"MaxNMShuffle = 40000", [](auto& s) { return s.MaxNMShuffle == 0; }, "beyond 16 bits"},
      {"MaxEMShuffle = 32767", [](auto& s) { return s.MaxEMShuffle == 32767; }, "16-bit top"},
      {"TagFile = meine.tag", [](auto& s) { return s.TagFile == "MEINE.TAG"; }, "upper case"},
      {"TagFile = sprueche.tag.bak", [](auto& s) { return s.TagFile == "SPRUECHE.TAG"; }, "cut 12"},
      {"HighChar = ~~", [](auto& s) { return s.HighChar == "~"; }, "cut 1"},
      {"ExcludeSign = ( )", [](auto& s) { return s.ExcludeSign == "( )"; }, "inner blank"},
      {"ExcludeSign = abcdefghijklmnopqrstuvwxyz",
       [](auto& s) { return s.ExcludeSign == "ABCDEFGHIJKLMNOPQRST"; }, "cut 20"},
      {"UseTagLine =", [](auto& s) { return s.UseTagLine; }, "empty value is absent"},
      {"HighChar =   \t", [](auto& s) { return s.HighChar == "*"; }, "blank value is absent"},
      {"   # FastRunNM = yes", [](auto& s) { return !s.FastRunNM; }, "blanks then comment"},
      {"; FastRunNM = yes\n[FastRunNM = yes]", [](auto& s) { return !s.FastRunNM; }, "comments"},
      {"\t  FastRunNM = yes", [](auto& s) { return !s.FastRunNM; },
       "blanks after a tab stay in the key"},
      {"  \tFastRunNM = yes", [](auto& s) { return s.FastRunNM; }, "blanks then a tab"},
      {"\t  # FastRunNM = yes", [](auto& s) { return !s.FastRunNM; }, "key '#  FASTRUNNM'"},
      {"FastRunEM\t =\tyes\t ", [](auto& s) { return s.FastRunEM; }, "blanks, then tabs"},
      {"FastRunEM = \t yes", [](auto& s) { return !s.FastRunEM; }, "tab then blank stays"},
      {"Color=1\nColor=2", [](auto& s) { return s.Color == 2; }, "later line wins"},
      {"SetNMOrigin=yes\r\nsetnmorigin = no", [](auto& s) { return !s.SetNMOrigin; }, "later wins"},
      {"OriginFile = a=b", [](auto& s) { return s.OriginFile == "A=B"; }, "value with ="},
      {"OriginFile = \x84rger.org", [](auto& s) { return s.OriginFile == "\x84RGER.ORG"; },
       "umlaut"},
      {"NoEqualsHere", [](auto& s) { return s.UseTagLine && s.Color == 0; }, "no = ignored"},
      {"", [](auto& s) { return s.EMSignatur == "KELVAN.SIG" && s.ExcludeSign == "()[]/\\<>;*-"; },
       "empty file keeps defaults"},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds(Load(c.lines))) << c.what << ": " << c.lines;
}

TEST(ConfigTest, LookupKeyCutsTheKeyTo32) {
  const std::string long_key(33, 'K');
  // The lookup key is cut to 32 characters and so finds the second line, giving 2. Compared at its
  // full 33 characters it would find the first line's 1 or nothing.
  ConfigEntries entries = ParseConfigText(long_key + " = 1\n" + long_key.substr(0, 32) + "=2");
  EXPECT_EQ(LookupKey(entries, long_key, "x"), "2");
  // The default is upper-cased like a value from the file.
  EXPECT_EQ(LookupKey(entries, "absent", "def"), "DEF");
}

TEST(ConfigTest, ReadNumberUsesTheDefaultForNegatives) {
  ConfigEntries entries = ParseConfigText("A=-5\nB=$1F");
  EXPECT_EQ(ReadNumber(entries, "A", 3), 3);
  EXPECT_EQ(ReadNumber(entries, "B", 3), 31);
  EXPECT_EQ(ReadNumber(entries, "C", 3), 3);
}

TEST(ConfigTest, ReadConfigFileGivesTheEntriesOrTheFailure) {
  test::TempDir dir;
  test::WriteFile(dir / "KELVAN.INI", "Color = 2\r\nUseTagLine = Yes\r\n");
  // A directory can be opened but not read, so its report ends in "beim Lesen", where a missing
  // file already fails "beim Öffnen".
  std::filesystem::create_directory(dir / "ORDNER.INI");
  const Result<ConfigEntries> read = ReadConfigFile(dir / "KELVAN.INI");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].key, "USETAGLINE");
  EXPECT_EQ((*read)[1].value, "YES");
  struct Case {
    std::string path;
    std::string report;
  } cases[] = {
      {dir / "FEHLT.INI",
       "Laufzeitfehler 2: Datei nicht gefunden: " + dir / "FEHLT.INI" + " (beim Öffnen)"},
      {dir / "ORDNER.INI",
       "Laufzeitfehler 5: Zugriff verweigert: " + dir / "ORDNER.INI" + " (beim Lesen)"},
  };
  for (const Case& c : cases) {
    const Result<ConfigEntries> failed = ReadConfigFile(c.path);
    ASSERT_FALSE(failed.ok()) << c.path;
    EXPECT_EQ(FormatRuntimeError(failed.status()), c.report);
  }
}

TEST(ConfigTest, LoadConfigFindsTheFileCaseBlindAndFailsWhenMissing) {
  test::TempDir dir;
  Settings s;
  // A value other than the default 0, so a failed load that reset the settings would show.
  s.Color = 1;
  EXPECT_FALSE(LoadConfig(dir.path(), s));
  EXPECT_EQ(s.Color, 1);
  // Ctrl-Z ends the text, so the second Color line must not win. The literal is split there
  // because "\x1aC" would take the C as a hex digit.
  test::WriteFile(dir / "kelvan.ini",
                  "# comment\r\nColor = 2\r\n\x1a"
                  "Color = 0\r\n");
  EXPECT_TRUE(LoadConfig(dir.path(), s));
  EXPECT_EQ(s.Color, 2);
}

}  // namespace
}  // namespace kvn
