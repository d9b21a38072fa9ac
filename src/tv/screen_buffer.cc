/*
 * Stores the screen's cells row after row and bounds-checks access through At and Put; negative
 * dimensions count as 0.
 */
#include "tv/screen_buffer.h"

#include <algorithm>

namespace kvn::tv {

TScreenBuffer::TScreenBuffer(TPoint size)
    : size_{std::max(size.x, 0), std::max(size.y, 0)},
      cells_(static_cast<std::size_t>(size_.x * size_.y)) {}

void TScreenBuffer::Resize(TPoint size) {
  // The width determines each cell's index, so cells are copied by position into a fresh grid
  // instead of resizing the vector.
  TScreenBuffer fresh(size);
  for (int y = 0; y < std::min(size_.y, fresh.size_.y); ++y) {
    for (int x = 0; x < std::min(size_.x, fresh.size_.x); ++x) fresh.Put(x, y, At(x, y));
  }
  *this = std::move(fresh);
}

TCell TScreenBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return {};
  return cells_[Index(x, y)];
}

void TScreenBuffer::Put(int x, int y, TCell cell) {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return;
  cells_[Index(x, y)] = cell;
}

}  // namespace kvn::tv
