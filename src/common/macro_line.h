// One line of the board macro file KELVAN.MAK, read the same way by kelvan's lookup,
// by --check-setup and by boardmak:
//   A=/ECHO/TALK.SPORT;S=0;T=0;O=0;
// Only a line that begins with "A=" (letters in any case) is a board's line; every other
// line is a comment, so that a line the user comments out ("; A=...", "# A=...",
// "REM A=...") serves no board. Of a line only its first 255 characters are read. Its
// fields are the pieces ended by ";", in the fixed order board, signature, tagline,
// origin; the first two characters of each piece (key letter and "=") are skipped unread.
// A missing ";" empties that field and all after it; text after the fourth ";" is
// ignored. The board is cut to 50 characters. A number is optional blanks, an optional
// sign, then decimal digits or "$" and hex digits; anything else, trailing characters,
// negative values and values above 65535 read as 0. Numbers count entries from 1; 0
// chooses nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvn {

inline constexpr std::size_t kMacroLineWidth = 255;
inline constexpr std::size_t kBoardNameWidth = 50;
inline constexpr std::size_t kMacroFieldCount = 4;

// True for a board's line: it begins with "A=" or "a=".
bool IsBoardLine(std::string_view line);

// The pieces of a board's line (within its first 255 characters) that end with ";", in
// order, each with its key and "=" but without its ";"; at most four.
struct MacroPieces {
  std::array<std::string_view, kMacroFieldCount> piece;
  std::size_t count = 0;  // 0 for a comment
};
MacroPieces SplitMacroLine(std::string_view line);

// The value of a piece: all of it after the key letter and "=".
std::string_view MacroFieldValue(std::string_view piece);

struct BoardMacro {
  std::string board;  // at most 50 characters, case kept
  std::uint16_t signature = 0;
  std::uint16_t tagline = 0;
  std::uint16_t origin = 0;
};

// The value of one number field; 0 for anything that is no number in 0..65535.
std::uint16_t ParseMacroNumber(std::string_view field);
// True when a number field reads as the user wrote it: empty, or optional blanks and a
// number from 0 to 65535.
bool IsMacroNumber(std::string_view field);

// The record of a board's line; nothing for a comment.
std::optional<BoardMacro> ParseMacroLine(std::string_view line);

// The board a line serves, as the lookup compares it (cut to 50 characters); nothing for
// a comment and for a line whose name is not closed by ";", which serves no board.
std::optional<std::string_view> MacroLineBoard(std::string_view line);

// The board's name uncut, as the line spells it; nothing where MacroLineBoard gives
// nothing.
std::optional<std::string_view> MacroLineName(std::string_view line);

}  // namespace kvn
