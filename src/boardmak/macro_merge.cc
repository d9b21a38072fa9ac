#include "boardmak/macro_merge.h"

#include <unordered_map>
#include <unordered_set>

namespace kvn {

namespace {
constexpr std::string_view kClassicNumbers = "S=0;T=0;O=0;";
}  // namespace

bool HasOwnNumbers(std::string_view line) {
  const auto name = MacroLineName(line);
  if (!name) return false;
  const std::size_t numbers =
      static_cast<std::size_t>(name->data() - line.data()) + name->size() + 1;
  const std::string_view rest = line.substr(numbers);
  // A line cut at the width boardmak writes ends inside its classic numbers.
  if (line.size() == kMacroLineWidth && kClassicNumbers.starts_with(rest)) return false;
  return rest != kClassicNumbers;
}

bool HoldsOwnValues(std::string_view line) {
  if (line.empty()) return false;
  const auto board = MacroLineBoard(line);
  return !board || !line.starts_with("A=") || HasOwnNumbers(line);
}

MacroMerge MergeMacroLines(const std::vector<BoardLine>& boards,
                           const std::vector<std::string>& old_lines) {
  // The first old line of each board, in file order.
  std::unordered_map<std::string_view, const std::string*> first_line;
  for (const std::string& line : old_lines)
    if (const auto board = MacroLineBoard(line)) first_line.try_emplace(*board, &line);

  MacroMerge merge;
  std::unordered_set<std::string_view> current;
  merge.lines.reserve(boards.size());
  for (const BoardLine& board : boards) {
    const std::string_view name = std::string_view(board.board).substr(0, kBoardNameWidth);
    current.insert(name);
    const auto it = first_line.find(name);
    if (it == first_line.end()) {
      merge.lines.push_back(board.line);
      merge.sources.push_back(kClassicLine);
      merge.new_boards.push_back(board.board);
    } else {
      merge.lines.push_back(*it->second);
      merge.sources.push_back(static_cast<std::size_t>(it->second - old_lines.data()));
      ++merge.kept;
    }
  }
  std::unordered_set<std::string_view> named;
  for (const std::string& line : old_lines) {
    const auto board = MacroLineBoard(line);
    if (board && !current.contains(*board) && named.insert(*board).second)
      merge.gone_boards.emplace_back(*board);
  }
  return merge;
}

bool DropsOwnLines(const std::vector<std::string>& old_lines,
                   const std::vector<std::string>& new_lines) {
  const std::unordered_set<std::string_view> kept(new_lines.begin(), new_lines.end());
  for (const std::string& line : old_lines)
    if (HoldsOwnValues(line) && !kept.contains(line)) return true;
  return false;
}

}  // namespace kvn
