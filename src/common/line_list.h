// The line lists of the system. A plain std::vector<std::string> is the
// insertion-order list (every text goes last, equal texts stay). The sorted list keeps
// ascending byte order (unsigned bytes, a prefix before the longer text, case-sensitive)
// and holds each text once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvn {

using InsertionLineList = std::vector<std::string>;

class SortedLineList {
 public:
  // Adds `text` at its place; returns false (and adds nothing) when it is present.
  bool Insert(std::string text);

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](std::size_t i) const { return lines_[i]; }
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> TakeLines() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// The same result as inserting every text of `texts` into a SortedLineList, in
// O(n log n): for bulk loads of long files.
std::vector<std::string> SortedUnique(std::vector<std::string> texts);

// SortedUnique(SplitTextLines(text, width)), sorting views into `text` and building a
// string only for each line that stays: for long files, whose lines then also lie in
// memory in list order.
std::vector<std::string> SortedUniqueLines(std::string_view text, std::size_t width);

}  // namespace kvn
