// The boardmak run: the host's board list from BRETTER.DB1 in $XP becomes KELVAN.MAK
// in the program directory, one line per board with no signature, tagline or origin
// chosen, for the user to edit.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"

namespace kvn {

struct BoardmakContext {
  std::optional<std::string> xp;  // $XP: the host's directory
  std::string program_dir;        // with trailing "/"
  Console& console;
};

// The whole run. Returns the exit code (0); a failing file operation throws
// ProgramExit with the DOS error number. The new macro file replaces the old one only
// once it is complete, and the old one is kept as KELVAN.BAK beside it first, so that
// no failure loses the user's edited file.
int RunBoardmak(const BoardmakContext& ctx);

// For --help and --version: UTF-8, written straight to the terminal.
std::string BoardmakUsageText(const std::string& program_dir);
std::string BoardmakVersionText();

}  // namespace kvn
