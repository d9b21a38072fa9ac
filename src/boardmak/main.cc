// boardmak: the host's board list as KELVAN.MAK, for the user to tie signatures,
// taglines and origins to boards.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>

#include "boardmak/boardmak_run.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/environment.h"
#include "platform/program_dir.h"

int main(int argc, char** argv) {
  // A write past a file-size limit must fail like a full disk (error 101, files left
  // as they were), not kill the program halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  using namespace kvn;
  Console& console = Console::Standard();
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version") {
      const std::string text =
          first == "--help" ? BoardmakUsageText(ProgramDir()) : BoardmakVersionText();
      std::printf("%s\n", text.c_str());
      return 0;
    }
    return RunBoardmak(BoardmakContext{GetEnv("XP"), ProgramDir(), console});
  } catch (const ProgramExit& exit) {
    console.Flush();
    if (!exit.message.empty()) std::fprintf(stderr, "%s\n", exit.message.c_str());
    return exit.exit_code;
  } catch (const std::bad_alloc&) {
    console.Flush();
    std::fputs("Fehler: Nicht genug Speicher\n", stderr);
    return 0;
  }
}
