#include "boardmak/macro_merge.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kvn {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string_view BoardKey(std::string_view board) {
  return board.substr(0, kBoardNameWidth);
}

}  // namespace

bool HoldsOwnContent(std::string_view line) {
  const auto name = MacroLineName(line);
  if (!name) return false;
  return WithoutTrailingBlanks(line) != WithoutTrailingBlanks(ClassicMacroLine(*name));
}

MacroMerge MergeMacroLines(const std::vector<BoardLine>& boards,
                           const std::vector<std::string>& old_lines, bool keep_lines) {
  const std::size_t none = old_lines.size();
  const std::size_t no_board = boards.size();
  // Per old line: its board (nothing for a comment) and the board line after it.
  std::vector<std::optional<std::string_view>> board_of(old_lines.size());
  std::vector<std::size_t> next_board_line(old_lines.size(), none);
  std::unordered_map<std::string_view, std::vector<std::size_t>> lines_of_board;
  for (std::size_t i = 0; i < old_lines.size(); ++i)
    if ((board_of[i] = MacroLineBoard(old_lines[i]))) lines_of_board[*board_of[i]].push_back(i);
  for (std::size_t i = old_lines.size(), next = none; i-- > 0;) {
    next_board_line[i] = next;
    if (board_of[i]) next = i;
  }

  MacroMerge merge;
  // Each current board takes the next old line of its name; taken_by[i] is the board
  // that took old line i, no_board for none. first_board: the first board of each name.
  std::vector<std::size_t> taken_by(old_lines.size(), no_board);
  std::vector<std::size_t> line_of(boards.size(), none);
  std::unordered_map<std::string_view, std::size_t> first_board, used;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    const std::string_view key = BoardKey(boards[b].board);
    first_board.try_emplace(key, b);
    const auto lines = lines_of_board.find(key);
    std::size_t& next = used[key];
    if (lines == lines_of_board.end() || next == lines->second.size()) {
      merge.new_boards.push_back(boards[b].board);
      continue;
    }
    line_of[b] = lines->second[next++];
    taken_by[line_of[b]] = b;
  }
  std::unordered_set<std::string_view> named;
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    if (!board_of[i]) continue;
    const bool kept = keep_lines && taken_by[i] != no_board;
    if (!kept && HoldsOwnContent(old_lines[i])) ++merge.own_lines_lost;
    if (!first_board.contains(*board_of[i]) && named.insert(*board_of[i]).second)
      merge.gone_boards.emplace_back(*board_of[i]);
  }

  // Each comment goes above the board that its next board line is for, when that board
  // is still there, or to the start (the last group); file order within each group.
  std::vector<std::vector<std::size_t>> above(boards.size() + 1);
  for (std::size_t i = 0; i < old_lines.size(); ++i) {
    if (board_of[i]) continue;
    const std::size_t line = next_board_line[i];
    std::size_t target = no_board;
    if (line != none) {
      if (taken_by[line] != no_board) {
        target = taken_by[line];
      } else if (const auto first = first_board.find(*board_of[line]); first != first_board.end()) {
        target = first->second;  // a second line of a board that is still there
      }
    }
    above[target].push_back(i);
  }

  merge.lines.reserve(old_lines.size() + boards.size());
  const auto add_comments = [&](const std::vector<std::size_t>& group) {
    for (const std::size_t c : group) merge.lines.push_back({c, {}});
  };
  add_comments(above[no_board]);
  for (std::size_t b = 0; b < boards.size(); ++b) {
    add_comments(above[b]);
    if (keep_lines && line_of[b] != none) {
      merge.lines.push_back({line_of[b], {}});
      ++merge.kept;
    } else {
      merge.lines.push_back({kClassicLine, boards[b].line});
    }
  }
  return merge;
}

}  // namespace kvn
