/*
 * Covers the rules behind the selection dialog without any user interface: the entries focused at
 * start-up, fast run, the shuffle commands, jumps to a list's end, editing of entries and the
 * avoidance of recent choices. The functions work on a SelectionState, in which each list is just
 * a count and a focused index, so most tests set numbers and need no texts. Randomness comes in as
 * a parameter; the scripted sources make each pick predictable and show how many draws were made,
 * with which bounds and in which order.
 */
#include "selection/selection_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "config/host.h"
#include "scripted_random.h"

namespace kvn {
namespace {

using kvn::test::PrintTo;

// Scripted draws that also log every bound asked for, so the order of draws shows.
class LoggingRandom : public Random {
 public:
  explicit LoggingRandom(const std::vector<std::uint64_t>& values) {
    for (auto v : values) inner_.Push(v);
  }
  void Seed(std::uint32_t seed) override { inner_.Seed(seed); }
  std::uint64_t PickBelow(std::uint64_t n) override {
    // Logged before the draw and unchanged, so a request with bound 0 shows up in the log as well.
    bounds.push_back(n);
    return inner_.PickBelow(n);
  }
  std::vector<std::uint64_t> bounds{};

 private:
  ScriptedRandom inner_;
};

// The table names its fields with designated initializers, which must follow the order of
// declaration. A field left out keeps the default given here, so a row shows just what matters to
// it.
struct InitialCase {
  const char* name;
  MailType mail = MailType::Echomail;
  bool shuffle_tag = false, shuffle_org = false, shuffle_nm_sig = false, shuffle_em_sig = false;
  bool set_nm_origin = false;
  // Limits the signature draw to the first entries of the list. Zero, a negative number or one
  // above the count means the whole list: 15 with 10 signatures gives the bound 10.
  std::int16_t max_nm = 0, max_em = 0;
  std::optional<BoardMacro> macro{};
  std::size_t sigs = 5, tags = 5, origins = 5;
  // Raw script values, not yet reduced to a bound: 5 drawn below 3 gives 2.
  std::vector<std::uint64_t> draws{};
  // expected
  std::size_t sig = 0, tag = 0, origin = 0, bound = 0;
  // The bounds of the expected draws in order; empty means that no draw may happen at all.
  std::vector<std::uint64_t> bounds{};
};

class InitialChoiceTest : public ::testing::TestWithParam<InitialCase> {};

TEST_P(InitialChoiceTest, FocusesAndDraws) {
  const InitialCase& c = GetParam();
  Settings s;
  s.ShuffleTag = c.shuffle_tag;
  s.ShuffleOrg = c.shuffle_org;
  s.ShuffleNMSig = c.shuffle_nm_sig;
  s.ShuffleEMSig = c.shuffle_em_sig;
  s.SetNMOrigin = c.set_nm_origin;
  s.MaxNMShuffle = c.max_nm;
  s.MaxEMShuffle = c.max_em;
  SelectionState state;
  // Depends on SetNMOrigin, so the settings have to be filled in before this line.
  state.origins_shown = OriginListShown(c.mail, s);
  state.signatures.count = c.sigs;
  state.taglines.count = c.tags;
  // A hidden origin list counts as empty, whatever the row says.
  state.origins.count = state.origins_shown ? c.origins : 0;
  LoggingRandom random(c.draws);

  ChooseInitialEntries(state, c.mail, s, c.macro, random);

  EXPECT_EQ(state.signatures.focused, c.sig);
  EXPECT_EQ(state.taglines.focused, c.tag);
  EXPECT_EQ(state.origins.focused, c.origin);
  // Set whenever signature shuffling is on for the mail type, even if the macro made a draw
  // needless, because later shuffle commands draw below it.
  EXPECT_EQ(state.signature_shuffle_bound, c.bound);
  EXPECT_EQ(random.bounds, c.bounds);
}

// Numbers for signature, tagline and origin, counted from 1; 0 means that the macro names none.
std::optional<BoardMacro> Macro(std::uint16_t s, std::uint16_t t, std::uint16_t o) {
  return BoardMacro{"/ECHO/TALK", s, t, o};
}

// A macro tagline applies even with shuffling off, whereas macro origins and signatures need the
// shuffle setting of their list. Number 3 focuses index 2; 0, or 6 in a list of 5, counts as not
// given and leaves the choice to the draw. The draws come in the order tagline, origin, signature,
// as the bounds 6, 4, 7 show. With empty lists two draws with bound 0 are asked for and every
// focus stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InitialChoiceTest,
    ::testing::Values(
        InitialCase{.name = "nothing_configured_first_entries"},
        InitialCase{
            .name = "macro_tagline_applies_without_shuffle", .macro = Macro(0, 3, 0), .tag = 2},
        InitialCase{.name = "macro_tagline_beats_shuffle",
                    .shuffle_tag = true,
                    .macro = Macro(0, 3, 0),
                    .tag = 2},
        InitialCase{.name = "macro_tagline_zero_falls_back_to_draw",
                    .shuffle_tag = true,
                    .macro = Macro(0, 0, 0),
                    .draws = {4},
                    .tag = 4,
                    .bounds = {5}},
        InitialCase{.name = "macro_tagline_above_count_falls_back_to_draw",
                    .shuffle_tag = true,
                    .macro = Macro(0, 6, 0),
                    .draws = {1},
                    .tag = 1,
                    .bounds = {5}},
        InitialCase{.name = "macro_origin_ignored_without_shuffle_org", .macro = Macro(0, 0, 2)},
        InitialCase{.name = "macro_origin_with_shuffle_org_no_draw",
                    .shuffle_org = true,
                    .macro = Macro(0, 0, 2),
                    .origin = 1},
        InitialCase{.name = "origin_draw_without_macro",
                    .shuffle_org = true,
                    .draws = {3},
                    .origin = 3,
                    .bounds = {5}},
        InitialCase{.name = "netmail_signature_macro_ignored_without_shuffle",
                    .mail = MailType::Netmail,
                    .macro = Macro(2, 0, 0)},
        InitialCase{.name = "netmail_signature_macro_with_shuffle_no_draw",
                    .mail = MailType::Netmail,
                    .shuffle_nm_sig = true,
                    .macro = Macro(2, 0, 0),
                    .sig = 1,
                    .bound = 5},
        InitialCase{.name = "echomail_shuffle_key_does_not_serve_netmail",
                    .mail = MailType::Netmail,
                    .shuffle_em_sig = true,
                    .macro = Macro(2, 0, 0)},
        InitialCase{.name = "max_em_shuffle_3_of_10",
                    .shuffle_em_sig = true,
                    .max_em = 3,
                    .sigs = 10,
                    .draws = {5},
                    .sig = 2,
                    .bound = 3,
                    .bounds = {3}},
        InitialCase{.name = "max_em_shuffle_above_count_means_all",
                    .shuffle_em_sig = true,
                    .max_em = 15,
                    .sigs = 10,
                    .draws = {9},
                    .sig = 9,
                    .bound = 10,
                    .bounds = {10}},
        InitialCase{.name = "max_em_shuffle_0_means_all",
                    .shuffle_em_sig = true,
                    .sigs = 10,
                    .draws = {7},
                    .sig = 7,
                    .bound = 10,
                    .bounds = {10}},
        InitialCase{.name = "max_nm_shuffle_negative_means_all",
                    .mail = MailType::Netmail,
                    .shuffle_nm_sig = true,
                    .max_nm = -4,
                    .sigs = 10,
                    .draws = {8},
                    .sig = 8,
                    .bound = 10,
                    .bounds = {10}},
        InitialCase{.name = "draw_order_tagline_origin_signature",
                    .shuffle_tag = true,
                    .shuffle_org = true,
                    .shuffle_em_sig = true,
                    .sigs = 7,
                    .tags = 6,
                    .origins = 4,
                    .draws = {1, 2, 3},
                    .sig = 3,
                    .tag = 1,
                    .origin = 2,
                    .bound = 7,
                    .bounds = {6, 4, 7}},
        InitialCase{.name = "netmail_without_origins_draws_no_origin",
                    .mail = MailType::Netmail,
                    .shuffle_tag = true,
                    .shuffle_org = true,
                    .shuffle_nm_sig = true,
                    .macro = Macro(0, 0, 2),
                    .draws = {1, 2},
                    .sig = 2,
                    .tag = 1,
                    .bound = 5,
                    .bounds = {5, 5}},
        InitialCase{.name = "netmail_with_set_nm_origin_draws_origin",
                    .mail = MailType::Netmail,
                    .shuffle_org = true,
                    .set_nm_origin = true,
                    .draws = {4},
                    .origin = 4,
                    .bounds = {5}},
        InitialCase{.name = "empty_lists_focus_nothing",
                    .shuffle_tag = true,
                    .shuffle_org = true,
                    .shuffle_em_sig = true,
                    .macro = Macro(1, 1, 1),
                    .sigs = 0,
                    .tags = 0,
                    .origins = 0,
                    .bounds = {0, 0}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The marker alone sets the mail type at the start; expect_mail is the type after the -OFF markers
// have been applied.
struct FastRunCase {
  const char* marker;
  bool fast_nm, fast_em;
  bool expect_fast_run;
  MailType expect_mail;
};

class FastRunTest : public ::testing::TestWithParam<FastRunCase> {};

// The -OFF markers go through ApplyFastRunOff before the decision, as at start-up.
TEST_P(FastRunTest, OffMarkersApplyBeforeTheDecision) {
  const FastRunCase& c = GetParam();
  HostState host;
  host.MarkerLine = c.marker;
  host.mail_type = MailTypeOfMarker(c.marker);
  Settings s;
  s.FastRunNM = c.fast_nm;
  s.FastRunEM = c.fast_em;
  // Has to run before the decision, since it can switch off the fast-run setting and also change
  // the mail type in the host state.
  ApplyFastRunOff(host, s);
  EXPECT_EQ(FastRunApplies(host.mail_type, s), c.expect_fast_run) << c.marker;
  EXPECT_EQ(host.mail_type, c.expect_mail) << c.marker;
}

// "$KVN-NM $KVN-EM-OFF" starts as netmail, turns into echomail and loses its fast run although
// both settings are on. With "$KVN-NM-OFF" in front instead, the mail stays netmail.
INSTANTIATE_TEST_SUITE_P(
    Table, FastRunTest,
    ::testing::Values(FastRunCase{"$KVN-NM /PM/SYSOP", true, false, true, MailType::Netmail},
                      FastRunCase{"$KVN-NM-OFF", true, false, false, MailType::Netmail},
                      FastRunCase{"$KVN-NM", false, true, false, MailType::Netmail},
                      FastRunCase{"$KVN-EM /ECHO/TALK", false, true, true, MailType::Echomail},
                      FastRunCase{"$kvn-em-off /ECHO/TALK", false, true, false, MailType::Echomail},
                      FastRunCase{"$KVN-NM $KVN-EM-OFF", true, true, false, MailType::Echomail},
                      FastRunCase{"$KVN-NM-OFF $KVN-EM-OFF", true, true, false,
                                  MailType::Netmail}));

TEST(ShuffleCommands, SignatureDrawsBelowTheBoundOnly) {
  SelectionState state;
  // Count first, then the focused index: ten signatures with the sixth one focused.
  state.signatures = {10, 5};
  state.signature_shuffle_bound = 3;
  // 7 is beyond the bound of 3 and comes out as 1, its remainder.
  LoggingRandom random({7});
  ShuffleSignature(state, random);
  EXPECT_EQ(state.signatures.focused, 1u);
  EXPECT_EQ(random.bounds, (std::vector<std::uint64_t>{3}));

  state.signature_shuffle_bound = 0;  // shuffling off: always the first block
  ShuffleSignature(state, random);
  EXPECT_EQ(state.signatures.focused, 0u);
}

// The order differs from the start-up pick, which draws the signature last. The three different
// counts let the logged bounds prove it.
TEST(ShuffleCommands, AllDrawsSignatureTaglineOriginInThisOrder) {
  SelectionState state;
  state.signatures = {8, 0};
  state.taglines = {6, 0};
  state.origins = {4, 0};
  state.signature_shuffle_bound = 8;
  LoggingRandom random({5, 4, 3});
  ShuffleAll(state, random);
  EXPECT_EQ(state.signatures.focused, 5u);
  EXPECT_EQ(state.taglines.focused, 4u);
  EXPECT_EQ(state.origins.focused, 3u);
  EXPECT_EQ(random.bounds, (std::vector<std::uint64_t>{8, 6, 4}));
}

TEST(ShuffleCommands, WithoutOriginsNoOriginDraw) {
  SelectionState state;
  // The list is shown by default, so hiding it has to be explicit.
  state.origins_shown = false;
  state.taglines = {6, 0};
  LoggingRandom random({2, 3});
  ShuffleOrigin(state, random);
  EXPECT_TRUE(random.bounds.empty());
  ShuffleAll(state, random);
  // The signature bound was left at 0 and is still asked for; the 6 belongs to the taglines, and
  // no third request follows for the hidden origins.
  EXPECT_EQ(random.bounds, (std::vector<std::uint64_t>{0, 6}));
  EXPECT_EQ(state.origins.focused, 0u);
}

struct EndCase {
  Pane focus;
  bool to_last;
  bool origins_shown;
  std::size_t sig, tag, origin;  // expected focus, from 2, 2, 2 in lists of 5, 4, 3
};

class MoveToListEndTest : public ::testing::TestWithParam<EndCase> {};

// Each list starts at index 2 with its own length, so the last entries are 4, 3 and 2. That shows
// both which list moved and whose count was used.
TEST_P(MoveToListEndTest, MovesOnlyTheFocusedList) {
  const EndCase& c = GetParam();
  SelectionState state;
  state.origins_shown = c.origins_shown;
  state.signatures = {5, 2};
  state.taglines = {4, 2};
  state.origins = {3, 2};
  MoveToListEnd(state, c.focus, c.to_last);
  EXPECT_EQ(state.signatures.focused, c.sig);
  EXPECT_EQ(state.taglines.focused, c.tag);
  EXPECT_EQ(state.origins.focused, c.origin);
}

// For origins the move to the last entry changes nothing, as 2 is already the end of a list of 3;
// the row with the move to the first entry shows the effect. Preview and buttons have no list, so
// all three focuses stay.
INSTANTIATE_TEST_SUITE_P(Table, MoveToListEndTest,
                         ::testing::Values(EndCase{Pane::kSignatures, false, true, 0, 2, 2},
                                           EndCase{Pane::kSignatures, true, true, 4, 2, 2},
                                           EndCase{Pane::kTaglines, false, true, 2, 0, 2},
                                           EndCase{Pane::kTaglines, true, true, 2, 3, 2},
                                           EndCase{Pane::kOrigins, true, true, 2, 2, 2},
                                           EndCase{Pane::kOrigins, false, true, 2, 2, 0},
                                           EndCase{Pane::kPreview, true, true, 2, 2, 2},
                                           EndCase{Pane::kOkButton, false, true, 2, 2, 2},
                                           EndCase{Pane::kCancelButton, true, true, 2, 2, 2}));

TEST(MoveToListEnd, EmptyListIsLeftAlone) {
  SelectionState state;
  // The last index is count - 1, which would wrap round to a huge number for an unsigned count of
  // 0.
  MoveToListEnd(state, Pane::kTaglines, true);
  EXPECT_EQ(state.taglines.focused, 0u);
}

TEST(EntryTargets, OnlyTaglineAndShownOriginListsAreEdited) {
  SelectionState state;
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kTaglines), EntryTarget::kTaglines);
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kOrigins), EntryTarget::kOrigins);
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kSignatures), EntryTarget::kNone);
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kPreview), EntryTarget::kNone);
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kOkButton), EntryTarget::kNone);
  // The pane is the same as above, yet without a shown list there is nothing to edit.
  state.origins_shown = false;
  EXPECT_EQ(FocusedEntryTarget(state, Pane::kOrigins), EntryTarget::kNone);

  // Wider than the entry target: the commands are enabled on the signature list although it has no
  // entry of its own to edit.
  EXPECT_TRUE(EditingCommandsEnabled(Pane::kSignatures));
  EXPECT_TRUE(EditingCommandsEnabled(Pane::kTaglines));
  EXPECT_FALSE(EditingCommandsEnabled(Pane::kPreview));
  EXPECT_FALSE(EditingCommandsEnabled(Pane::kOkButton));
  EXPECT_FALSE(EditingCommandsEnabled(Pane::kCancelButton));
}

