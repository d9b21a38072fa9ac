// What the selection screen works with for one message: the program-wide state of the
// start-up, the program directory, the clock, the one random generator and the
// stardate of this run, all borrowed (they outlive the screen); and the failure that
// ended it.
#pragma once

#include <optional>
#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "finish/mail_draft.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/random.h"
#include "resources/board_macro.h"
#include "selection/initial_choice.h"

namespace kvn {

struct SelectionContext {
  HostState& host;
  Settings& settings;
  std::string program_dir;
  const Clock& clock;
  Random& random;
  Stardate& stardate;
  // The file error that ended the screen (the macro file could not be read, the message
  // not be written); ok otherwise. The dialog sets it and closes, its caller reports it.
  IoStatus failure{};
  // A mail program's draft instead of the host's message (kelvan --draft): no marker
  // line, no origins; the board was named on the command line.
  DraftJob* draft = nullptr;
  // The message was written (by OK or by fast run).
  bool written = false;
  std::optional<BoardMacro> draft_board{};
};

// Whether the screen of `ctx` shows the origin list.
bool ShowsOrigins(const SelectionContext& ctx);

// The initial choice for the host's message or for the draft.
Result<InitialChoice> MakeInitialChoiceFor(SelectionContext& ctx, const NoRepeatMemory* no_repeat);

// Writes the choice into the host's message or into the draft.
[[nodiscard]] IoStatus WriteChoice(SelectionContext& ctx, const FinishInput& input);

}  // namespace kvn
