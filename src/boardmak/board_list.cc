#include "boardmak/board_list.h"

#include <algorithm>

#include "common/text.h"

namespace kvn {

namespace {
constexpr std::size_t kNameField = 1;
constexpr char kHiddenMarker = '$';
}  // namespace

std::optional<std::string> MacroLineOfBoard(std::string_view name_field) {
  if (name_field.empty() || name_field.front() == kHiddenMarker) return std::nullopt;
  std::string line = "A=";
  line.append(name_field.substr(1));
  line.append(";S=0;T=0;O=0;");
  return CutToWidth(line, kMacroLineWidth);
}

std::vector<BoardLine> CollectBoards(BoardDatabase& db) {
  std::vector<BoardLine> boards;
  while (db.NextBoardRecord()) {
    const std::string field = db.FieldText(kNameField);
    if (auto line = MacroLineOfBoard(field)) boards.push_back({field.substr(1), std::move(*line)});
  }
  // One sort at the end instead of a sorted insert per board: same list, O(n log n).
  // std::string compares as unsigned bytes, a prefix first.
  const auto by_line = [](const BoardLine& a, const BoardLine& b) { return a.line < b.line; };
  std::stable_sort(boards.begin(), boards.end(), by_line);
  const auto same_line = [](const BoardLine& a, const BoardLine& b) { return a.line == b.line; };
  boards.erase(std::unique(boards.begin(), boards.end(), same_line), boards.end());
  return boards;
}

}  // namespace kvn