// One call of the editor: the list and focus before it, the text it returned and what must be left
// afterwards.
struct EditCase {
  const char* name;
  std::vector<std::string> before;
  std::size_t focused;
  std::string result;
  // True replaces the focused entry, false inserts a new one at its place.
  bool edit;
  std::vector<std::string> after;
  std::size_t focused_after;
  bool changed;  // what the list's change mark follows
};

class EntryEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EntryEditTest, InsertsOrReplacesAtTheFocus) {
  const EditCase& c = GetParam();
  TextList entries(c.before);
  // The position is kept apart from the entries, so its count has to agree with them on the way in
  // and is checked again after the edit.
  ListPos pos{entries.size(), c.focused};
  // The return value tells whether the list really changed, not whether the editor was confirmed.
  EXPECT_EQ(ApplyEntryEdit(entries, pos, c.result, c.edit), c.changed);
  EXPECT_EQ(entries, TextList(c.after));
  EXPECT_EQ(pos.count, c.after.size());
  EXPECT_EQ(pos.focused, c.focused_after);
}

// Inserting Z at focus 1 into a, b, c moves b to index 2, and the focus stays at 1, now on Z. An
// empty result counts as cancelled in both modes. Replacing an entry by the same text is no
// change, but inserting a duplicate is one, since the list grows.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryEditTest,
    ::testing::Values(
        EditCase{"edit_replaces_in_place", {"a", "b", "c"}, 2, "Z", true, {"a", "b", "Z"}, 2, true},
        EditCase{"new_goes_above_the_focused",
                 {"a", "b", "c"},
                 1,
                 "Z",
                 false,
                 {"a", "Z", "b", "c"},
                 1,
                 true},
        EditCase{"new_ignores_sort_order", {"a", "b"}, 0, "zz", false, {"zz", "a", "b"}, 0, true},
        EditCase{"empty_result_changes_nothing", {"a", "b"}, 1, "", false, {"a", "b"}, 1, false},
        EditCase{"empty_result_on_edit_changes_nothing", {"a"}, 0, "", true, {"a"}, 0, false},
        EditCase{"edit_on_empty_list_does_nothing", {}, 0, "Z", true, {}, 0, false},
        EditCase{"new_on_empty_list_goes_to_index_0", {}, 0, "Z", false, {"Z"}, 0, true},
        // Enter in the editor on an untouched text: nothing to save, nothing to ask about.
        EditCase{"edit_to_the_same_text_changes_nothing",
                 {"a", "b"},
                 1,
                 "b",
                 true,
                 {"a", "b"},
                 1,
                 false},
        EditCase{"new_equal_to_an_entry_is_a_change", {"a"}, 0, "a", false, {"a", "a"}, 0, true}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(EntryEditStart, CopyOfTheFocusedEntryCutTo75) {
  const TextList entries = {"kurz", std::string(80, 'x')};
  EXPECT_EQ(EntryEditStart(entries, {2, 0}), "kurz");
  // 80 characters are cut to 75 in the text offered for editing; the entry itself is const here
  // and keeps its length.
  EXPECT_EQ(EntryEditStart(entries, {2, 1}), std::string(75, 'x'));
  // An empty list has no entry at index 0, so the editor starts with empty text.
  EXPECT_EQ(EntryEditStart({}, {0, 0}), "");
}

// NoRepeat through the commands: a re-pick leaves the focused entry out as well as the
// recent ones, the start pick only the recent ones; the signature bound stays.
TEST(NoRepeatPicks, RePicksLeaveOutTheFocusedEntry) {
  // Entry i was chosen lately when it is listed here, with its rank.
  const RecentRank recent_1 = [](std::size_t i) {
    return i == 1 ? std::optional<std::size_t>(0) : std::nullopt;
  };
  // The same function serves all three lists, so entry 1 counts as recent in each.
  RecentChoices recent{recent_1, recent_1, recent_1};
  struct Case {
    const char* name;
    void (*pick)(SelectionState&, Random&);
    // Pointer to the list that the command moves, so one loop can check all three.
    ListPos SelectionState::*list;
    std::size_t focused_before;
    std::size_t expected;
  } cases[] = {
      {"alt_t_leaves_out_focused_and_recent", ShuffleTagline, &SelectionState::taglines, 0, 2},
      {"alt_o_likewise", ShuffleOrigin, &SelectionState::origins, 2, 0},
      {"alt_s_within_the_bound", ShuffleSignature, &SelectionState::signatures, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionState state;
    state.signatures = {5, c.focused_before};
    state.taglines = {3, c.focused_before};
    state.origins = {3, c.focused_before};
    // Less than the 5 signatures, so that indexes 3 and 4 must not be chosen although they are
    // neither focused nor recent.
    state.signature_shuffle_bound = 3;
    // The state holds a plain pointer; the choices have to live as long as it is used.
    state.recent = &recent;
    ScriptedRandom random;
    c.pick(state, random);
    // With focus 0 and entry 1 recent, index 2 is left; with focus 2, index 0 is.
    EXPECT_EQ((state.*c.list).focused, c.expected);
    EXPECT_EQ(random.picks, 0) << "one candidate: no draw";
  }

  // The start pick has no focused entry to leave out: 0 and 2 remain, one draw.
  Settings s;
  s.ShuffleTag = true;
  SelectionState state;
  state.taglines = {3, 0};
  // Keeps origins out, so that the bound checked at the end belongs to the tagline draw.
  state.origins_shown = false;
  state.recent = &recent;
  ScriptedRandom random;
  random.Push(0);
  ChooseInitialEntries(state, MailType::Echomail, s, std::nullopt, random);
  EXPECT_EQ(state.taglines.focused, 0u);
  // The draw runs over the remaining candidates, not over the 3 entries: position 0 of the two is
  // entry 0.
  EXPECT_EQ(random.last_bound, 2u);
}

}  // namespace
}  // namespace kvn
