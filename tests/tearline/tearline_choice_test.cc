// Tearline choice from the tearline file, and the log stamp.
#include "tearline/tearline_choice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fixed_clock.h"
#include "scripted_random.h"
#include "tearline/log_stamp.h"
#include "test_support.h"

namespace kvn {
namespace {

// The hundredths are not 0, so a test can tick some times before the second changes.
const DateTime kMoment{1997, 3, 5, 9, 4, 7, 42};

// Gives each test a directory of its own, a clock that moves only by Tick, and scripted draws in
// place of chance.
class TearlineChooserTest : public ::testing::Test {
 protected:
  // Builds a new chooser for each call, so the file just written is read even though the clock has
  // not moved. Draws that the choice does not need stay in random_.
  std::string Choose(const std::string& file_text, std::initializer_list<std::uint64_t> draws) {
    test::WriteFile(path_, file_text);
    for (auto d : draws) random_.Push(d);
    TearlineChooser chooser(path_, clock_, random_);
    return chooser.ChooseTearline();
  }

  // The clock moves on by a hundredth of a second.
  void Tick() {
    // Carries into the second only: from 42 it takes 58 ticks to get from second 7 to second 8.
    moment_.hundredths = (moment_.hundredths + 1) % 100;
    if (moment_.hundredths == 0) ++moment_.second;
    // clock_ was set up from kMoment and not from moment_, so the new moment has to be handed to
    // it.
    clock_.Set(moment_);
  }

