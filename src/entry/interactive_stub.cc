/*
 * Runs the checks that precede the selection screen, then prints a line in its place. It defines
 * RunInteractiveSequence as interactive_sequence.cc does, so a build links only one of them.
 */
#include "config/config_file.h"
#include "config/host.h"
#include "entry/run_modes.h"
#include "platform/console.h"

namespace kvn {
int RunInteractiveSequence(const RunContext& ctx) {
  HostState host;
  if (!ReadHostAndMarker(host, ctx.line.Param(1), ctx.console)) return 0;
  Settings settings;
  if (!LoadConfig(ctx.program_dir, settings)) {
    ctx.console.WriteLine("Datei KELVAN.INI nicht gefunden - Enter zum Beenden");
    ctx.console.WaitForEnter();
    return 0;
  }
  ctx.console.WriteLine("Auswahldialog fehlt in diesem Build");
  return 0;
}
}  // namespace kvn
