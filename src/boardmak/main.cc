// boardmak: the host's board list as KELVAN.MAK, for the user to tie signatures,
// taglines and origins to boards.
#include <cstdio>
#include <optional>
#include <string>

#include "boardmak/boardmak_run.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/run_main.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/program_dir.h"

int main(int argc, char** argv) {
  using namespace kvn;
  Console& console = Console::Standard();
  return RunMain(console, stderr, [&] {
    // boardmak reads no KELVAN.INI: only the environment asks for the detailed codes.
    const ExitStyle style = ChooseExitStyle(GetEnv(kExitStatusVariable), "");
    const std::string first(LongOptionName(argc > 1 ? argv[1] : ""));
    if (first == "--help" || first == "--version") {
      const std::string text =
          first == "--help" ? BoardmakUsageText(FindProgramDir().dir) : BoardmakVersionText();
      std::printf("%s\n", text.c_str());
      return 0;
    }
    // boardmak takes at most one switch; anything else is refused before a file is
    // touched.
    const std::optional<BoardmakMode> mode =
        argc == 1 ? BoardmakMode::Classic : BoardmakModeOf(first);
    if (!mode || argc > 2) {
      const std::string word = mode ? argv[2] : first;
      std::fprintf(stderr, "%s\n%s\n", UnknownOptionLine("boardmak", word).c_str(),
                   BoardmakUsageLine().c_str());
      return ExitCodeOf(RunEnd::kUsage, style);
    }
    // --diff only reads: it makes no program directory in the home.
    const std::string program_dir =
        *mode == BoardmakMode::Diff ? FindProgramDir().dir : ProgramDir();
    return RunBoardmak(BoardmakContext{GetEnv("XP"), program_dir, console, *mode, style});
  });
}
