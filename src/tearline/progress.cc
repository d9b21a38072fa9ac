/*
 * Notes the newest mail number on each call but draws it on a terminal only when the clock reading
 * has changed, leaving a skipped number to EndMailProgress.
 */
#include "tearline/progress.h"

#include <string>

#include "tearline/moment.h"

namespace kvn {

namespace {

void Draw(ProgressLine& line, Console& console) {
  // The number only grows, so writing over the old one leaves no digit behind.
  if (line.shown > 0) console.ReturnToLineStart();
  console.Write("Bearbeite Mail Nr: " + std::to_string(line.latest));
  console.Flush();
  line.shown = line.latest;
}

}  // namespace

void ShowMailProgress(ProgressLine& line, Console& console, const Clock& clock,
                      std::uint64_t stamped) {
  line.latest = stamped;
  if (!console.IsTerminal()) return;
  const DateTime now = clock.Now();
  if (line.drawn_at && SameMoment(*line.drawn_at, now)) return;
  line.drawn_at = now;
  Draw(line, console);
}

void EndMailProgress(ProgressLine& line, Console& console) {
  if (line.latest == 0) return;
  // Without a terminal shown is still 0, so the one draw happens here; on a terminal, latest 7
  // over shown 5 is caught up.
  if (line.latest != line.shown) Draw(line, console);
  console.WriteLine("");
  line = ProgressLine();
}

}  // namespace kvn
