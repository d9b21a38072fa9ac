#include "boardmak/board_list.h"

#include "common/line_list.h"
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

std::vector<std::string> CollectMacroLines(BoardDatabase& db) {
  std::vector<std::string> lines;
  while (db.NextBoardRecord())
    if (auto line = MacroLineOfBoard(db.FieldText(kNameField))) lines.push_back(std::move(*line));
  // One sort at the end instead of a sorted insert per board: same list, O(n log n).
  return SortedUnique(std::move(lines));
}

}  // namespace kvn
