/*
 * Builds the whole row in a buffer before writing it once: the text goes in first, then brackets,
 * arrows and selection are laid over it. Editing state such as first_pos and the selection is only
 * read here.
 */
#include "ui/bracket_input_line.h"

#include <algorithm>
#include <string_view>

#include "tv/draw_buffer.h"

namespace kvn {

BracketInputLine::BracketInputLine(const tv::TRect& bounds, int a_max_len)
    : tv::TInputLine(bounds, a_max_len) {}

const tv::TPalette& BracketInputLine::GetPalette() const {
  static const tv::TPalette palette{7, 2, 20, 8};
  return palette;
}

void BracketInputLine::Draw() {
  const int w = size.x;
  const std::uint8_t c1 = MapColor(1);
  const std::uint8_t c3 = MapColor(3);
  const bool focused = GetState(tv::sfFocused);
  const std::uint8_t color = focused ? MapColor(2) : c1;

  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', color, w);
  const std::string_view text(data);
  if (first_pos < static_cast<int>(text.size())) {
    const auto visible = text.substr(static_cast<std::size_t>(first_pos),
                                     static_cast<std::size_t>(std::max(0, w - 2)));
    b.MoveStr(1, visible, color);
  }
  b.MoveChar(0, '[', c1, 1);
  b.MoveChar(w - 1, ']', c1, 1);
  // The arrow covers the last text column. With w 48 there are 46 text columns, so 47 characters
  // from first_pos 0 give 49 > 48 and show it.
  if (static_cast<int>(text.size()) - first_pos + 2 > w) b.MoveChar(w - 2, 16, c1, 1);  // ►
  if (focused) {
    if (first_pos > 0) b.MoveChar(1, 17, c1, 1);  // ◄
    const int l = std::max(sel_start - first_pos, 0);
    const int r = std::min(sel_end - first_pos, w - 2);
    // Selection 3 to 6 with first_pos 2 gives l 1 and r 4, so columns 2 to 4 are coloured.
    for (int x = l + 1; x <= r && l < r; ++x) b.PutAttribute(x, c3);
  }
  WriteLine(0, 0, w, 1, b);
  SetCursor(cur_pos - first_pos + 1, 0);
}

}  // namespace kvn
