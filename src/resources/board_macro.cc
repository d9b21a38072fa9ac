#include "resources/board_macro.h"

#include "common/number.h"
#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "platform/dos_error.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kLineWidth = 255;
constexpr std::uint32_t kMaxMacroNumber = 65535;

// Splits off the next field: the piece up to the next ";" without its first two
// characters. Without a ";" the field and the rest of the line read as empty.
std::string TakeField(std::string_view& rest) {
  const std::size_t semi = rest.find(';');
  if (semi == std::string_view::npos) {
    rest = {};
    return {};
  }
  std::string field(semi > 2 ? rest.substr(2, semi - 2) : std::string_view());
  rest.remove_prefix(semi + 1);
  return field;
}

}  // namespace

std::uint16_t ParseMacroNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  const auto n = ParseSignedNumber(field, kMaxMacroNumber);
  // Beyond the 16-bit range, or below 0, a value is no valid choice.
  if (!n || (n->negative && n->magnitude != 0)) return 0;
  return static_cast<std::uint16_t>(n->magnitude);
}

std::optional<BoardMacro> ParseMacroLine(std::string_view line) {
  if (!ContainsNoCase("A=", line)) return std::nullopt;
  std::string_view rest = line;
  BoardMacro macro;
  macro.board = CutToWidth(TakeField(rest), kBoardNameWidth);
  macro.signature = ParseMacroNumber(TakeField(rest));
  macro.tagline = ParseMacroNumber(TakeField(rest));
  macro.origin = ParseMacroNumber(TakeField(rest));
  return macro;
}

std::vector<BoardMacro> ParseBoardMacros(std::string_view text) {
  std::vector<BoardMacro> macros;
  TextReader reader(text);
  while (!reader.AtEnd())
    if (auto macro = ParseMacroLine(reader.ReadLine(kLineWidth))) macros.push_back(*macro);
  return macros;
}

std::optional<BoardMacro> FindBoardMacro(const std::vector<BoardMacro>& macros,
                                         std::string_view marker_line) {
  for (const auto& macro : macros)
    if (!macro.board.empty() && marker_line.find(macro.board) != std::string_view::npos)
      return macro;
  return std::nullopt;
}

Result<std::optional<BoardMacro>> LookupBoardMacro(const std::string& program_dir,
                                                   const Settings& settings,
                                                   std::string_view marker_line) {
  const std::string path = ResolveNoCase(program_dir, settings.MakroFile);
  if (!FileExists(path)) return FindBoardMacro({BoardMacro{"NONE", 0, 0, 0}}, marker_line);
  ReadResult file = ReadWholeFile(path);
  if (!file.status.ok()) return file.status;
  return FindBoardMacro(
      ParseBoardMacros(DecodeText(std::move(file.data), FileCharset(settings)).text), marker_line);
}

}  // namespace kvn
