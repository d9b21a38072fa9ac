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

// The user's own file of the same format for mailing lists and newsgroups
// ("A=comp.lang.c++;S=2;T=0;O=0;"); boardmak never writes it.
inline constexpr const char* kGroupFile = "KELVAN.GRP";

// A board named by a mail program's user (--board=NAME): `name` is looked up as a
// marker line is, first in KELVAN.GRP (found case-blind, may be missing), then in the
// MakroFile as LookupBoardMacro does. The failure of a file that cannot be read.
Result<std::optional<BoardMacro>> LookupGroupOrBoard(const std::string& program_dir,
                                                     const Settings& settings,
                                                     std::string_view name);

}  // namespace kvn
