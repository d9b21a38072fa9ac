// The console line "Bearbeite Mail Nr: n", rewritten in place for every stamped mail.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace kvn {

struct ProgressLine {
  bool shown = false;  // the line has been started and not yet ended
};

// Shows `stamped` (which already counts the mail at hand) on the progress line.
void ShowMailProgress(ProgressLine& line, Console& console, std::uint64_t stamped);

// Ends the progress line, when there is one, so that the next text starts a line.
void EndMailProgress(ProgressLine& line, Console& console);

}  // namespace kvn
