/*
 * Draws a window's border, title and close icon, and turns presses on the top row into closing or
 * moving the window. Title and flags are read from the owner at each use, so the frame keeps no
 * copy of them. SetState redraws it when the active or dragging state changes, as Draw chooses
 * colours and line style by these.
 */
#include "tv/frame.h"

#include <algorithm>
#include <string_view>

#include "tv/group.h"
#include "tv/window.h"

namespace kvn::tv {
namespace {

// Corner and edge characters: top-left, top, top-right, side, bottom-left, bottom-right.
struct FrameChars {
  std::uint8_t tl, h, tr, v, bl, br;
};
constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

constexpr int kCloseIconX = 2;
// The two markers take no column, so the icon covers columns 2 to 4, the range HandleEvent tests.
constexpr std::string_view kCloseIcon = "[~\xFE~]";

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  grow_mode = gfGrowHiX | gfGrowHiY;
  event_mask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const {
  static const TPalette kPalette{1, 1, 2, 2, 3};
  return kPalette;
}

void TFrame::Draw() {
  // Null when the owner is not a TWindow; the border is then drawn without title and icon.
  const auto* window = dynamic_cast<const TWindow*>(owner);
  std::uint16_t c_frame;
  std::uint16_t c_title;
  const FrameChars* chars;
  if (state & sfDragging) {
    c_frame = GetColor(0x0505);
    c_title = GetColor(0x0005);
    chars = &kSingle;
  } else if (!(state & sfActive)) {
    c_frame = GetColor(0x0101);
    c_title = GetColor(0x0002);
    chars = &kSingle;
  } else {
    c_frame = GetColor(0x0503);
    c_title = GetColor(0x0004);
    chars = &kDouble;
  }
  const auto frame_attr = static_cast<std::uint8_t>(c_frame & 0xFF);
  const auto title_attr = static_cast<std::uint8_t>(c_title & 0xFF);
  const int w = size.x;

  TDrawBuffer b;
  b.MoveChar(0, chars->h, frame_attr, w);
  b.PutChar(0, chars->tl);
  b.PutChar(w - 1, chars->tr);
  if (window != nullptr && !window->title.empty()) {
    // Ten columns are kept free of title. With w = 20 a title of 14 characters is cut to 10 and
    // starts at column 5, with blanks at 4 and 15; for w of 10 or less none is drawn.
    const int l = std::max(0, std::min(static_cast<int>(window->title.size()), w - 10));
    const int i = (w - l) / 2;
    if (l > 0) {
      b.PutChar(i - 1, ' ');
      b.MoveBuf(i, window->title, title_attr, l);
      b.PutChar(i + l, ' ');
    }
  }
  if (window != nullptr && (state & sfActive) && (window->flags & wfClose)) {
    // Comes after the title, because the blank before a title of full length falls on column 4 and
    // would wipe out the icon's last character.
    b.MoveCStr(kCloseIconX, kCloseIcon, c_frame);
  }
  WriteLine(0, 0, w, 1, b);

  TDrawBuffer middle;
  middle.MoveChar(0, ' ', frame_attr, w);
  middle.PutChar(0, chars->v);
  middle.PutChar(w - 1, chars->v);
  if (size.y > 2) WriteLine(0, 1, w, size.y - 2, middle);

  if (size.y > 1) {
    TDrawBuffer bottom;
    bottom.MoveChar(0, chars->h, frame_attr, w);
    bottom.PutChar(0, chars->bl);
    bottom.PutChar(w - 1, chars->br);
    WriteLine(0, size.y - 1, w, 1, bottom);
  }
}

void TFrame::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  auto* window = dynamic_cast<TWindow*>(owner);
  // The base class may have cleared the event, so its type is tested only now.
  if (ev.what != evMouseDown || window == nullptr) return;
  const TPoint p = MakeLocal(ev.mouse.where);
  if (p.y != 0) return;
  if ((window->flags & wfClose) && (state & sfActive) && p.x >= kCloseIconX &&
      p.x < kCloseIconX + 3) {
    TEvent track = ev;
    while (MouseEvent(track, evMouseMove)) {
    }
    const TPoint up = MakeLocal(track.mouse.where);
    // The window closes only if the mouse is still on the icon when tracking ends; moving off it
    // first cancels the click.
    if (up.y == 0 && up.x >= kCloseIconX && up.x < kCloseIconX + 3) {
      PutEvent(TEvent::Command(cmClose, window));
    }
    ClearEvent(ev);
    return;
  }
  // Reached by presses elsewhere on the top row, and also on the icon's columns when the window
  // has no wfClose or the frame is passive.
  if ((window->flags & wfMove) && window->owner != nullptr) {
    window->DragView(ev, window->drag_mode | dmDragMove, window->owner->GetExtent(), {16, 6},
                     window->owner->size);
    ClearEvent(ev);
  }
}

void TFrame::SetState(std::uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfDragging)) DrawView();
}

}  // namespace kvn::tv
