/*
 * Keeps strings in a sorted vector, with Compare as the only source of order. Insert asks Search
 * for the position and hands it to AtInsert, which does not check the order itself. A direct
 * AtInsert at a wrong place would break later binary searches.
 */
#include "tv/string_collection.h"

#include <algorithm>

namespace kvn::tv {

TStringCollection::TStringCollection(std::size_t limit) {
  items_.reserve(limit);
}

int TStringCollection::Compare(const std::string& a, const std::string& b) const {
  // std::string compares chars, which may be signed; CP437 texts sort as bytes.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TStringCollection::Search(const std::string& key, std::size_t& index) const {
  std::size_t lo = 0;
  std::size_t hi = items_.size();
  bool found = false;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const int c = Compare(items_[mid], key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      // A match does not end the search, so index lands on the first equal text: for "b" in a, b,
      // b, c it is 1.
      hi = mid;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int TStringCollection::Insert(std::string text) {
  std::size_t index = 0;
  if (Search(text, index) && !duplicates) return -1;
  if (duplicates) {
    // Equal texts go after those present.
    while (index < items_.size() && Compare(items_[index], text) == 0) ++index;
  }
  AtInsert(index, std::move(text));
  return static_cast<int>(index);
}

void TStringCollection::AtInsert(std::size_t index, std::string text) {
  // An index past the end appends, while AtFree ignores one.
  if (index > items_.size()) index = items_.size();
  items_.insert(items_.begin() + static_cast<long>(index), std::move(text));
}

void TStringCollection::AtFree(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<long>(index));
}

void TStringCollection::FreeAll() {
  items_.clear();
}

}  // namespace kvn::tv
