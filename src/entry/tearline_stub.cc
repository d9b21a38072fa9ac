/*
 * Prints that this build has no tearline module and returns 0.
 */
#include "entry/run_modes.h"
#include "platform/console.h"

namespace kvn {
std::string BannerText() {
  return "Kelvane";
}
int RunTearlineSequence(const RunContext& ctx) {
  ctx.console.WriteLine("Tearlinemodul fehlt in diesem Build");
  return 0;
}
}  // namespace kvn
