/*
 * Gathers what the dialog starts with and later packs its outcome for the message writer.
 * MakeInitialChoiceData settles the host data and settings and finds the board macro, then hands
 * over to MakeInitialChoiceWithMacro, which loads the lists, sets their counts and has the start
 * entries chosen. MakeFinishInput turns the lists and their focus positions into pointers and
 * optional indexes.
 */
#include "selection/initial_choice.h"

#include <future>
#include <utility>

#include "config/host.h"
#include "resources/board_macro.h"
#include "selection/no_repeat.h"

namespace kvn {

namespace {

// An empty list has count 0, so even focus 0 gives nothing.
std::optional<std::size_t> FocusedIndex(const ListPos& pos) {
  if (pos.focused >= pos.count) return std::nullopt;
  return pos.focused;
}

}  // namespace

Result<InitialChoice> MakeInitialChoiceData(HostState& host, Settings& settings,
                                            const std::string& program_dir, bool origins_shown,
                                            const StardateProvider& stardate, Random& random,
                                            const NoRepeatMemory* no_repeat) {
  // Must come first: it may change the mail type and the settings, which the steps below read. A
  // failed macro lookup leaves these changes in place.
  ApplyFastRunOff(host, settings);
  const Result<std::optional<BoardMacro>> macro =
      LookupBoardMacro(program_dir, settings, host.MarkerLine);
  if (!macro.ok()) return macro.status();
  return MakeInitialChoiceWithMacro(host, settings, program_dir, origins_shown, *macro, stardate,
                                    random, no_repeat);
}

InitialChoice MakeInitialChoiceWithMacro(const HostState& host, const Settings& settings,
                                         const std::string& program_dir, bool origins_shown,
                                         const std::optional<BoardMacro>& macro,
                                         const StardateProvider& stardate, Random& random,
                                         const NoRepeatMemory* no_repeat) {
  InitialChoice choice;
  SelectionLists& lists = choice.lists;
  // The three files are independent and each load is silent, so they are read side by
  // side: long lists then cost the time of the longest one, not of all three. The
  // signatures stay on this thread, which alone asks for the stardate.
  std::future<LoadedEntries> taglines =
      std::async(std::launch::async, [&] { return LoadTaglines(program_dir, settings); });
  // Without origins this future has no shared state and get() must not be called on it, hence the
  // same test again below.
  std::future<LoadedEntries> origins;
  if (origins_shown)
    origins = std::async(std::launch::async, [&] { return LoadOrigins(program_dir, settings); });
  lists.signatures = LoadSignatures(program_dir, settings, host.mail_type, stardate);
  LoadedEntries loaded_taglines = taglines.get();
  lists.taglines = std::move(loaded_taglines.entries);
  lists.tagline_file = std::move(loaded_taglines.file);
  if (origins_shown) {
    LoadedEntries loaded_origins = origins.get();
    lists.origins = std::move(loaded_origins.entries);
    lists.origin_file = std::move(loaded_origins.file);
  }

  SelectionState& state = choice.state;
  state.origins_shown = origins_shown;
  // ChooseInitialEntries gets the state but not the lists, so the counts must be set before it;
  // origins not shown count 0.
  state.signatures.count = lists.signatures.size();
  state.taglines.count = lists.taglines.size();
  state.origins.count = lists.origins.size();

  // Declared outside the `if` because state.recent points to it during the draws. It dies with
  // this function while the state is returned, so the pointer is cleared afterwards.
  RecentChoices recent;
  if (no_repeat != nullptr && no_repeat->active()) {
    recent = no_repeat->Ranks(lists);
    state.recent = &recent;
  }
  ChooseInitialEntries(state, host.mail_type, settings, macro, random);
  state.recent = nullptr;

  choice.fast_run = FastRunApplies(host.mail_type, settings);
  return choice;
}

FinishInput MakeFinishInput(const SelectionLists& lists, const SelectionState& state,
                            const HostState& host, const Settings& settings) {
  // Takes pointers to members of `lists` and to `settings`, so both must outlive the result.
  FinishInput input;
  input.signatures = &lists.signatures;
  input.signature_index = FocusedIndex(state.signatures);
  input.taglines = &lists.taglines;
  input.tagline_index = FocusedIndex(state.taglines);
  if (state.origins_shown) {
    input.origins = &lists.origins;
    input.origin_index = FocusedIndex(state.origins);
  }
  input.mail_type = host.mail_type;
  input.settings = &settings;
  input.host_dir = host.HostDir;
  input.message_path = host.message_path;
  return input;
}

}  // namespace kvn
