/*
 * Runs the tearline module: it prints the banner, takes the poll buffer's name and the switches
 * from the command line, and gathers them with the settings into the TearlineOptions for
 * RewritePollBuffer. That call does the stamping, and its result decides the exit code.
 */
#include "cli/exit_status.h"
#include "common/cp437.h"
#include "common/version.h"
#include "config/config_file.h"
#include "entry/run_modes.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tearline/tearline_mode.h"

namespace kvn {

namespace {
constexpr std::string_view kCredit = "the Kelvane team";
}  // namespace

std::string BannerText() {
  return "Kelvane " + std::string(kVersionLabel) + " Tearlinemodul by " + std::string(kCredit);
}

int RunTearlineSequence(const RunContext& ctx) {
  const std::string banner = BannerText();
  ctx.console.WriteBrightLine(banner);
  // C4 is the horizontal frame line in CP437, repeated once per banner byte so that the rule is as
  // long as the text above it.
  ctx.console.WriteLine(std::string(banner.size(), '\xC4'));

  const std::string buffer = ctx.line.Param(1);
  if (buffer.empty()) {
    ctx.console.WriteErrorLine("Fehler: Keine Datei angegeben!");
    // The classic end here has always been 0, unlike that of an unknown option.
    return ctx.exit_style == ExitStyle::kDetailed ? kExitUsage : 0;
  }
  const TearlineSwitches switches = ReadSwitches(ctx.line);
  ctx.console.WriteLine(switches.log ? "Logfile wird erstellst" : "LogFile wird nicht erstellt");
  if (switches.check) ctx.console.WriteLine(Utf8ToCp437("ACHTUNG: Programm arbeitet nur temporär"));

  // An unattended poll must never wait: KELVAN.INI is read when it is there, silently.
  Settings settings;
  // The result is not looked at: without a file, the defaults of Settings stay in force.
  LoadConfig(ctx.program_dir, settings);

  TearlineOptions options;
  options.poll_buffer = buffer;
  options.log = switches.log;
  options.check = switches.check;
  options.program_dir = ctx.program_dir;
  options.tearline_file = settings.Tearline;
  options.change_mailer = settings.ChangeMailer;
  options.charset = FileCharset(settings);
  // Tested before the cast, so a negative setting becomes 0 instead of a huge unsigned number.
  options.no_repeat = settings.NoRepeat > 0 ? static_cast<std::size_t>(settings.NoRepeat) : 0;
  const bool stamped = RewritePollBuffer(options, ctx.console, ctx.clock, ctx.random);
  return ExitCodeOf(stamped ? RunEnd::kDone : RunEnd::kBufferUnchanged, ctx.exit_style);
}

}  // namespace kvn
