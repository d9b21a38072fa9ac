#include "cli/exit_status.h"
#include "cli/host_dir.h"
#include "config/config_file.h"
#include "config/host.h"
#include "entry/run_modes.h"
#include "entry/selection_screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/random.h"

namespace kvn {

int RunInteractiveSequence(const RunContext& ctx) {
  HostState host;
  switch (ReadHostAndMarker(host, ctx.line.Param(1))) {
    case HostOutcome::NoHostDir:
      TellXpProblem(XpProblem(host.HostDir).value_or(""), ctx.console);
      return ExitCodeOf(RunEnd::kSetup, ctx.exit_style);
    case HostOutcome::MessageUnreadable: {
      // The host named a message that is not there: that is worth a word, a message
      // without a marker is not.
      const int dos = DosErrorFromErrno(host.message_error, IoDirection::kRead);
      ctx.console.WriteErrorTextLine("Fehler: Nachricht kann nicht geöffnet werden: " +
                                     host.message_path + " (" + DosErrorText(dos) + ")");
      return FileErrorExitCode(dos, ctx.exit_style);
    }
    case HostOutcome::NoMarker:
      return 0;  // not a message for us: end without a word
    case HostOutcome::Ok:
      break;
  }

  Settings settings;
  if (!LoadConfig(ctx.program_dir, settings)) {
    ctx.console.WriteErrorTextLine("Gesucht: " + ConfigFilePath(ctx.program_dir));
    ctx.console.WriteErrorLine("Datei KELVAN.INI nicht gefunden - Enter zum Beenden");
    // Only where --init would write one: an unreadable KELVAN.INI it leaves alone.
    if (!FileExists(ResolveNoCase(ctx.program_dir, "KELVAN.INI")))
      ctx.console.WriteErrorLine("kelvan --init legt die Dateien an");
    ctx.console.WaitForEnter();
    return ExitCodeOf(RunEnd::kSetup, ctx.exit_style);
  }

  // One seed for the whole run: every pick of the screen draws from this sequence.
  ctx.random.Seed(SeedFromTime(ctx.clock.Now()));
  return ExitCodeOf(
      RunSelectionScreen(host, settings, ctx.program_dir, ctx.clock, ctx.random, ctx.console),
      ctx.exit_style);
}

}  // namespace kvn
