#include "tv/cell_diff.h"

namespace kvn::tv {

std::vector<TCellChange> ChangedCells(const TScreenBuffer& shown, const TScreenBuffer& next,
                                      bool all) {
  const TPoint size = next.Size();
  const bool every = all || shown.Size() != size;
  std::vector<TCellChange> changes;
  if (every) changes.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
  for (int y = 0; y < size.y; ++y) {
    const TCell* row = next.Row(y);
    const TCell* before = every ? nullptr : shown.Row(y);
    for (int x = 0; x < size.x; ++x) {
      if (before != nullptr && before[x] == row[x]) continue;
      changes.push_back({x, y, row[x]});
    }
  }
  return changes;
}

}  // namespace kvn::tv
