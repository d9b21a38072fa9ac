// The selection screen of the interactive mode: the one entry point of the program's
// start-up into the screen.
#pragma once

#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "selection/selection_context.h"

namespace kvn {

// Runs the selection screen for one message; returns the exit code (0), or throws
// ProgramExit. The terminal is restored on every path. A fast run writes the message
// wherever the screen cannot be drawn (no terminal, one smaller than 80 x 22, TERM=dumb
// or unknown); a run that needs the dialog gets a German message on `console` there and
// the message stays untouched. `random` is seeded already.
int RunSelectionScreen(HostState& host, Settings& settings, const std::string& program_dir,
                       const Clock& clock, Random& random, Console& console);

// The same for a context made by the caller: with a draft (kelvan --draft) a refusal
// goes to standard error and returns kMailExitSetup (entry/mail_options.h) instead of waiting for
// Enter.
int RunSelectionScreen(SelectionContext& ctx, Console& console);

}  // namespace kvn