  test::TempDir dir_;
  // Uses dir_, which therefore must be declared before it.
  std::string path_ = dir_ / "KELVAN.TEA";
  DateTime moment_ = kMoment;
  FixedClock clock_{kMoment};
  ScriptedRandom random_;
};

TEST_F(TearlineChooserTest, MissingFileGivesTheDefaultWithoutADraw) {
  TearlineChooser chooser(dir_ / "NONE.TEA", clock_, random_);
  EXPECT_EQ(chooser.ChooseTearline(), "--- Signed by Kelvane 1.52 Pro");
  EXPECT_EQ(random_.picks, 0);
  // Without entries the generator is not even seeded.
  EXPECT_EQ(random_.seeds, 0);
}

TEST_F(TearlineChooserTest, FileCases) {
  const std::string sixty(60, 's');
  // Equal lines count once and the rest is sorted by bytes, which gives n entries; a draw r lies
  // below 200·n − 1 and takes entry r div 200. "Line A" and "Line B" make n = 2 and the bound 399:
  // 199 still takes the first, 200 and 398 the second. A tearline has at most 50 characters, 4 for
  // "--- " and 46 of the line. The literal in OnlyCtrlZ is split so that the hex escape does not
  // take in the E.
  const struct {
    const char* name;
    std::string file;
    std::uint64_t draw;
    std::string tearline;
    std::uint64_t bound;  // 200·n − 1, or 0 when nothing is drawn
  } cases[] = {
      {"NoLine", "", 5, "--- Signed by Kelvane 1.52 Pro", 0},
      {"OnlyCtrlZ",
       "\x1A"
       "Ende\r\n",
       5, "--- Signed by Kelvane 1.52 Pro", 0},
      {"OneLine", "Hello\r\n", 198, "--- Hello", 199},
      {"AllLinesAlike", "Hello\r\nHello\nHello", 150, "--- Hello", 199},
      {"WorkedExampleFirst", "Line B\r\nLine A\r\nLine B\r\n", 199, "--- Line A", 399},
      {"WorkedExampleSecond", "Line B\r\nLine A\r\nLine B\r\n", 200, "--- Line B", 399},
      {"WorkedExampleLastDraw", "Line B\r\nLine A\r\nLine B\r\n", 398, "--- Line B", 399},
      {"EmptyLineSortsFirst", "Zebra\r\n\r\napple\r\n", 0, "--- ", 599},
      {"CapitalsBeforeSmall", "apple\r\nZebra\r\n", 0, "--- Zebra", 399},
      {"SixtyCharactersCutTo50", sixty + "\r\n", 0, "--- " + sixty.substr(0, 46), 199},
      {"FortySixCharactersFitWhole", sixty.substr(0, 46) + "\r\n", 0, "--- " + sixty.substr(0, 46),
       199},
      {"TheFortySeventhIsCut", sixty.substr(0, 46) + "!\r\n", 0, "--- " + sixty.substr(0, 46), 199},
      {"TextNotInspected", "--- inner\r\n", 0, "--- --- inner", 199},
      {"LinesEqualUpTo255AreOne", std::string(255, 'q') + "1\r\n" + std::string(255, 'q') + "2\r\n",
       0, "--- " + std::string(46, 'q'), 199},
  };
  for (const auto& c : cases) {
    // Rows that draw nothing leave their number unused and expect the bound 0, so each row needs a
    // fresh script without the bound of the row before.
    random_ = ScriptedRandom();
    EXPECT_EQ(Choose(c.file, {c.draw}), c.tearline) << c.name;
    EXPECT_EQ(random_.last_bound, c.bound) << c.name;
  }
}

TEST_F(TearlineChooserTest, ManyEntriesKeepTheRule) {
  // Far beyond what a 16-bit draw could take: entry r div 200 of 1000, the last one by 199.
  std::string file;
  // T1000 to T1999 all have four digits, so sorting by bytes keeps them in numeric order.
  for (int i = 0; i < 1000; ++i) file += "T" + std::to_string(1000 + i) + "\r\n";
  EXPECT_EQ(Choose(file, {0}), "--- T1000");
  EXPECT_EQ(random_.last_bound, 199999u);
  // 500 · 200 + 199 = 100199 is the highest draw that still takes entry 500.
  EXPECT_EQ(Choose(file, {500 * 200 + 199}), "--- T1500");
  EXPECT_EQ(Choose(file, {199998}), "--- T1999");
}

// NoRepeat: a mail's tearline is none of the last N used (the history's to begin with),
// uniform among the rest with one draw; with none left the least lately used one.
TEST_F(TearlineChooserTest, NoRepeatLeavesOutTheLastTearlines) {
  // recent has the newest text first. Here a draw is the index among the entries left, not divided
  // by 200. In history_left_out B and D are barred, so 0 takes A out of A and C; then A and B are
  // barred, and 1 takes D out of C and D. In all_recent_oldest_first nothing is left, so B, the
  // older one, comes without a draw.
  struct Case {
    const char* name;
    std::string file;
    std::size_t n;
    std::vector<std::string> recent;
    std::vector<std::uint64_t> draws;
    std::vector<std::string> expected;  // one per pick
  } cases[] = {
      {"history_left_out",
       "A\r\nB\r\nC\r\nD\r\n",
       2,
       {"--- B", "--- D"},
       {0, 1},
       {"--- A", "--- D"}},
      {"n_plus_one_cycles",
       "A\r\nB\r\nC\r\n",
       2,
       {},
       {0, 0, 0, 0, 0},
       {"--- A", "--- B", "--- C", "--- A", "--- B"}},
      {"all_recent_oldest_first", "A\r\nB\r\n", 3, {"--- A", "--- B"}, {}, {"--- B", "--- A"}},
      {"one_tearline_stays", "A\r\n", 2, {"--- A"}, {}, {"--- A", "--- A"}},
      {"unknown_history_texts_ignored", "A\r\nB\r\n", 1, {"--- X"}, {1}, {"--- B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(path_, c.file);
    ScriptedRandom random;
    for (auto d : c.draws) random.Push(d);
    TearlineChooser chooser(path_, clock_, random);
    // Has to come before the first choice, so that the history already counts for it.
    chooser.LeaveOutRecent(c.n, c.recent);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(chooser.ChooseTearline());
    EXPECT_EQ(got, c.expected);
    // Builds the expected history, newest first: the picks in reverse, then the old history, cut
    // to n. For history_left_out D, A, B, D becomes D, A. A text may occur twice, as in
    // one_tearline_stays.
    std::vector<std::string> last(c.expected.rbegin(), c.expected.rend());
    last.insert(last.end(), c.recent.begin(), c.recent.end());
    // The minimum keeps resize from filling up a short list with empty strings.
    last.resize(std::min(last.size(), c.n));
    EXPECT_EQ(chooser.Recent(), last);
  }
}

TEST_F(TearlineChooserTest, SeededOnceFromTheTimeOfDayBeforeTheFirstDraw) {
  test::WriteFile(path_, "A\r\nB\r\nC\r\n");
  // With three entries 0, 200 and 400 are the lowest draws for entries 0, 1 and 2.
  random_.Push(0);
  random_.Push(200);
  random_.Push(400);
  TearlineChooser chooser(path_, clock_, random_);
  EXPECT_EQ(chooser.ChooseTearline(), "--- A");
  EXPECT_EQ(chooser.ChooseTearline(), "--- B");
  EXPECT_EQ(chooser.ChooseTearline(), "--- C");
  EXPECT_EQ(random_.seeds, 1);
  EXPECT_EQ(random_.last_seed, SeedFromTime(kMoment));
  EXPECT_EQ(random_.picks, 3);
}

TEST_F(TearlineChooserTest, AChangedFileIsReadAgain) {
  test::WriteFile(path_, "Alt\r\n");
  TearlineChooser chooser(path_, clock_, random_);
  // Each change below is followed by a Tick, since the chooser does not look at the file again
  // within the same hundredth. One entry needs no scripted draw, as every r below 199 gives entry
  // 0.
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Alt");
  // Same size, new content and a new modification time.
  test::WriteFile(path_, "Neu\r\n");
  // Leaves the access time alone and sets a fixed modification time, so the change does not depend
  // on how finely the file system keeps time.
  const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), later, 0), 0);
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Neu");
  // Replaced by another file of the same size and time: a new inode.
  const std::string other = dir_ / "OTHER.TEA";
  test::WriteFile(other, "Ein\r\n");
  // Same time and same 5 bytes of size as the file it replaces, so only the inode gives the change
  // away.
  ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), later, 0), 0);
  ASSERT_EQ(std::rename(other.c_str(), path_.c_str()), 0);
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Ein");
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Signed by Kelvane 1.52 Pro");
}

