// From board records to macro lines: one "A=<board>;S=0;T=0;O=0;" line per board, in
// byte order, each line once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardmak/board_database.h"
#include "common/macro_line.h"
#include "platform/result.h"

namespace kvn {

// The classic line of `board`: "A=", the name and ";S=0;T=0;O=0;", cut to
// kMacroLineWidth, the width kelvan reads: a very long board name loses the end of its
// ";S=0;T=0;O=0;" part.
std::string ClassicMacroLine(std::string_view board);

// The classic line of the board whose field 1 holds `name_field`: its first character is
// the host's marker and is dropped. Nothing for a "$" marker (a board the host keeps to
// itself) and for an empty field, which has no marker to test.
std::optional<std::string> MacroLineOfBoard(std::string_view name_field);

// One board of the host with its classic macro line.
struct BoardLine {
  std::string board;  // the name, without the host's marker
  std::string line;   // MacroLineOfBoard
};

// The boards of every remaining record of `db`, sorted by the byte value of their
// lines (capitals before small letters, a prefix before the longer line), each
// distinct line once. No limit on their number. The database's failure when a record
// cannot be read.
Result<std::vector<BoardLine>> CollectBoards(BoardDatabase& db);

}  // namespace kvn
