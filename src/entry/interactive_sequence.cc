#include <cstdio>

#include "cli/host_dir.h"
#include "config/config_file.h"
#include "config/host.h"
#include "entry/run_modes.h"
#include "entry/selection_screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/random.h"

namespace kvn {

int RunInteractiveSequence(const RunContext& ctx) {
  HostState host;
  switch (ReadHostAndMarker(host, ctx.line.Param(1))) {
    case HostOutcome::NoHostDir:
      TellXpProblem(XpProblem(host.HostDir).value_or(""), ctx.console);
      return 0;
    case HostOutcome::NoMarker:
      return 0;  // not a message for us: end without a word
    case HostOutcome::Ok:
      break;
  }

  Settings settings;
  if (!LoadConfig(ctx.program_dir, settings)) {
    ctx.console.WriteTextLine("Gesucht: " + ConfigFilePath(ctx.program_dir));
    ctx.console.WriteLine("Datei KELVAN.INI nicht gefunden - Enter zum Beenden");
    // Only where --init would write one: an unreadable KELVAN.INI it leaves alone.
    if (!FileExists(ResolveNoCase(ctx.program_dir, "KELVAN.INI"))) {
      ctx.console.Flush();
      std::fputs("kelvan --init legt die Dateien an\n", stderr);
    }
    ctx.console.WaitForEnter();
    return 0;
  }

  // One seed for the whole run: every pick of the screen draws from this sequence.
  ctx.random.Seed(SeedFromTime(ctx.clock.Now()));
  return RunSelectionScreen(host, settings, ctx.program_dir, ctx.clock, ctx.random, ctx.console);
}

}  // namespace kvn
