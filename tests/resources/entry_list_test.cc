#include "resources/entry_list.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "test_support.h"

namespace kvn {
namespace {

TEST(EntryParseTest, OrderAndWidth) {
  const std::string hundred = std::string(80, 'a') + std::string(20, 'b');
  struct Case {
    const char* what;
    std::string text;
    bool sort;
    EntryList expected;
  } cases[] = {
      {"file order keeps repeats", "B\r\nA\r\nB\r\n", false, {"B", "A", "B"}},
      {"sorted without repeats", "B\r\nA\r\nB\r\n", true, {"A", "B"}},
      {"byte order: capitals, small letters, umlauts",
       "\x84pfel\r\napple\r\nZebra\r\n",
       true,
       {"Zebra", "apple", "\x84pfel"}},
      {"100 characters load as 80",
       hundred + "\r\nnext\r\n",
       false,
       {std::string(80, 'a'), "next"}},
      {"empty line is an entry", "A\r\n\r\nB\r\n", false, {"A", "", "B"}},
      {"no final line end", "A\r\nB", false, {"A", "B"}},
      {"LF and CR line ends", "A\nB\rC", false, {"A", "B", "C"}},
      {"empty file", "", false, {}},
      {"Ctrl-Z ends the text",
       "A\r\n\x1a"
       "B\r\n",
       false,
       {"A"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseEntries(c.text, c.sort), c.expected) << c.what;
}

TEST(EntryFileTest, EmptyLineIsSavedBack) {
  test::TempDir dir;
  const std::string text = "Erste\r\n\r\nDritte\r\n";
  test::WriteFile(dir / "KELVAN.TAG", text);
  Settings settings;
  LoadedEntries loaded = LoadTaglines(dir.path(), settings);
  EXPECT_EQ(loaded.entries, (EntryList{"Erste", "", "Dritte"}));
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, loaded.entries, loaded.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), text);
}

TEST(EntryFileTest, DefaultEntriesThenSaveCreatesTheFile) {
  test::TempDir dir;
  Settings settings;
  LoadedEntries taglines = LoadTaglines(dir.path(), settings);
  LoadedEntries origins = LoadOrigins(dir.path(), settings);
  EXPECT_EQ(taglines.entries, (EntryList{"Tagline created by Kelvane v1.52 Pro"}));
  EXPECT_EQ(origins.entries, (EntryList{"Origin created by Kelvane v1.52 Pro"}));
  EXPECT_FALSE(test::Exists(dir / "KELVAN.TAG"));
  EXPECT_FALSE(test::Exists(dir / "KELVAN.ORG"));

  ASSERT_TRUE(SaveTaglines(dir.path(), settings, taglines.entries, taglines.file).ok());
  ASSERT_TRUE(SaveOrigins(dir.path(), settings, EntryList{}, origins.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), "Tagline created by Kelvane v1.52 Pro\r\n");
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.ORG"), "");
}

TEST(EntryFileTest, ConfiguredNamesFoundCaseBlindAndReplacedInPlace) {
  test::TempDir dir;
  Settings settings;
  settings.OriginFile = "MEINE.ORG";
  settings.SortEntries = true;
  test::WriteFile(dir / "meine.org", "b\r\na\r\n");
  LoadedEntries origins = LoadOrigins(dir.path(), settings);
  EXPECT_EQ(origins.entries, (EntryList{"a", "b"}));
  ASSERT_TRUE(SaveOrigins(dir.path(), settings, {"c"}, origins.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "meine.org"), "c\r\n");
  EXPECT_FALSE(test::Exists(dir / "MEINE.ORG"));
}

TEST(EntryFileTest, SaveIntoMissingDirectoryReportsTheFailure) {
  test::TempDir dir;
  EntryFile file;
  const IoStatus status = SaveTaglines(dir / "gibt-es-nicht/", Settings{}, {"x"}, file);
  EXPECT_EQ(status.error, kDosFileNotFound);
}

// A UTF-8 file is shown as CP437 and saved back with only the edited entry's bytes
// changed: the byte-order mark, LF line ends, a replaced character and a line longer
// than the list stay as they were.
TEST(EntryFileTest, Utf8FileKeepsItsBytesOnSave) {
  test::TempDir dir;
  const std::string long_line = "Lang " + std::string(90, 'x') + " \xE2\x80\x94 Ende";
  const std::string text =
      "\xEF\xBB\xBF\xE2\x80\x9ESch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
      "e\xE2\x80\x9C\n" +
      long_line + "\n\xE2\x80\xA6 und \xE2\x82\xAC\nalt\n";
  test::WriteFile(dir / "KELVAN.TAG", text);
  Settings settings;
  LoadedEntries loaded = LoadTaglines(dir.path(), settings);
  ASSERT_EQ(loaded.entries.size(), 4u);
  EXPECT_EQ(loaded.entries[0],
            "\"Sch\x94ne Gr\x81\xE1"
            "e\"");
  EXPECT_EQ(loaded.entries[1], ("Lang " + std::string(90, 'x')).substr(0, kEntryWidth));
  EXPECT_EQ(loaded.entries[2], "... und EUR");
  loaded.entries.Set(3, "neu \x84");  // edited: written from its CP437 text
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, loaded.entries, loaded.file).ok());
  const std::string expected =
      "\xEF\xBB\xBF\xE2\x80\x9ESch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
      "e\xE2\x80\x9C\n" +
      long_line + "\n\xE2\x80\xA6 und \xE2\x82\xAC\nneu \xC3\xA4\n";
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), expected);
  // A second save of the saved file changes nothing.
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, loaded.entries, loaded.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), expected);
}

