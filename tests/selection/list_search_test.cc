/*
 * Exercises the incremental search of the dialog's lists in two layers. FoldedEntries finds the
 * first or last entry in an index range that contains a folded pattern; ListSearch sits on top and
 * turns typed characters, Backspace, Up and Down into a focused index. Typing and Backspace search
 * again from the start entry, whereas Up and Down move on from the focused one. A table of
 * keystroke strings covers the second layer.
 */
#include "selection/list_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace kvn {
namespace {

using kvn::test::PrintTo;

// The callback hands out views into the caller's strings, so the vector has to outlive the call;
// the tests pass named vectors or test parameters, not temporaries.
FoldedEntries Over(const std::vector<std::string>& entries) {
  return FoldedEntries(
      entries.size(),
      [&entries](std::size_t i, std::vector<std::string_view>& out) { out.push_back(entries[i]); });
}

struct FoldCase {
  const char* name;
  // A hex escape swallows each hex digit that follows it. "\x9A" and "ber" must therefore stay two
  // literals, or b and e would become part of the number.
  std::string pattern, text;
  bool found;
};

class SearchFoldTest : public ::testing::TestWithParam<FoldCase> {};

// The row "aab" in "aaab" guards against a search that skips too far after a partial match: the
// hit starts at index 1, inside the first failed attempt.
TEST_P(SearchFoldTest, FoundIn) {
  const FoldCase& c = GetParam();
  const std::vector<std::string> one = {c.text};
  // The range is half open, so 0 and 1 cover the single entry. The pattern has to be folded by the
  // caller.
  EXPECT_EQ(Over(one).FirstIn(0, 1, FoldSearchText(c.pattern)).has_value(), c.found);
}

// CP437: ä 84, Ä 8E, ö 94, Ö 99, ü 81, Ü 9A, ß E1, é 82.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchFoldTest,
    ::testing::Values(FoldCase{"empty_is_everywhere", "", "", true},
                      FoldCase{"empty_in_text", "", "abc", true},
                      FoldCase{"lower_finds_upper", "gruss", "Viele GRUSSe", true},
                      FoldCase{"upper_finds_lower", "HANS", "hans", true},
                      FoldCase{"middle_and_end", "ende", "am Ende", true},
                      FoldCase{"longer_than_text", "abcd", "abc", false},
                      FoldCase{"absent", "xyz", "abc", false},
                      FoldCase{"a_umlaut_both_ways", "\x84",
                               "\x8E"
                               "rger",
                               true},
                      FoldCase{"A_umlaut_both_ways", "\x8E", "B\x84r", true},
                      FoldCase{"o_umlaut", "sch\x94n", "SCH\x99N", true},
                      FoldCase{"u_umlaut",
                               "\x9A"
                               "ber",
                               "\x81"
                               "ber",
                               true},
                      FoldCase{"umlaut_is_not_its_vowel", "a", "\x84", false},
                      FoldCase{"sharp_s_only_itself", "\xE1", "SS", false},
                      FoldCase{"e_acute_is_not_folded", "\x82", "\x90", false},
                      FoldCase{"digits_and_marks", "1:2", "Punkt 2:2457/400.1:2", true},
                      FoldCase{"first_char_repeats", "aab", "aaab", true}));

struct SearchCase {
  const char* name;
  std::vector<std::string> entries;
  // Entry from which typed text is searched, round the end if need be; it stays fixed while the
  // focus moves.
  std::size_t start;
  // Typed text; '<' is Backspace, '>' Down, '^' Up.
  std::string keys;
  std::size_t focused;
  bool failed = false;
};

class ListSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ListSearchTest, FocusAfterKeys) {
  const SearchCase& c = GetParam();
  const FoldedEntries entries = Over(c.entries);
  ListSearch search(entries, c.start);
  // Mirrors what the search should hold as its text. Characters that lead to no match are kept
  // too, which is why one Backspace gets out of a failure.
  std::string text;
  for (char k : c.keys) {
    if (k == '<') {
      search.Backspace();
      // Backspace on empty text is a legal key, but pop_back on an empty string is undefined.
      if (!text.empty()) text.pop_back();
    } else if (k == '>') {
      search.Next();
    } else if (k == '^') {
      search.Previous();
    } else {
      search.Type(k);
      text.push_back(k);
    }
  }
  EXPECT_EQ(search.Focused(), c.focused);
  EXPECT_EQ(search.Failed(), c.failed);
  EXPECT_EQ(search.Text(), text);
  // With the empty list even start 0 is not below the size, so 0 is expected as the fallback.
  EXPECT_EQ(search.Start(), c.start < c.entries.size() ? c.start : 0);
}

// "apfel" matches entries 0, 2 and 4, which most navigation rows build on, and "apfelm" and
// "apfelk" narrow it to 2 and 4.
const std::vector<std::string> kTags = {
    "Apfel",        // 0
    "Birne",        // 1
    "Apfelmus",     // 2
    "Kirsche",      // 3
    "APFELKUCHEN",  // 4
    "Banane",       // 5
};

