/*
 * Fills the desktop with a pattern character and steps through its windows on cmNext and cmPrev.
 */
#include "tv/desk_top.h"

namespace kvn::tv {

TBackground::TBackground(const TRect& bounds, std::uint8_t a_pattern)
    : TView(bounds), pattern(a_pattern) {
  grow_mode = gfGrowHiX | gfGrowHiY;
}

const TPalette& TBackground::GetPalette() const {
  static const TPalette kPalette{1};
  return kPalette;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  grow_mode = gfGrowHiX | gfGrowHiY;
  // Inserted first, so that windows added later with Insert lie in front of it.
  background = Insert(std::make_unique<TBackground>(GetExtent(), kDefaultPattern));
}

void TDeskTop::HandleEvent(TEvent& ev) {
  // The subviews go first; a command one of them has cleared is no longer evCommand and does not
  // switch windows.
  TGroup::HandleEvent(ev);
  if (ev.what != evCommand) return;
  if (ev.message.command == cmNext) {
    SelectNext(false);
    ClearEvent(ev);
  } else if (ev.message.command == cmPrev) {
    SelectNext(true);
    ClearEvent(ev);
  }
}

}  // namespace kvn::tv
