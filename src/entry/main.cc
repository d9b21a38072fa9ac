// kelvan: the selection screen for a message, or the tearline module for a poll buffer.
#include <unistd.h>

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/run_main.h"
#include "entry/options.h"
#include "entry/run_modes.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/program_dir.h"
#include "platform/random.h"

int main(int argc, char** argv) {
  using namespace kvn;
  Console& console = Console::Standard();
  return RunMain(console, stderr, [&] {
    const CommandLine line(argc, argv);
    const ExitStyle style = ExitStyleOfThisRun();
    const std::string first = line.Param(1);
    // The dialog on a draft needs the terminal screen, which only this program links.
    if (first == "--draft") return RunDraft(line, console);
    if (IsOptionWord(first)) {
      if (const EntryOption* option = FindEntryOption(LongOptionName(first)))
        return option->run(line, console, style);
      std::fprintf(stderr, "%s\n", UnknownOptionLine("kelvan", first).c_str());
      return ExitCodeOf(RunEnd::kUsage, style);
    }
    // The host always names a message; a user who starts the program by hand learns
    // where to begin instead of meeting a silent end.
    if (line.Count() == 0 && isatty(STDIN_FILENO) == 1) {
      std::fprintf(stderr, "%s\n", StartedByHandLine().c_str());
      return 0;
    }
    SystemClock clock;
    DefaultRandom random;
    // The tearline mode may write its log into a folder not made yet; the interactive mode
    // needs KELVAN.INI, so a first run there leaves no empty folder behind.
    const bool tearline = IsTearlineMode(line);
    const RunContext ctx{
        line, tearline ? ProgramDir() : FindProgramDir().dir, console, clock, random, style};
    return tearline ? RunTearlineSequence(ctx) : RunInteractiveSequence(ctx);
  });
}
