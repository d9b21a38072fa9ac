// Looking up the current board in the board macro file KELVAN.MAK; common/macro_line.h
// says how a line is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/macro_line.h"
#include "config/settings.h"
#include "platform/result.h"

namespace kvn {

// The records of one macro file's text, in file order.
std::vector<BoardMacro> ParseBoardMacros(std::string_view text);

// The first record whose (non-empty) board name occurs in `marker_line`, case-sensitive.
std::optional<BoardMacro> FindBoardMacro(const std::vector<BoardMacro>& macros,
                                         std::string_view marker_line);

// Looks `marker_line` up in the program directory's MakroFile (found case-blind). A
// missing file holds the single record "NONE" with all numbers 0. A file that exists but
// cannot be read gives the failure of its reading.
Result<std::optional<BoardMacro>> LookupBoardMacro(const std::string& program_dir,
                                                   const Settings& settings,
                                                   std::string_view marker_line);

}  // namespace kvn