TEST_F(TearlineChooserTest, ChangesThroughOtherNamesAreSeenToo) {
  // Written through a hard link in another directory: the same file, another name.
  test::TempDir elsewhere;
  test::WriteFile(path_, "Alt\r\n");
  // Both names lead to one inode, so a write through HART changes the file without touching the
  // directory of path_.
  ASSERT_EQ(::link(path_.c_str(), (elsewhere / "HART").c_str()), 0);
  TearlineChooser chooser(path_, clock_, random_);
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Alt");
  test::WriteFile(elsewhere / "HART", "Hart\r\n");
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Hart");

  // A symbolic link whose target is replaced in its own directory.
  const std::string linked = dir_ / "LINK.TEA";
  test::WriteFile(elsewhere / "ZIEL", "Ziel\r\n");
  ASSERT_EQ(::symlink((elsewhere / "ZIEL").c_str(), linked.c_str()), 0);
  TearlineChooser through_link(linked, clock_, random_);
  Tick();
  EXPECT_EQ(through_link.ChooseTearline(), "--- Ziel");
  test::WriteFile(elsewhere / "NEU", "Neues Ziel\r\n");
  // The link and its own directory stay as they are; only the file found by following the link is
  // another one.
  ASSERT_EQ(std::rename((elsewhere / "NEU").c_str(), (elsewhere / "ZIEL").c_str()), 0);
  Tick();
  EXPECT_EQ(through_link.ChooseTearline(), "--- Neues Ziel");
}

TEST_F(TearlineChooserTest, WithinOneHundredthTheFileIsNotLookedAtAgain) {
  test::WriteFile(path_, "Alt\r\n");
  TearlineChooser chooser(path_, clock_, random_);
  EXPECT_EQ(chooser.ChooseTearline(), "--- Alt");
  test::WriteFile(path_, "Neu und l\x84nger\r\n");
  // The new text even has another size, yet the old entry is used because the clock stands still.
  EXPECT_EQ(chooser.ChooseTearline(), "--- Alt");
  Tick();
  EXPECT_EQ(chooser.ChooseTearline(), "--- Neu und l\x84nger");
}

TEST_F(TearlineChooserTest, ADirectoryInPlaceOfTheFileGivesTheDefault) {
  // The path exists but cannot be read as a file, which must count like a missing one.
  ASSERT_EQ(mkdir(path_.c_str(), 0755), 0);
  TearlineChooser chooser(path_, clock_, random_);
  EXPECT_EQ(chooser.ChooseTearline(), "--- Signed by Kelvane 1.52 Pro");
}

TEST(LogStampTest, Formats) {
  // Day and month have no leading zero, while hours, minutes and seconds have two digits.
  // Hundredths are dropped and not rounded: 23:59:59 with 99 stays on the same day.
  EXPECT_EQ(MakeLogStamp(DateTime{1997, 3, 5, 9, 4, 7, 0}), "5.3.1997 09:04:07");
  EXPECT_EQ(MakeLogStamp(DateTime{1997, 12, 24, 23, 59, 59, 99}), "24.12.1997 23:59:59");
  EXPECT_EQ(MakeLogStamp(DateTime{1997, 1, 1, 0, 0, 5, 0}), "1.1.1997 00:00:05");
  EXPECT_EQ(MakeLogStamp(FixedClock(DateTime{2024, 10, 9, 7, 30, 0, 0})), "9.10.2024 07:30:00");
}

}  // namespace
}  // namespace kvn
