/*
 * Reads macro-format files into records and finds the one whose board name occurs in a given line.
 * Both lookups go through ReadMacroFile, which keeps a read failure, a missing file and a list of
 * records apart. LookupGroupOrBoard asks the group file first, so a match there takes precedence
 * over one in the MakroFile.
 */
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
  // File order decides between overlapping names: with NET before NETMAIL, the line "NETMAIL"
  // gives NET. An empty name must be skipped because find() reports it at position 0 of any line.
  for (const auto& macro : macros)
    if (!macro.board.empty() && marker_line.find(macro.board) != std::string_view::npos)
      return macro;
  return std::nullopt;
}

namespace {

// The records of the macro-format file `path`; nothing when there is no such file.
Result<std::optional<std::vector<BoardMacro>>> ReadMacroFile(const std::string& path,
                                                             const Settings& settings) {
  if (!FileExists(path)) return std::optional<std::vector<BoardMacro>>();
  ReadResult file = ReadWholeFile(path);
  if (!file.status.ok()) return file.status;
  return std::optional<std::vector<BoardMacro>>(
      ParseBoardMacros(DecodeText(std::move(file.data), FileCharset(settings)).text));
}

}  // namespace

Result<std::optional<BoardMacro>> LookupBoardMacro(const std::string& program_dir,
                                                   const Settings& settings,
                                                   std::string_view marker_line) {
  Result<std::optional<std::vector<BoardMacro>>> macros =
      ReadMacroFile(ResolveNoCase(program_dir, settings.MakroFile), settings);
  if (!macros.ok()) return macros.status();
  // This record is searched like one from a file, so the result is still nothing unless the marker
  // line contains NONE.
  if (!*macros) return FindBoardMacro({BoardMacro{"NONE", 0, 0, 0}}, marker_line);
  return FindBoardMacro(**macros, marker_line);
}

Result<std::optional<BoardMacro>> LookupGroupOrBoard(const std::string& program_dir,
                                                     const Settings& settings,
                                                     std::string_view name) {
  Result<std::optional<std::vector<BoardMacro>>> groups =
      ReadMacroFile(ResolveNoCase(program_dir, kGroupFile), settings);
  // Only a missing file or a name without a match leads on to the MakroFile; a read failure ends
  // the lookup.
  if (!groups.ok()) return groups.status();
  if (*groups) {
    if (std::optional<BoardMacro> found = FindBoardMacro(**groups, name)) return found;
  }
  return LookupBoardMacro(program_dir, settings, name);
}

}  // namespace kvn
