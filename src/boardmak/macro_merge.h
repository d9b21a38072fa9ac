// The old KELVAN.MAK beside the host's current boards: the new file of a plain run and of
// --merge, what --diff shows, and whether the old file is worth a backup.
//
// A line is a board's line or a comment (common/macro_line.h). Comments are carried into
// the new file as they are: directly above the line of the board whose line followed them
// in the old file, when that board is still there, else at the start, in their old order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "boardmak/board_list.h"
#include "common/macro_line.h"

namespace kvn {

// True for a board's line whose text, trailing blanks aside, differs from the classic
// line boardmak writes for its board ("S=5 ", a note after the fourth ";", other
// numbers, "a="): something of the user's that a reset would lose. False for comments,
// which are never lost.
bool HoldsOwnContent(std::string_view line);

// The source of a line of the new file that is no old line.
inline constexpr std::size_t kClassicLine = static_cast<std::size_t>(-1);

struct MergedLine {
  std::size_t source;  // its index in the old lines, or kClassicLine
  std::string text;    // the classic line, for kClassicLine only
};

struct MacroMerge {
  std::vector<MergedLine> lines;         // the new file: comments and one line per board
  std::vector<std::string> new_boards;   // boards without a line in the old file
  std::vector<std::string> gone_boards;  // old boards no longer in the database, once each
  std::size_t kept = 0;                  // old board lines taken over as they were
  std::size_t own_lines_lost = 0;        // lines that HoldsOwnContent dropped or changed
};

// Every board in the order of `boards` gets a line: with `keep_lines` (--merge) the next
// old line for it, unchanged, or else its classic line. An old line is for a board when
// its board (cut to 50 characters, as kelvan compares it) is the board's name cut the
// same way; of several lines for one board the first serves. Old board lines left over
// are dropped.
MacroMerge MergeMacroLines(const std::vector<BoardLine>& boards,
                           const std::vector<std::string>& old_lines, bool keep_lines);

}  // namespace kvn
