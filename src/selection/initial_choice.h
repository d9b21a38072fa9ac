// The data side of the dialog's initial choice: the off markers, the board macro, the
// three lists and their start entries, and whether fast run writes at once. The dialog
// attaches the lists to its list boxes, fills the preview and, under fast run, calls
// the message writer with MakeFinishInput.
#pragma once

#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "finish/finish_message.h"
#include "platform/random.h"
#include "platform/result.h"
#include "resources/board_macro.h"
#include "resources/entry_list.h"
#include "resources/signatures.h"
#include "selection/selection_logic.h"

namespace kvn {

class NoRepeatMemory;

// The lists the selection dialog owns; the list boxes only show them.
struct SelectionLists {
  SignatureList signatures;
  EntryList taglines;
  EntryList origins;       // stays empty while the origin list is not shown
  EntryFile tagline_file;  // how the files were written, for the saves
  EntryFile origin_file;
};

struct InitialChoice {
  SelectionLists lists;
  SelectionState state;
  bool fast_run = false;
};

// In this order: ApplyFastRunOff (which may turn the mail into an echomail and switch
// fast run off), the board macro of the marker line, the taglines, origins (only when
// shown) and signatures, read side by side, then the start entries with their draws
// (tagline, origin, signature). `origins_shown` was decided when the dialog was built, before the
// off markers. With an active `no_repeat` the draws leave out the lately chosen entries. The
// failure of the macro file's reading when it cannot be read.
Result<InitialChoice> MakeInitialChoiceData(HostState& host, Settings& settings,
                                            const std::string& program_dir, bool origins_shown,
                                            const StardateProvider& stardate, Random& random,
                                            const NoRepeatMemory* no_repeat = nullptr);

// The same from the lists on, for a run without a marker line (a mail program's draft,
// the signature command): no off markers, and `macro` is the board found beforehand.
InitialChoice MakeInitialChoiceWithMacro(const HostState& host, const Settings& settings,
                                         const std::string& program_dir, bool origins_shown,
                                         const std::optional<BoardMacro>& macro,
                                         const StardateProvider& stardate, Random& random,
                                         const NoRepeatMemory* no_repeat = nullptr);

// What the message writer needs from the dialog; an empty list hands over no entry.
FinishInput MakeFinishInput(const SelectionLists& lists, const SelectionState& state,
                            const HostState& host, const Settings& settings);

}  // namespace kvn
