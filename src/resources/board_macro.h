// The board macro file KELVAN.MAK: one record per board, as BOARDMAK writes it,
//   A=/ECHO/TALK.SPORT;S=0;T=0;O=0;
// A line is a record when it contains "A=" (any case). Its fields are the pieces ended
// by ";", in the fixed order board, signature, tagline, origin; the first two
// characters of each piece (key letter and "=") are skipped unread. A missing ";"
// empties that field and all after it; text after the fourth ";" is ignored. The board
// is cut to 50 characters. A number is optional blanks, an optional sign, then decimal
// digits or "$" and hex digits; anything else, trailing characters, negative values
// and values above 65535 read as 0. Numbers count entries from 1; 0 chooses nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/result.h"

namespace kvn {

inline constexpr std::size_t kBoardNameWidth = 50;

struct BoardMacro {
  std::string board;  // at most 50 characters, case kept
  std::uint16_t signature = 0;
  std::uint16_t tagline = 0;
  std::uint16_t origin = 0;
};

// The value of one number field; 0 for anything that is no number in 0..65535.
std::uint16_t ParseMacroNumber(std::string_view field);

// The record of one line, or nothing when the line holds no "A=".
std::optional<BoardMacro> ParseMacroLine(std::string_view line);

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
