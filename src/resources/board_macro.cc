#include "resources/board_macro.h"

#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "platform/dos_error.h"
#include "platform/files.h"

namespace kvn {

std::vector<BoardMacro> ParseBoardMacros(std::string_view text) {
  std::vector<BoardMacro> macros;
  TextReader reader(text);
  while (!reader.AtEnd())
    if (auto macro = ParseMacroLine(reader.ReadLineView(kMacroLineWidth))) macros.push_back(*macro);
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
