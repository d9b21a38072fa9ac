// kelvan: the selection screen for a message, or the tearline module for a poll buffer.
#include <csignal>
#include <cstdio>
#include <exception>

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
    if (first == "--help" || first == "--version") {
      const std::string text = first == "--help" ? UsageText(ProgramDir()) : VersionText();
      std::printf("%s\n", text.c_str());
      return 0;
    }
    SystemClock clock;
    DefaultRandom random;
    const RunContext ctx{line, ProgramDir(), console, clock, random};
    return IsTearlineMode(line) ? RunTearlineSequence(ctx) : RunInteractiveSequence(ctx);
  } catch (const ProgramExit& exit) {
    console.Flush();
    if (!exit.message.empty()) std::fprintf(stderr, "%s\n", exit.message.c_str());
    return exit.exit_code;
  } catch (const std::bad_alloc&) {
    std::fputs("Fehler: Nicht genug Speicher\n", stderr);
    return 0;
  }
}
