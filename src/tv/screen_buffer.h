// The cell grid the views draw into. One cell is a CP437 character and a DOS attribute
// byte (background in the high nibble, foreground in the low nibble). The application
// owns one buffer; a backend shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/geometry.h"

namespace kvn::tv {

struct TCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;

  friend bool operator==(const TCell&, const TCell&) = default;
};

class TScreenBuffer {
 public:
  explicit TScreenBuffer(TPoint size = {80, 25});

  TPoint Size() const { return size_; }
  // Resizing keeps the cells that stay inside; new cells are blanks in 07.
  void Resize(TPoint size);

  // Out-of-range positions read as a blank and ignore writes.
  TCell At(int x, int y) const;
  void Put(int x, int y, TCell cell);
  const TCell* Row(int y) const { return &cells_[Index(0, y)]; }

 private:
  // Where a cell inside the buffer lies in cells_, row after row.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
           static_cast<std::size_t>(x);
  }

  TPoint size_;
  std::vector<TCell> cells_;
};

// Where the text cursor is shown, in screen cells.
struct TCursorState {
  TPoint pos;
  bool visible = false;
  bool insert_shape = false;  // block cursor (overwrite) instead of underline

  friend bool operator==(const TCursorState&, const TCursorState&) = default;
};

}  // namespace kvn::tv