// A UTF-8 file whose lines end in different ways (a CR LF file that got lines from
// echo >>) keeps each unchanged line's own end; edited lines, and a last line without
// an end, get the first line's.
// A save of a UTF-8 file takes the entries' text from their block only when that block is
// the file's own reading; a list built elsewhere gets the file decoded anew.
TEST(EntryFileTest, Utf8SaveOfAnotherListStillFindsTheFilesLines) {
  LoadedEntries loaded = ParseEntryFile("a\n\xE2\x82\xAC\n", false, Charset::kAuto);
  ASSERT_EQ(loaded.entries, (EntryList{"a", "EUR"}));
  EXPECT_EQ(EntriesFileText(loaded.entries, loaded.file), "a\n\xE2\x82\xAC\n");
  const EntryList other = TextList::Lines("EUR\r\nb", kEntryWidth);
  EXPECT_EQ(EntriesFileText(other, loaded.file), "\xE2\x82\xAC\nb\n");
}

TEST(EntryFileTest, Utf8LinesKeepTheirOwnLineEnds) {
  const std::string text =
      "\xE2\x80\x9E"
      "eins\xE2\x80\x9C\r\nzwei\ndrei\rvier\r\nf\xC3\xBCnf";
  LoadedEntries loaded = ParseEntryFile(text, false, Charset::kAuto);
  ASSERT_EQ(loaded.entries, (EntryList{"\"eins\"", "zwei", "drei", "vier", "f\x81nf"}));
  loaded.entries.Set(3, "neu");
  EXPECT_EQ(EntriesFileText(loaded.entries, loaded.file),
            "\xE2\x80\x9E"
            "eins\xE2\x80\x9C\r\nzwei\ndrei\rneu\r\nf\xC3\xBCnf\r\n");
}

// Two lines that show the same text keep their own bytes, each in its place.
TEST(EntryFileTest, EqualTextsKeepTheirOwnBytes) {
  const std::string text = "\"x\"\n\xE2\x80\x9Ex\xE2\x80\x9C\n\xC3\xA4\n\"x\"\n";
  const LoadedEntries loaded = ParseEntryFile(text, false, Charset::kAuto);
  EXPECT_EQ(loaded.entries, (EntryList{"\"x\"", "\"x\"", "\x84", "\"x\""}));
  EXPECT_EQ(EntriesFileText(loaded.entries, loaded.file), text);
}

