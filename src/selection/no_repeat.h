// NoRepeat in the selection screen: the history of KELVAN.HIS read at the start, the
// ranks each list's random picks consult, and the history written once a message is
// finished (by OK or by fast run; never on Esc). With NoRepeat 0 the file is neither
// read nor written and the picks are plain draws.
#pragma once

#include <cstddef>
#include <string>

#include "resources/pick_history.h"
#include "selection/initial_choice.h"
#include "selection/selection_logic.h"

namespace kvn {

class NoRepeatMemory {
 public:
  NoRepeatMemory(std::string program_dir, std::size_t n);

  bool active() const { return n_ > 0; }
  // The ranks over `lists` as they are now, by text (so edited entries count by their
  // new text). Valid while `lists` and this memory are unchanged.
  RecentChoices Ranks(const SelectionLists& lists) const;
  // The texts of the entries `state` focuses go in front of their lists' histories, and
  // KELVAN.HIS is replaced: read again first, so that what a tearline run wrote since the
  // start stays. A file that cannot be written is left as it was, silently.
  void RecordFinished(const SelectionLists& lists, const SelectionState& state, bool tagline_used);

 private:
  std::string program_dir_;
  std::size_t n_;
  PickHistory history_;
  RecentTexts signatures_;
  RecentTexts taglines_;
  RecentTexts origins_;
};

}  // namespace kvn
