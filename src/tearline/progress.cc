#include "tearline/progress.h"

#include <string>

namespace kvn {

void ShowMailProgress(ProgressLine& line, Console& console, std::uint64_t stamped) {
  // The number only grows, so writing over the old one leaves no digit behind.
  if (line.shown) console.ReturnToLineStart();
  console.Write("Bearbeite Mail Nr: " + std::to_string(stamped));
  line.shown = true;
}

void EndMailProgress(ProgressLine& line, Console& console) {
  if (line.shown) console.WriteLine("");
  line.shown = false;
}

}  // namespace kvn
