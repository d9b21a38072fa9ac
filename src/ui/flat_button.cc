#include "ui/flat_button.h"

#include <algorithm>

#include "common/text.h"
#include "tv/draw_buffer.h"

namespace kvn {

FlatButton::FlatButton(const tv::TRect& bounds, const std::string& a_title, std::uint16_t a_command,
                       std::uint8_t a_flags)
    : tv::TButton(bounds, CutToWidth(a_title, 80), a_command, a_flags) {
  if (!CommandEnabled(command)) state |= tv::sfDisabled;
}

void FlatButton::Draw() {
  std::uint16_t colors;
  if (GetState(tv::sfDisabled)) {
    colors = GetColor(0x0404);
  } else {
    // The low byte is the palette index of the plain title, the high byte that of the part between
    // tildes: 0x0703 means 3 and 7. A selected button takes precedence over a default one.
    colors = GetColor(0x0501);
    if (GetState(tv::sfActive)) {
      if (GetState(tv::sfSelected)) {
        colors = GetColor(0x0703);
      } else if (am_default) {
        colors = GetColor(0x0602);
      }
    }
  }
  const auto main = static_cast<std::uint8_t>(colors & 0xFF);
  const int width = size.x;
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', main, width);
  if (!title.empty()) {
    int l = 1;
    // Width 11 and "O~K~", two visible characters, give l = (11 - 2 - 2) / 2 = 3, so the title
    // starts in column 4.
    if ((flags & tv::bfLeftJust) == 0) l = std::max(1, (width - 2 - tv::CStrLen(title)) / 2);
    b.MoveCStr(1 + l, title, colors);
  }
  // Drawn after the title, so a long one cannot cover the markers.
  b.MoveChar(0, 16, main, 1);          // ►
  b.MoveChar(width - 1, 17, main, 1);  // ◄
  WriteLine(0, 0, width, 1, b);
}

void FlatButton::HandleEvent(tv::TEvent& ev) {
  if (ev.what != tv::evMouseDown) {
    tv::TButton::HandleEvent(ev);
    return;
  }
  if (!MouseInView(ev.mouse.where)) return;
  // The click is tracked here, over the wider area, not by TButton's own tracking; only
  // the focus taking of bfGrabFocus is the framework's. A click that it used up (the
  // focus refused, or no ofFirstClick) presses nothing, as with TButton.
  if ((flags & tv::bfGrabFocus) != 0) {
    tv::TView::HandleEvent(ev);  // NOLINT(bugprone-parent-virtual-call): as said above
    if (ev.what == tv::evNothing) return;
  }
  if (GetState(tv::sfDisabled)) {
    ClearEvent(ev);
    return;
  }
  // While the mouse button is held, the area reaches one column further right.
  tv::TRect area = GetExtent();
  area.b.x++;
  bool down = true;
  tv::TEvent track = ev;
  while (MouseEvent(track, tv::evMouseMove)) {
    const bool inside = area.Contains(MakeLocal(track.mouse.where));
    if (inside != down) {
      down = inside;
      DrawView();  // redrawn on every crossing, though it looks the same
    }
  }
  if (area.Contains(MakeLocal(track.mouse.where))) {
    Press();
    DrawView();
  }
  ClearEvent(ev);
}

}  // namespace kvn