TEST(EntryFileTest, Cp437LinesLongerThanTheListAreSavedWhole) {
  test::TempDir dir;
  const std::string long_line = std::string(100, 'a');
  test::WriteFile(dir / "KELVAN.ORG", long_line + "\nkurz\n");
  Settings settings;
  LoadedEntries loaded = LoadOrigins(dir.path(), settings);
  EXPECT_EQ(loaded.entries[0], std::string(80, 'a'));
  loaded.entries.push_back("dazu");
  ASSERT_TRUE(SaveOrigins(dir.path(), settings, loaded.entries, loaded.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.ORG"), long_line + "\nkurz\ndazu\n");
}

// A saved file ends every line as its first line ended, in either encoding; a file of
// one line without an end gets the usual end of its encoding.
TEST(EntryFileTest, SavesKeepTheFirstLinesEnd) {
  struct Case {
    const char* what;
    std::string file;
    std::string saved;  // after "neu" is added
  } cases[] = {
      {"cp437, lf", "a\nb\n", "a\nb\nneu\n"},
      {"cp437, cr", "a\rb\r", "a\rb\rneu\r"},
      {"cp437, cr lf", "a\r\nb", "a\r\nb\r\nneu\r\n"},
      {"cp437, the first line decides", "a\nb\r\n", "a\nb\nneu\n"},
      {"cp437, one line without end", "a", "a\r\nneu\r\n"},
      {"utf-8, lf", "\xC3\xA4\nb\n", "\xC3\xA4\nb\nneu\n"},
      {"utf-8, cr lf", "\xC3\xA4\r\n", "\xC3\xA4\r\nneu\r\n"},
      {"utf-8, one line without end", "\xC3\xA4", "\xC3\xA4\nneu\n"},
  };
  for (const Case& c : cases) {
    LoadedEntries loaded = ParseEntryFile(c.file, false, Charset::kAuto);
    loaded.entries.push_back("neu");
    EXPECT_EQ(EntriesFileText(loaded.entries, loaded.file), c.saved) << c.what;
  }
}

TEST(EntryFileTest, NewFilesFollowCharset) {
  struct Case {
    const char* charset;
    std::string expected;
  } cases[] = {
      {"AUTO",
       "Gr\x81\xE1"
       "e\r\n"},
      {"CP437",
       "Gr\x81\xE1"
       "e\r\n"},
      {"UTF-8",
       "Gr\xC3\xBC\xC3\x9F"
       "e\n"},
      {"LATIN-1",
       "Gr\xFC\xDF"
       "e\n"},
      {"WINDOWS-1252",
       "Gr\xFC\xDF"
       "e\n"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    Settings settings;
    settings.Charset = c.charset;
    LoadedEntries loaded = LoadTaglines(dir.path(), settings);
    ASSERT_TRUE(SaveTaglines(dir.path(), settings,
                             {"Gr\x81\xE1"
                              "e"},
                             loaded.file)
                    .ok());
    EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), c.expected) << c.charset;
  }
}

TEST(EntryFileTest, CharsetForcesTheReading) {
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e\n";
  EXPECT_EQ(ParseEntryFile(utf8, false, Charset::kAuto).entries, (EntryList{"Gr\x81\xE1"
                                                                            "e"}));
  EXPECT_EQ(ParseEntryFile(utf8, false, Charset::kCp437).entries, (EntryList{"Gr\xC3\xBC\xC3\x9F"
                                                                             "e"}));
  EXPECT_EQ(ParseEntryFile("Gr\x81\xE1"
                           "e\r\n",
                           false, Charset::kUtf8)
                .entries,
            (EntryList{"Gr??e"}));
}

// A Latin-1 file (Charset = Latin-1) shows its umlauts and is saved back in Latin-1: the
// lines nobody edited keep their bytes and line ends, an edited one gets the charset's
// bytes, "?" for the box drawing Latin-1 lacks.
TEST(EntryFileTest, Latin1FileKeepsItsCharsetOnSave) {
  test::TempDir dir;
  const std::string text =
      "Gr\xFC\xDF"
      "e aus K\xF6ln\n"
      "\xAB Zitat \xBB\r\nalt\n";
  test::WriteFile(dir / "KELVAN.TAG", text);
  Settings settings;
  settings.Charset = "LATIN-1";
  LoadedEntries loaded = LoadTaglines(dir.path(), settings);
  EXPECT_EQ(loaded.entries, (EntryList{"Gr\x81\xE1"
                                       "e aus K\x94ln",
                                       "\xAE Zitat \xAF", "alt"}));
  loaded.entries.Set(2, "\xC4\xC4 neu \x84 \xC4\xC4");
  loaded.entries.push_back("\x9A");
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, loaded.entries, loaded.file).ok());
  const std::string expected =
      "Gr\xFC\xDF"
      "e aus K\xF6ln\n"
      "\xAB Zitat \xBB\r\n?? neu \xE4 ??\n\xDC\n";
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), expected);
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, loaded.entries, loaded.file).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), expected);
}

// Runs in the death test's child: no file may grow beyond 1000 bytes there.
[[noreturn]] void SaveUnderSizeLimit(const std::string& dir, const EntryList& entries) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  EntryFile file;
  const IoStatus status = SaveTaglines(dir, Settings{}, entries, file);
  std::cerr << "error " << status.error;
  std::_Exit(status.error);
}

// A save that breaks off (here at a file-size limit) reports a write error and leaves
// the old file as it was, without a temporary file beside it.
TEST(EntryFileDeathTest, FailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  const std::string old_text = "Alt\r\n";
  test::WriteFile(dir / "KELVAN.TAG", old_text);
  const EntryList big(std::vector<std::string>(200, std::string(70, 'n')));
  EXPECT_EXIT(SaveUnderSizeLimit(dir.path(), big), ::testing::ExitedWithCode(kDosWriteError),
              "error 101");
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), old_text);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"KELVAN.TAG"});
}

}  // namespace
}  // namespace kvn