// Traced for "apfel>>m" from start 0: typing focuses 0, the two Downs go to 2 and 4, and the m
// searches "apfelm" from 0 again and lands on 2. For "apfx" from start 1 the focus reaches 2 with
// "apf" and stays there when the x fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ListSearchTest,
    ::testing::Values(
        SearchCase{"nothing_typed_keeps_start", kTags, 3, "", 3},
        SearchCase{"first_match_from_start_on", kTags, 1, "apf", 2},
        SearchCase{"start_itself_counts", kTags, 2, "apf", 2},
        SearchCase{"wraps_round_to_the_top", kTags, 5, "bir", 1},
        SearchCase{"longer_text_goes_further", kTags, 1, "apfelk", 4},
        SearchCase{"longer_text_wraps", kTags, 3, "apfelm", 2},
        SearchCase{"no_match_keeps_focus_and_fails", kTags, 1, "apfx", 2, true},
        SearchCase{"failed_stays_failed_when_typing_on", kTags, 1, "apfxy", 2, true},
        SearchCase{"backspace_out_of_failure", kTags, 1, "apfx<", 2},
        SearchCase{"backspace_searches_again_from_start", kTags, 0, "apfelk<", 0},
        SearchCase{"backspace_to_empty_returns_to_start", kTags, 3, "bir<<<", 3},
        SearchCase{"backspace_on_empty_does_nothing", kTags, 3, "<<", 3},
        SearchCase{"down_next_match", kTags, 0, "apfel>", 2},
        SearchCase{"down_twice", kTags, 0, "apfel>>", 4},
        SearchCase{"down_wraps", kTags, 0, "apfel>>>", 0},
        SearchCase{"up_wraps_backwards", kTags, 0, "apfel^", 4},
        SearchCase{"up_then_down", kTags, 0, "apfel^^>", 4},
        SearchCase{"down_with_one_match_stays", kTags, 0, "kirs>", 3},
        SearchCase{"down_with_no_match_stays", kTags, 1, "zz>", 1, true},
        SearchCase{"typing_after_down_searches_from_start", kTags, 0, "apfel>>m", 2},
        SearchCase{"backspace_after_down_searches_from_start", kTags, 0, "apfel>>l<", 0},
        SearchCase{"down_on_empty_text_is_next_entry", kTags, 4, ">", 5},
        SearchCase{"case_blind", kTags, 0, "KUCHEN", 4},
        SearchCase{"empty_list_fails", {}, 0, "a", 0, true},
        SearchCase{"one_entry_not_matching", {"x"}, 0, "a", 0, true},
        SearchCase{"umlaut_search", {"Gruss", "Sch\x94n", "Toll"}, 0, "sch\x99n", 1}));

// A match never reaches from one entry into the next, nor from one text of an entry
// (a signature's name and its lines) into the next one.
TEST(FoldedEntries, MatchesStayWithinOneText) {
  const std::vector<std::vector<std::string>> blocks = {{"Normal", "Gruss"}, {"Kurz", "-- H."}};
  const FoldedEntries entries(blocks.size(),
                              [&](std::size_t i, std::vector<std::string_view>& out) {
                                // One entry may supply several texts; a hit in any of them counts
                                // for the entry's index.
                                for (const std::string& t : blocks[i]) out.push_back(t);
                              });
  EXPECT_EQ(entries.FirstIn(0, 2, FoldSearchText("gruss")), 0u);
  EXPECT_EQ(entries.FirstIn(0, 2, FoldSearchText("h.")), 1u);
  // "lgr" would appear if "Normal" and "Gruss" were joined, and "sku" below if "Gruss" and "Kurz"
  // were.
  EXPECT_EQ(entries.FirstIn(0, 2, FoldSearchText("lgr")), std::nullopt) << "name into line";
  EXPECT_EQ(entries.FirstIn(0, 2, FoldSearchText("sku")), std::nullopt) << "entry into entry";
  EXPECT_EQ(entries.FirstIn(1, 2, FoldSearchText("gruss")), std::nullopt);
  // Both entries contain an r, so the higher index wins.
  EXPECT_EQ(entries.LastIn(0, 2, FoldSearchText("r")), 1u);
}

// Up and Down over a long list: the previous match is found block by block backwards,
// round the end.
TEST(ListSearch, UpAndDownOverALongList) {
  std::vector<std::string> many(3000, "nichts");
  many[5] = "Treffer eins";
  many[2500] = "zweiter Treffer";
  const FoldedEntries entries = Over(many);
  ListSearch search(entries, 0);
  // The first t already matches "nichts" in entry 0; from "tr" on, entry 5 is the first match.
  for (char c : std::string("treffer")) search.Type(c);
  EXPECT_EQ(search.Focused(), 5u);
  // Nothing matches before entry 5, so the search goes round the top and comes down from the end
  // to 2500.
  search.Previous();
  EXPECT_EQ(search.Focused(), 2500u);
  search.Previous();
  EXPECT_EQ(search.Focused(), 5u);
  search.Next();
  EXPECT_EQ(search.Focused(), 2500u);
  search.Next();
  EXPECT_EQ(search.Focused(), 5u);
}

}  // namespace
}  // namespace kvn
