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
  const EntryList entries = LoadTaglines(dir.path(), settings);
  EXPECT_EQ(entries, (EntryList{"Erste", "", "Dritte"}));
  ASSERT_TRUE(SaveTaglines(dir.path(), settings, entries).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), text);
}

TEST(EntryFileTest, DefaultEntriesThenSaveCreatesTheFile) {
  test::TempDir dir;
  Settings settings;
  const EntryList taglines = LoadTaglines(dir.path(), settings);
  const EntryList origins = LoadOrigins(dir.path(), settings);
  EXPECT_EQ(taglines, (EntryList{"Tagline created by Kelvane v1.52 Pro"}));
  EXPECT_EQ(origins, (EntryList{"Origin created by Kelvane v1.52 Pro"}));
  EXPECT_FALSE(test::Exists(dir / "KELVAN.TAG"));
  EXPECT_FALSE(test::Exists(dir / "KELVAN.ORG"));

  ASSERT_TRUE(SaveTaglines(dir.path(), settings, taglines).ok());
  ASSERT_TRUE(SaveOrigins(dir.path(), settings, EntryList{}).ok());
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.TAG"), "Tagline created by Kelvane v1.52 Pro\r\n");
  EXPECT_EQ(test::ReadFile(dir / "KELVAN.ORG"), "");
}

TEST(EntryFileTest, ConfiguredNamesFoundCaseBlindAndReplacedInPlace) {
  test::TempDir dir;
  Settings settings;
  settings.OriginFile = "MEINE.ORG";
  settings.SortEntries = true;
  test::WriteFile(dir / "meine.org", "b\r\na\r\n");
  EXPECT_EQ(LoadOrigins(dir.path(), settings), (EntryList{"a", "b"}));
  ASSERT_TRUE(SaveOrigins(dir.path(), settings, {"c"}).ok());
  EXPECT_EQ(test::ReadFile(dir / "meine.org"), "c\r\n");
  EXPECT_FALSE(test::Exists(dir / "MEINE.ORG"));
}

TEST(EntryFileTest, SaveIntoMissingDirectoryReportsTheFailure) {
  test::TempDir dir;
  const IoStatus status = SaveTaglines(dir / "gibt-es-nicht/", Settings{}, {"x"});
  EXPECT_EQ(status.error, kDosFileNotFound);
}

// Runs in the death test's child: no file may grow beyond 1000 bytes there.
[[noreturn]] void SaveUnderSizeLimit(const std::string& dir, const EntryList& entries) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  const IoStatus status = SaveTaglines(dir, Settings{}, entries);
  std::cerr << "error " << status.error;
  std::_Exit(status.error);
}

// A save that breaks off (here at a file-size limit) reports a write error and leaves
// the old file as it was, without a temporary file beside it.
TEST(EntryFileDeathTest, FailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  const std::string old_text = "Alt\r\n";
  test::WriteFile(dir / "KELVAN.TAG", old_text);
  const EntryList big(200, std::string(70, 'n'));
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
