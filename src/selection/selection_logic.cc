/*
 * Moves the focus of the three lists and edits their entries, working only on the values passed
 * in. ChooseInitialEntries sets the start focus and the signature bound that later signature
 * shuffles reuse; the random choices run through FocusRandom, which decides between a plain draw
 * and PickFresh. Positions count from 0, macro numbers from 1.
 */
#include "selection/selection_logic.h"

#include "common/text.h"

namespace kvn {

namespace {

// A pick with bound 0 gives 0; on an empty list that is "no entry", as before. `recent`
// is the list's part of state.recent; a re-pick leaves the focused entry out.
void FocusRandom(ListPos& list, std::size_t bound, Random& random, const RecentRank* recent,
                 bool repick) {
  // Two cases mean a plain draw: no RecentChoices at all, or one whose callable for this list is
  // unset.
  if (recent == nullptr || !*recent) {
    list.focused = static_cast<std::size_t>(random.PickBelow(bound));
    return;
  }
  std::optional<std::size_t> current;
  // A first pick leaves current empty, so entry 0 is not ruled out merely for being focused by
  // default.
  if (repick && list.focused < list.count) current = list.focused;
  list.focused = PickFresh(bound, current, *recent, random);
}

const RecentRank* Recent(const SelectionState& state, RecentRank RecentChoices::*list) {
  return state.recent == nullptr ? nullptr : &(state.recent->*list);
}

// A macro number n (from 1) that names an entry of `list`.
bool MacroSelects(std::uint32_t number, const ListPos& list) {
  // Lets callers subtract 1 without wrapping below zero: of 5 entries, 1 to 5 pass, while 0 and 6
  // do not.
  return number >= 1 && number <= list.count;
}

}  // namespace

bool OriginListShown(MailType mail_type, const Settings& settings) {
  return mail_type != MailType::Netmail || settings.SetNMOrigin;
}

std::size_t SignatureShuffleBound(MailType mail_type, const Settings& settings,
                                  std::size_t blocks) {
  const bool netmail = mail_type == MailType::Netmail;
  const bool shuffle = netmail ? settings.ShuffleNMSig : settings.ShuffleEMSig;
  if (!shuffle) return 0;
  const int max = netmail ? settings.MaxNMShuffle : settings.MaxEMShuffle;
  // With 8 blocks a maximum of 5 gives 5, while 0 or 9 gives 8. The test for 1 comes first, so a
  // negative value is never cast to a huge size.
  if (max >= 1 && static_cast<std::size_t>(max) <= blocks) return static_cast<std::size_t>(max);
  return blocks;
}

bool FastRunApplies(MailType mail_type, const Settings& settings) {
  return mail_type == MailType::Netmail ? settings.FastRunNM : settings.FastRunEM;
}

void ChooseInitialEntries(SelectionState& state, MailType mail_type, const Settings& settings,
                          const std::optional<BoardMacro>& macro, Random& random) {
  // Macro number 3 of 5 taglines focuses index 2 and uses no draw. A number out of range falls
  // through to the shuffle, or leaves the focus alone when ShuffleTag is off.
  if (macro && MacroSelects(macro->tagline, state.taglines)) {
    state.taglines.focused = macro->tagline - 1;
  } else if (settings.ShuffleTag) {
    FocusRandom(state.taglines, state.taglines.count, random,
                Recent(state, &RecentChoices::taglines), false);
  }

  if (state.origins_shown && settings.ShuffleOrg) {
    if (macro && MacroSelects(macro->origin, state.origins)) {
      state.origins.focused = macro->origin - 1;
    } else {
      FocusRandom(state.origins, state.origins.count, random,
                  Recent(state, &RecentChoices::origins), false);
    }
  }

  state.signature_shuffle_bound =
      SignatureShuffleBound(mail_type, settings, state.signatures.count);
  // The bound is also 0 when there are no blocks, so an empty list gets no draw. A macro may name
  // a block beyond the bound, since it is checked against the full count.
  if (state.signature_shuffle_bound != 0) {
    if (macro && MacroSelects(macro->signature, state.signatures)) {
      state.signatures.focused = macro->signature - 1;
    } else {
      FocusRandom(state.signatures, state.signature_shuffle_bound, random,
                  Recent(state, &RecentChoices::signatures), false);
    }
  }
}

// Draws with the bound that ChooseInitialEntries stored, so that must have run first.
void ShuffleSignature(SelectionState& state, Random& random) {
  FocusRandom(state.signatures, state.signature_shuffle_bound, random,
              Recent(state, &RecentChoices::signatures), true);
}

void ShuffleTagline(SelectionState& state, Random& random) {
  FocusRandom(state.taglines, state.taglines.count, random, Recent(state, &RecentChoices::taglines),
              true);
}

void ShuffleOrigin(SelectionState& state, Random& random) {
  if (state.origins_shown)
    FocusRandom(state.origins, state.origins.count, random, Recent(state, &RecentChoices::origins),
                true);
}

void ShuffleAll(SelectionState& state, Random& random) {
  ShuffleSignature(state, random);
  ShuffleTagline(state, random);
  ShuffleOrigin(state, random);
}

void MoveToListEnd(SelectionState& state, Pane focus, bool to_last) {
  ListPos* list = nullptr;
  if (focus == Pane::kTaglines) {
    list = &state.taglines;
  } else if (focus == Pane::kOrigins && state.origins_shown) {
    list = &state.origins;
  } else if (focus == Pane::kSignatures) {
    list = &state.signatures;
  }
  // On an empty list count - 1 would wrap to the largest size.
  if (list == nullptr || list->count == 0) return;
  list->focused = to_last ? list->count - 1 : 0;
}

EntryTarget FocusedEntryTarget(const SelectionState& state, Pane focus) {
  if (focus == Pane::kTaglines) return EntryTarget::kTaglines;
  if (focus == Pane::kOrigins && state.origins_shown) return EntryTarget::kOrigins;
  return EntryTarget::kNone;
}

std::string ListLabel(std::string_view name, bool changed) {
  return std::string(name) + (changed ? "*" : "");
}

bool NoticeOver(const DateTime& since, const DateTime& now) {
  const auto hundredths = [](const DateTime& t) {
    return ((static_cast<long>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  };
  // The hundredths count from midnight, so two times compare only within one date.
  const bool same_day = since.year == now.year && since.month == now.month && since.day == now.day;
  // Past midnight or a clock set back: over rather than stuck.
  const long passed = hundredths(now) - hundredths(since);
  // From 10:00:00.50 the notice still holds at 10:00:02.49 (199 passed) and is over at 10:00:02.50
  // (200).
  return !same_day || passed < 0 || passed >= 200;
}

bool EditingCommandsEnabled(Pane focus) {
  return focus != Pane::kPreview && focus != Pane::kOkButton && focus != Pane::kCancelButton;
}

std::string EntryEditStart(const TextList& entries, const ListPos& pos) {
  if (pos.focused >= entries.size()) return {};
  return CutToWidth(entries[pos.focused], kEntryEditWidth);
}

bool ApplyEntryEdit(TextList& entries, ListPos& pos, const std::string& result, bool edit) {
  if (result.empty()) return false;
  if (edit) {
    // An edit confirmed with its text untouched is no change to save.
    if (pos.focused >= entries.size() || entries[pos.focused] == result) return false;
    entries.Set(pos.focused, result);
    return true;
  }
  // Clamps a focus beyond the list to its end, so Insert gets at most the size. A new entry at
  // focus 2 of 5 moves the old one to 3, and count becomes 6.
  const std::size_t at = pos.focused <= entries.size() ? pos.focused : entries.size();
  entries.Insert(at, result);
  pos.count = entries.size();
  pos.focused = at;
  return true;
}

}  // namespace kvn
