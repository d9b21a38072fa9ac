#include "boardmak/board_list.h"

#include <algorithm>
#include <set>

namespace kvn {

namespace {
constexpr std::size_t kNameField = 1;
constexpr char kHiddenMarker = '$';

// Orders boards by their lines; looks a line up without a board around it.
struct ByLine {
  using is_transparent = void;
  bool operator()(const BoardLine& a, const BoardLine& b) const { return a.line < b.line; }
  bool operator()(const BoardLine& a, std::string_view b) const { return a.line < b; }
  bool operator()(std::string_view a, const BoardLine& b) const { return a < b.line; }
};

}  // namespace

std::string ClassicMacroLine(std::string_view board) {
  constexpr std::string_view kStart = "A=", kChoices = ";S=0;T=0;O=0;";
  // Built once at its final size: the cut at 255 costs no second string.
  std::string line;
  line.reserve(std::min(kStart.size() + board.size() + kChoices.size(), kMacroLineWidth));
  line.append(kStart).append(board).append(kChoices);
  if (line.size() > kMacroLineWidth) line.resize(kMacroLineWidth);
  return line;
}

std::optional<std::string> MacroLineOfBoard(std::string_view name_field) {
  if (name_field.empty() || name_field.front() == kHiddenMarker) return std::nullopt;
  return ClassicMacroLine(name_field.substr(1));
}

Result<std::vector<BoardLine>> CollectBoards(BoardDatabase& db) {
  // Sorted as they are read, each line once: of equal lines the first read stays, and a
  // board read again costs a lookup in the boards so far, not a copy and a place in a
  // sort. std::string compares as unsigned bytes, a prefix first.
  std::set<BoardLine, ByLine> boards;
  for (;;) {
    const Result<bool> next = db.NextBoardRecord();
    if (!next.ok()) return next.status();
    if (!*next) break;
    const std::string_view field = db.FieldText(kNameField);
    std::optional<std::string> line = MacroLineOfBoard(field);
    if (!line) continue;
    const auto at = boards.lower_bound(*line);
    if (at == boards.end() || at->line != *line)
      boards.insert(at, {std::string(field.substr(1)), std::move(*line)});
  }
  std::vector<BoardLine> sorted;
  sorted.reserve(boards.size());
  while (!boards.empty()) sorted.push_back(std::move(boards.extract(boards.begin()).value()));
  return sorted;
}

}  // namespace kvn
