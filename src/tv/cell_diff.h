// Which cells a backend has to send: the difference between what the terminal shows and
// the buffer the views drew. Kept apart from the terminal so that it is tested headless.
#pragma once

#include <vector>

#include "tv/screen_buffer.h"

namespace kvn::tv {

struct TCellChange {
  int x = 0;
  int y = 0;
  TCell cell;

  friend bool operator==(const TCellChange&, const TCellChange&) = default;
};

// The cells of `next` that differ from `shown`, row by row from the top left. Every cell
// of `next` when `all` is set (the terminal's content is unknown, after a resize or a
// stop) or when the sizes differ.
std::vector<TCellChange> ChangedCells(const TScreenBuffer& shown, const TScreenBuffer& next,
                                      bool all);

}  // namespace kvn::tv
