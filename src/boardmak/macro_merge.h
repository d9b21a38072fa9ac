// The old KELVAN.MAK beside the host's current boards: what --merge keeps, what
// --diff shows, and which of the user's lines a plain run resets.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardmak/board_list.h"
#include "common/macro_line.h"

namespace kvn {

// True for a line a plain run would lose: every non-empty line other than a board's
// classic "A=BOARD;S=0;T=0;O=0;" (lines with own numbers, comments).
bool HoldsOwnValues(std::string_view line);

// True for a macro line whose numbers differ from the classic S=0;T=0;O=0.
bool HasOwnNumbers(std::string_view line);

// The source of a line of the merged file that is no old line.
inline constexpr std::size_t kClassicLine = static_cast<std::size_t>(-1);

struct MacroMerge {
  std::vector<std::string> lines;        // the new file: one line per current board
  std::vector<std::size_t> sources;      // per line: its index in the old lines, or kClassicLine
  std::vector<std::string> new_boards;   // boards without a line in the old file
  std::vector<std::string> gone_boards;  // old boards no longer in the database, once each
  std::size_t kept = 0;                  // old lines taken over as they were
};

// Every board in the order of `boards` gets the first old line for it, unchanged, or
// its classic line. An old line is for a board when its board (MacroLineBoard, cut to
// 50 characters as kelvan compares it) is the board's name cut the same way. Old lines
// for no current board are dropped.
MacroMerge MergeMacroLines(const std::vector<BoardLine>& boards,
                           const std::vector<std::string>& old_lines);

// True when `old_lines` hold a line of the user's (HoldsOwnValues) that `new_lines`
// lack: only then is the old file worth a backup. A file of classic lines never
// replaces a KELVAN.BAK that may hold the only copy of the user's values.
bool DropsOwnLines(const std::vector<std::string>& old_lines,
                   const std::vector<std::string>& new_lines);

}  // namespace kvn
