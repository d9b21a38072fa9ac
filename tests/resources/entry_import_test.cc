/*
 * Tests the import of entries from other files into an entry list. ImportedEntries cuts the bytes
 * into entries, either at the % lines of a fortune file or line by line, and turns them into
 * CP437. EntryImport starts from the target's text, takes such batches through Add, and then gives
 * the counts and the new file text. It compares across target and batches, so an entry is added
 * only once.
 */
#include "resources/entry_import.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

std::vector<std::string> Texts(const std::vector<ImportedEntry>& entries) {
  std::vector<std::string> texts;
  for (const auto& e : entries) texts.push_back(e.text);
  return texts;
}

TEST(ImportedEntriesTest, FortunesAndPlainLists) {
  // Literals are split before an e because a hex escape would otherwise take that letter as one
  // more digit.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> texts;
  } cases[] = {
      {"fortune with attribution",
       "Wer rastet,\n  der rostet.\n\t\t-- Sprichwort\n%\nZweiter Spruch\n%\n",
       {"Wer rastet, der rostet. -- Sprichwort", "Zweiter Spruch"}},
      {"fortune without final %", "Eins\n%\nZwei\n", {"Eins", "Zwei"}},
      {"empty fortune entries vanish", "%\n%\nEins\n%\n%\n", {"Eins"}},
      {"plain list, one per line", "Eins\r\n  Zwei  \r\n\r\nDrei", {"Eins", "Zwei", "Drei"}},
      {"a % inside a line is no separator", "50 % Rabatt\nmehr\n", {"50 % Rabatt", "mehr"}},
      {"utf-8 fortune",
       "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
       "e\n%\n\xE2\x80\x9EZitat\xE2\x80\x9C\n",
       {"Sch\x94ne Gr\x81\xE1"
        "e",
        "\"Zitat\""}},
      {"cp437 list",
       "Gr\x81\xE1"
       "e\r\n",
       {"Gr\x81\xE1"
        "e"}},
      {"utf-8 with byte-order mark",
       "\xEF\xBB\xBF"
       "Eins\n",
       {"Eins"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(ImportedEntries(c.bytes, Charset::kAuto)), c.texts) << c.what;
  }
  const auto entries =
      ImportedEntries("ASCII\n\xE2\x80\x9EZitat\xE2\x80\x9C\n\xC3\xA4\n", Charset::kAuto);
  // The mark belongs to the single entry: the typographic quotes have no place in CP437 and become
  // plain ones, which leaves the neighbouring entries unmarked.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(entries[0].replaced);
  EXPECT_TRUE(entries[1].replaced);
  EXPECT_FALSE(entries[2].replaced);  // ä is CP437's own
}

TEST(ImportedEntriesTest, NulBytesMakeNoText) {
  EXPECT_TRUE(LooksLikeText("Spruch\n%\n"));
  // The length is needed because the literal begins with a NUL and would otherwise give an empty
  // string.
  EXPECT_FALSE(LooksLikeText(std::string("\0\0\0\x02", 4)));
}

TEST(EntryImportTest, CountsAndKeepsTheTarget) {
  // A UTF-8 target with LF line ends and a line longer than any list shows.
  const std::string long_line(100, 'x');
  // The last argument is the greatest length of an entry: 20 z still fit, 21 y do not.
  EntryImport import("Alt \xC3\xA4\n" + long_line + "\n", true, Charset::kAuto, 20);
  import.Add(ImportedEntries("Alt \xC3\xA4\nNeu \xE2\x80\x93 eins\nNeu \xE2\x80\x93 eins\n" +
                                 std::string(21, 'y') + "\n" + std::string(20, 'z') + "\n",
                             Charset::kAuto));
  import.Add(ImportedEntries("Drei\n%\n" + long_line + "\n", Charset::kAuto));
  const ImportCounts& n = import.Counts();
  EXPECT_EQ(n.files, 2u);
  // Five entries come from the first batch and two from the second, and each lands in one count: 3
  // added, 2 present, 2 too long.
  EXPECT_EQ(n.read, 7u);
  EXPECT_EQ(n.added, 3u);
  EXPECT_EQ(n.present, 2u);   // "Alt ä" from the target, the second "Neu – eins"
  EXPECT_EQ(n.too_long, 2u);  // 21 y, and the long line (which is also in the target)
  // Both "Neu – eins" lines had their dash replaced, but only the one that was added counts.
  EXPECT_EQ(n.replaced, 1u);
  EXPECT_EQ(import.FileText(),
            "Alt \xC3\xA4\n" + long_line + "\nNeu - eins\n" + std::string(20, 'z') + "\nDrei\n");
}

TEST(EntryImportTest, NewTargetFollowsCharset) {
  // Without an existing target, kAuto gives CP437 with CR LF, and kUtf8 below gives UTF-8 with LF.
  EntryImport cp437("", false, Charset::kAuto, 75);
  cp437.Add(
      {{"Gr\x81\xE1"
        "e",
        false}});
  EXPECT_EQ(cp437.FileText(),
            "Gr\x81\xE1"
            "e\r\n");
  EntryImport utf8("", false, Charset::kUtf8, 75);
  utf8.Add(
      {{"Gr\x81\xE1"
        "e",
        false}});
  EXPECT_EQ(utf8.FileText(),
            "Gr\xC3\xBC\xC3\x9F"
            "e\n");
}

}  // namespace
}  // namespace kvn
