// The selection screen of the interactive mode: the one entry point of the program's
// start-up into the screen.
#pragma once

#include <string>

#include "cli/exit_status.h"
#include "config/host.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "selection/selection_context.h"

namespace kvn {

// Runs the selection screen for one message; returns how it ended (kDone when the
// message was written, kNotWritten when the dialog was closed without writing, kSetup
// when it needed a screen that cannot be drawn), or throws ProgramExit for a file error. The
// terminal is restored on every path. A fast run writes the message wherever the screen cannot be
// drawn (no terminal, one smaller than 80 x 22, TERM=dumb or unknown); a run that needs the dialog
// gets a German message on `console` there and the message stays untouched. `random` is seeded
// already.
RunEnd RunSelectionScreen(HostState& host, Settings& settings, const std::string& program_dir,
                          const Clock& clock, Random& random, Console& console);

// The same for a context made by the caller: with a draft (kelvan --draft) a refusal
// goes to standard error without waiting for Enter.
RunEnd RunSelectionScreen(SelectionContext& ctx, Console& console);

}  // namespace kvn
