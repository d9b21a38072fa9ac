/*
 * Feeds the random picks with how recently each entry was chosen, and stores the final choice
 * afterwards. The constructor loads one history and takes three per-list lookups from it; Ranks
 * joins those to the current lists as callables that compute on demand; RecordFinished hands the
 * focused texts to UpdatePickHistory.
 */
#include "selection/no_repeat.h"

namespace kvn {

namespace {

PickHistory ReadIf(const std::string& program_dir, std::size_t n) {
  return n > 0 ? LoadPickHistory(program_dir, n) : PickHistory{};
}

template <typename Text>
RecentRank RankOver(const RecentTexts& recent, Text text) {
  // Still a callable, not an unset one, so FocusRandom goes through PickFresh and a re-pick can
  // leave out the focused entry.
  if (recent.empty()) return [](std::size_t) { return std::optional<std::size_t>(); };
  return [&recent, text](std::size_t i) { return recent.RankOf(text(i)); };
}

}  // namespace

// Members initialise in declaration order: history_ reads the member program_dir_ because the
// parameter is already moved from.
NoRepeatMemory::NoRepeatMemory(std::string program_dir, std::size_t n)
    : program_dir_(std::move(program_dir)),
      n_(n),
      history_(ReadIf(program_dir_, n)),
      signatures_(history_[HistoryList::kSignatures]),
      taglines_(history_[HistoryList::kTaglines]),
      origins_(history_[HistoryList::kOrigins]) {}

RecentChoices NoRepeatMemory::Ranks(const SelectionLists& lists) const {
  RecentChoices ranks;
  ranks.signatures = RankOver(signatures_, [&lists](std::size_t i) -> std::string_view {
    return ListText(lists.signatures[i]);
  });
  ranks.taglines = RankOver(taglines_, [&lists](std::size_t i) { return lists.taglines[i]; });
  ranks.origins = RankOver(origins_, [&lists](std::size_t i) { return lists.origins[i]; });
  return ranks;
}

void NoRepeatMemory::RecordFinished(const SelectionLists& lists, const SelectionState& state,
                                    bool tagline_used) {
  if (!active()) return;
  UpdatePickHistory(program_dir_, n_, [&](PickHistory& history) {
    const auto record = [&](HistoryList list, const ListPos& pos, auto text) {
      // An empty list has focused 0 and count 0, so nothing is recorded for it.
      if (pos.focused < pos.count) RecordPick(history[list], std::string(text(pos.focused)), n_);
    };
    record(HistoryList::kSignatures, state.signatures,
           [&](std::size_t i) { return ListText(lists.signatures[i]); });
    if (tagline_used)
      record(HistoryList::kTaglines, state.taglines,
             [&](std::size_t i) { return lists.taglines[i]; });
    if (state.origins_shown)
      record(HistoryList::kOrigins, state.origins, [&](std::size_t i) { return lists.origins[i]; });
  });
}

}  // namespace kvn
