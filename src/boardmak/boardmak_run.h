// The boardmak run: the host's board list from BRETTER.DB1 in $XP becomes KELVAN.MAK
// in the program directory, one line per board with no signature, tagline or origin
// chosen, for the user to edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "platform/console.h"

namespace kvn {

enum class BoardmakMode {
  Classic,  // every line with S=0;T=0;O=0
  Merge,    // --merge: a board's old line stays as the user wrote it
  Diff,     // --diff: only tells which boards came and went, writes nothing
};

struct BoardmakContext {
  std::optional<std::string> xp;  // $XP: the host's directory
  std::string program_dir;        // with trailing "/"
  Console& console;
  BoardmakMode mode = BoardmakMode::Classic;
  ExitStyle exit_style = ExitStyle::kClassic;
};

// The whole run. Returns the exit code (0, or 78 for an unusable XP in the detailed
// style); a failing file operation throws
// ProgramExit with the DOS error number. The new macro file replaces the old one only
// once it is complete, and the old one is kept as KELVAN.BAK beside it first when the
// new one drops any of the user's lines, so that no run loses what the user wrote:
// a KELVAN.BAK that holds the only copy of the user's values is not overwritten by a
// file that holds nothing of the user's.
int RunBoardmak(const BoardmakContext& ctx);

// The mode a command-line word asks for, or nothing for a word that is no option of
// boardmak.
std::optional<BoardmakMode> BoardmakModeOf(std::string_view word);

// The German usage line for a command line boardmak does not understand (UTF-8).
std::string BoardmakUsageLine();

// For --help and --version: UTF-8, written straight to the terminal.
std::string BoardmakUsageText(const std::string& program_dir);
std::string BoardmakVersionText();

}  // namespace kvn
