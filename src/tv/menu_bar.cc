/*
 * Lays out menu items in one row and turns a key or click into a command event. Drawing and hit
 * testing each walk the items from column 1 and share no stored positions, so their width
 * arithmetic must stay the same. Commands are posted with PutEvent instead of being carried out
 * here.
 */
#include "tv/menu_bar.h"

namespace kvn::tv {

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TView(bounds), menu_(std::move(menu)) {
  grow_mode = gfGrowHiX;
  options |= ofPreProcess;
}

const TPalette& TMenuBar::GetPalette() const {
  static const TPalette kPalette{2, 3, 4, 5, 6, 7};
  return kPalette;
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  if (menu_ != nullptr) {
    int x = 1;
    for (const TMenuItem& item : menu_->items) {
      const int l = CStrLen(item.text);
      // The first item that does not fit whole ends the row.
      if (x + l + 2 > size.x) break;
      const std::uint16_t color =
          CommandEnabled(item.command) ? GetColor(0x0301) : GetColor(0x0202);
      b.MoveChar(x, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
      b.MoveCStr(x + 1, item.text, color);
      b.MoveChar(x + l + 1, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
      // An item takes its text and a blank on each side: length 4 at column 1 fills columns 1 to
      // 6, and the next starts at 7.
      x += l + 2;
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TMenuBar::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  if (menu_ == nullptr) return;
  if (ev.what == evKeyDown) {
    for (const TMenuItem& item : menu_->items) {
      const std::uint8_t hot = HotKey(item.text);
      // GetAltCode gives 0 for characters without an Alt code, which must not match a key event
      // whose code is 0.
      const bool match =
          (hot != 0 && GetAltCode(hot) != 0 && GetAltCode(hot) == ev.key_down.key_code) ||
          (item.key_code != 0 && item.key_code == ev.key_down.key_code);
      if (match && CommandEnabled(item.command)) {
        PutEvent(TEvent::Command(item.command));
        ClearEvent(ev);
        return;
      }
    }
  } else if (ev.what == evMouseDown) {
    const TPoint p = MakeLocal(ev.mouse.where);
    int x = 1;
    for (const TMenuItem& item : menu_->items) {
      const int l = CStrLen(item.text);
      if (p.y == 0 && p.x >= x && p.x < x + l + 2) {
        if (CommandEnabled(item.command)) PutEvent(TEvent::Command(item.command));
        break;
      }
      x += l + 2;
    }
    ClearEvent(ev);
  }
}

}  // namespace kvn::tv
