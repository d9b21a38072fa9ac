/*
 * Reads board lines of the macro file. SplitMacroLine does the cutting for the record, the name
 * and the board alike, so they agree on where a field ends. Both number functions rest on
 * MacroNumber in the same way.
 */
#include "common/macro_line.h"

#include <algorithm>

#include "common/number.h"
#include "common/text.h"

namespace kvn {

namespace {
constexpr std::uint32_t kMaxMacroNumber = 65535;
constexpr std::size_t kKeyWidth = 2;  // the key letter and "="

// The number a field holds; nothing for an empty field and for one that is no number in
// 0..65535.
std::optional<std::uint16_t> MacroNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  const auto n = ParseSignedNumber(field, kMaxMacroNumber);
  // Below 0 a value is no valid choice.
  if (!n || (n->negative && n->magnitude != 0)) return std::nullopt;
  return static_cast<std::uint16_t>(n->magnitude);
}

}  // namespace

bool IsBoardLine(std::string_view line) {
  return line.size() >= kKeyWidth && FoldAZ(line[0]) == 'A' && line[1] == '=';
}

MacroPieces SplitMacroLine(std::string_view line) {
  MacroPieces pieces;
  if (!IsBoardLine(line)) return pieces;
  // Cut before the search, so a ";" beyond character 255 closes no field.
  line = line.substr(0, kMacroLineWidth);
  while (pieces.count < kMacroFieldCount) {
    const std::size_t end = line.find(';');
    // Text without a closing ";" is no piece: "A=X;S=5" gives only "A=X", and the signature then
    // reads as 0.
    if (end == std::string_view::npos) break;
    pieces.piece[pieces.count++] = line.substr(0, end);
    line.remove_prefix(end + 1);
  }
  return pieces;
}

std::string_view MacroFieldValue(std::string_view piece) {
  // The minimum keeps substr from throwing on a piece shorter than two characters, such as the
  // empty one in "A=X;;".
  return piece.substr(std::min(kKeyWidth, piece.size()));
}

std::uint16_t ParseMacroNumber(std::string_view field) {
  return MacroNumber(field).value_or(0);
}

bool IsMacroNumber(std::string_view field) {
  // Blank fields are accepted separately, because MacroNumber gives nothing for them.
  return field.find_first_not_of(' ') == std::string_view::npos || MacroNumber(field);
}

// "A=X" without ";" still gives a record, with an empty board and zeros, whereas MacroLineName
// gives nothing for it.
std::optional<BoardMacro> ParseMacroLine(std::string_view line) {
  if (!IsBoardLine(line)) return std::nullopt;
  const MacroPieces pieces = SplitMacroLine(line);
  const auto field = [&](std::size_t i) {
    return i < pieces.count ? MacroFieldValue(pieces.piece[i]) : std::string_view();
  };
  BoardMacro macro;
  macro.board = CutToWidth(field(0), kBoardNameWidth);
  macro.signature = ParseMacroNumber(field(1));
  macro.tagline = ParseMacroNumber(field(2));
  macro.origin = ParseMacroNumber(field(3));
  return macro;
}

std::optional<std::string_view> MacroLineName(std::string_view line) {
  const MacroPieces pieces = SplitMacroLine(line);
  if (pieces.count == 0) return std::nullopt;
  return MacroFieldValue(pieces.piece[0]);
}

// The result is a view into `line`, so it must not outlive the caller's text.
std::optional<std::string_view> MacroLineBoard(std::string_view line) {
  const auto name = MacroLineName(line);
  if (!name) return std::nullopt;
  return name->substr(0, kBoardNameWidth);
}

}  // namespace kvn
