/*
 * Checks how PickFresh chooses an entry index while avoiding lately chosen texts, and how the
 * history behind it is recorded, parsed and written. The tests turn a newest-first list of texts
 * into RecentTexts, join it with the entries in a rank function and let PickFresh draw from a
 * ScriptedRandom, so that the result and the number of draws are both exact. RunMessages plays a
 * long series along that path and feeds each final pick back through RecordPick. The later tests
 * cover the text form of a PickHistory, including damaged files and the cap on each list.
 */
#include "resources/fresh_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "resources/pick_history.h"
#include "scripted_random.h"

namespace kvn {
namespace {

using kvn::test::PrintTo;

// The texts are distinct, so a rank looked up by text belongs to exactly one index.
std::vector<std::string> Entries(std::size_t n) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back("Eintrag " + std::to_string(i));
  return v;
}

// Links PickFresh, which works on indices, with RecentTexts, which ranks texts. The returned
// function holds references, so both arguments must outlive it.
RecentRank RankIn(const std::vector<std::string>& entries, const RecentTexts& recent) {
  return [&entries, &recent](std::size_t i) { return recent.RankOf(entries[i]); };
}

// Many finished messages in a row, each with a start pick and a few re-picks; the draws
// come from a fixed script. Every pick must differ from the last N chosen texts and a
// re-pick also from the focused entry.
void RunMessages(std::size_t n, std::size_t size) {
  const std::vector<std::string> entries = Entries(size);
  std::vector<std::string> history;
  ScriptedRandom random;
  // Fixed but spread values: 0, 856, 703 and so on. The 400 values outnumber the calls of
  // PickFresh below, at most 4 in each of 40 messages.
  for (std::uint64_t v = 0; v < 400; ++v) random.Push(v * 7919 % 1009);
  for (int message = 0; message < 40; ++message) {
    const RecentTexts recent(history);
    std::size_t focused = PickFresh(size, std::nullopt, RankIn(entries, recent), random);
    EXPECT_EQ(std::find(history.begin(), history.end(), entries[focused]), history.end())
        << "message " << message;
    // With n + 1 entries and a full history the focused entry is the only fresh one, so a re-pick
    // could not meet both checks below. With n + 5 at least four others remain.
    for (int repick = 0; repick < 3 && size > n + 1; ++repick) {
      const std::size_t next = PickFresh(size, focused, RankIn(entries, recent), random);
      EXPECT_NE(next, focused);
      EXPECT_EQ(std::find(history.begin(), history.end(), entries[next]), history.end());
      focused = next;
    }
    // Only the text focused at the end enters the history; the picks it replaced leave no trace
    // there.
    RecordPick(history, entries[focused], n);
  }
}

// The tightest size: for n = 2 the history holds two of the three entries from the third message
// on, which forces the pick.
TEST(PickFresh, NeverRepeatsWithinNForNPlusOneEntries) {
  for (std::size_t n : {1, 2, 3, 5}) RunMessages(n, n + 1);
}

TEST(PickFresh, NeverRepeatsWithinNForNPlusFiveEntries) {
  for (std::size_t n : {1, 2, 3, 5}) RunMessages(n, n + 5);
}

TEST(PickFresh, UniformAmongTheCandidatesWithOneDraw) {
  // Entries 1 and 3 were chosen lately, 2 is focused: 0 and 4 remain, in this order.
  const std::vector<std::string> entries = Entries(5);
  const RecentTexts recent({entries[3], entries[1]});
  // Draw 0 takes the first candidate, index 0, and draw 1 the second, index 4. A new generator for
  // each draw keeps the expected count at one.
  for (std::uint64_t draw : {0, 1}) {
    ScriptedRandom random;
    random.Push(draw);
    EXPECT_EQ(PickFresh(5, 2, RankIn(entries, recent), random), draw == 0 ? 0u : 4u);
    EXPECT_EQ(random.picks, 1);
    EXPECT_EQ(random.last_bound, 2u);
  }
}

struct FallbackCase {
  const char* name;
  std::size_t size;
  std::vector<std::size_t> history;  // indices, newest first
  std::optional<std::size_t> current;
  // What PickFresh gets as its size. It may be smaller than the number of entries, and those
  // behind it must then stay out.
  std::size_t bound;
  std::vector<std::uint64_t> draws;
  std::size_t expected;
  // 0 where one candidate is left or the fallback decides, since neither takes a draw.
  int picks;
};

class FallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, LeastLatelyChosen) {
  const FallbackCase& c = GetParam();
  const std::vector<std::string> entries = Entries(c.size);
  std::vector<std::string> texts;
  for (std::size_t i : c.history) texts.push_back(entries[i]);
  const RecentTexts recent(texts);
  ScriptedRandom random;
  for (auto d : c.draws) random.Push(d);
  EXPECT_EQ(PickFresh(c.bound, c.current, RankIn(entries, recent), random), c.expected);
  EXPECT_EQ(random.picks, c.picks);
}

