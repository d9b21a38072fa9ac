#include "common/line_list.h"

#include <algorithm>

namespace kvn {

// std::string compares through char_traits<char>, which orders like memcmp: unsigned
// bytes, a prefix first. That is exactly the byte order the lists need.

bool SortedLineList::Insert(std::string text) {
  auto it = std::lower_bound(lines_.begin(), lines_.end(), text);
  if (it != lines_.end() && *it == text) return false;
  lines_.insert(it, std::move(text));
  return true;
}

std::vector<std::string> SortedUnique(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

}  // namespace kvn
