// kelvan: the selection screen for a message, or the tearline module for a poll buffer.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "cli/options.h"
#include "entry/options.h"
#include "entry/run_modes.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/program_dir.h"
#include "platform/random.h"

int main(int argc, char** argv) {
  // A write past a file-size limit must fail like a full disk (error 101, files left
  // as they were), not kill the program halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  using namespace kvn;
  const CommandLine line(argc, argv);
  Console& console = Console::Standard();
  try {
    const std::string first = line.Param(1);
    if (IsOptionWord(first)) {
      if (const EntryOption* option = FindEntryOption(LongOptionName(first)))
        return option->run(line, console);
      std::fprintf(stderr, "%s\n", UnknownOptionLine("kelvan", first).c_str());
      return kUsageExitCode;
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
    const RunContext ctx{line, tearline ? ProgramDir() : FindProgramDir().dir, console, clock,
                         random};
    return tearline ? RunTearlineSequence(ctx) : RunInteractiveSequence(ctx);
  } catch (const ProgramExit& exit) {
    console.Flush();
    if (!exit.message.empty()) std::fprintf(stderr, "%s\n", exit.message.c_str());
    return exit.exit_code;
  } catch (const std::bad_alloc&) {
    std::fputs("Fehler: Nicht genug Speicher\n", stderr);
    return 0;
  }
}
