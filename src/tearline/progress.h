// The console line "Bearbeite Mail Nr: n" for the stamped mails. On a terminal it is
// rewritten in place, at most once per hundredth of a second of the clock (a faster
// counter cannot be read, and every redraw costs); elsewhere (a pipe, a file) no line can be
// rewritten, so only the line as it stands at the end is written.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/console.h"

namespace kvn {

struct ProgressLine {
  std::uint64_t latest = 0;          // the number the line should show
  std::uint64_t shown = 0;           // the number it shows
  std::optional<DateTime> drawn_at;  // when it was drawn last
};

// `stamped` counts the mail at hand already.
void ShowMailProgress(ProgressLine& line, Console& console, const Clock& clock,
                      std::uint64_t stamped);

// Shows the last number and ends the line, when there is one, so that the next text
// starts a line of its own.
void EndMailProgress(ProgressLine& line, Console& console);

}  // namespace kvn