// Rank 0 is the newest choice, so the fallback takes the highest rank. With history {2, 0, 3, 1}
// that is index 1; if 1 is focused, the next oldest, 3, is taken. A lone entry is kept even when
// focused. In "signature_bound_stays" the bound 3 hides the fresh entries 3 to 5 and 2 is focused,
// which leaves 0 as the older of 0 and 1. A focused index outside the bound excludes nothing, so
// three candidates remain and draw 2 gives index 2.
INSTANTIATE_TEST_SUITE_P(
    Table, FallbackTest,
    ::testing::Values(
        FallbackCase{"one_entry_start_pick", 1, {0}, std::nullopt, 1, {}, 0, 0},
        FallbackCase{"one_entry_repick_keeps_it", 1, {0}, 0, 1, {}, 0, 0},
        FallbackCase{"one_entry_never_chosen", 1, {}, 0, 1, {}, 0, 0},
        FallbackCase{"two_entries_repick_takes_the_other", 2, {1, 0}, 0, 2, {}, 1, 0},
        FallbackCase{
            "two_entries_both_recent_start_pick_oldest", 2, {1, 0}, std::nullopt, 2, {}, 0, 0},
        FallbackCase{"two_entries_other_is_fresh", 2, {0}, std::nullopt, 2, {}, 1, 0},
        FallbackCase{"n_entries_all_recent_oldest", 4, {2, 0, 3, 1}, std::nullopt, 4, {}, 1, 0},
        FallbackCase{"n_entries_repick_of_the_oldest_takes_the_next_oldest",
                     4,
                     {2, 0, 3, 1},
                     1,
                     4,
                     {},
                     3,
                     0},
        FallbackCase{"signature_bound_stays", 6, {1, 0}, 2, 3, {}, 0, 0},
        FallbackCase{"outside_bound_nothing_fresh_inside", 6, {0, 1, 2}, std::nullopt, 3, {}, 2, 0},
        FallbackCase{"current_outside_bound", 6, {}, 5, 3, {2}, 2, 1},
        FallbackCase{"bound_zero", 3, {}, std::nullopt, 0, {}, 0, 0}));

// A text chosen twice ranks by its newest choice; equal texts are left out together.
TEST(PickFresh, EqualTextsShareTheirRank) {
  const std::vector<std::string> entries = {"A", "B", "A", "C"};
  // A stands at ranks 0 and 3. If the older place counted, A would look older than B at rank 2.
  const RecentTexts recent({"A", "C", "B", "A"});
  ScriptedRandom random;
  EXPECT_EQ(PickFresh(4, std::nullopt, RankIn(entries, recent), random), 1u);  // B is oldest
  EXPECT_EQ(recent.RankOf("A"), 0u);
}

struct HistoryCase {
  const char* name;
  std::string text;
  std::size_t cap;
  PickHistory expected;
};

class HistoryParseTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryParseTest, Parses) {
  const HistoryCase& c = GetParam();
  EXPECT_EQ(ParsePickHistory(c.text, c.cap), c.expected);
}

// The arguments follow the order of the lists inside PickHistory: Signatur, Tagline, Origin,
// Tearline.
PickHistory History(std::vector<std::string> sig, std::vector<std::string> tag,
                    std::vector<std::string> org, std::vector<std::string> tea) {
  return PickHistory{{std::move(sig), std::move(tag), std::move(org), std::move(tea)}};
}

// Damage anywhere empties the whole history: in "unknown_key_is_damaged" the good Tagline before
// the bad line is lost too. A value starts after the first equals sign, so "a=b" stays whole, and
// an empty value is kept as an entry. The cap counts for each list by itself. The binary case
// gives its length because the leading zero byte would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryParseTest,
    ::testing::Values(
        HistoryCase{"empty_file", "", 5, {}}, HistoryCase{"header_only", "[KELVAN.HIS]\r\n", 5, {}},
        HistoryCase{"all_lists",
                    "[KELVAN.HIS]\r\nSignatur=Normal\r\nTagline=Zwei\r\nTagline=Eins\r\n"
                    "Origin=Hier\r\nTearline=--- Tee\r\n",
                    5, History({"Normal"}, {"Zwei", "Eins"}, {"Hier"}, {"--- Tee"})},
        HistoryCase{"lf_and_no_final_end", "[KELVAN.HIS]\nTagline=a=b\nTagline=", 5,
                    History({}, {"a=b", ""}, {}, {})},
        HistoryCase{"capped_keeps_the_newest",
                    "[KELVAN.HIS]\r\nTagline=3\r\nTagline=2\r\nTagline=1\r\nOrigin=x\r\n", 2,
                    History({}, {"3", "2"}, {"x"}, {})},
        HistoryCase{"no_header_is_damaged", "Tagline=Eins\r\n", 5, {}},
        HistoryCase{"unknown_key_is_damaged", "[KELVAN.HIS]\r\nTagline=Eins\r\nFoo=1\r\n", 5, {}},
        HistoryCase{"line_without_equals_is_damaged", "[KELVAN.HIS]\r\nTagline\r\n", 5, {}},
        HistoryCase{"binary_junk_is_damaged", std::string("\0\x01\xFF\r\n", 5), 5, {}},
        HistoryCase{"case_of_keys_counts", "[KELVAN.HIS]\r\nTAGLINE=x\r\n", 5, {}}));

TEST(PickHistory, TextRoundTripsAndRecordCaps) {
  PickHistory h;
  // Each record goes to the front; with cap 3 the fourth pushes out "eins".
  for (const char* t : {"eins", "zwei", "drei", "vier"})
    RecordPick(h[HistoryList::kTaglines], t, 3);
  RecordPick(h[HistoryList::kTearlines], "--- T\x84g", 3);
  EXPECT_EQ(h[HistoryList::kTaglines], (std::vector<std::string>{"vier", "drei", "zwei"}));
  // Lists without entries write no line, and the byte 0x84 passes through unchanged.
  EXPECT_EQ(PickHistoryText(h),
            "[KELVAN.HIS]\r\nTagline=vier\r\nTagline=drei\r\nTagline=zwei\r\n"
            "Tearline=--- T\x84g\r\n");
  EXPECT_EQ(ParsePickHistory(PickHistoryText(h), 3), h);
}

}  // namespace
}  // namespace kvn
