/*
 * Draws a push button and turns a mouse click, its hot key, the space bar or a cmDefault broadcast
 * into a call of Press. Buttons of one owner agree on which is the default by broadcasts:
 * MakeDefault sends them, HandleEvent answers them, and am_default holds the outcome for Draw and
 * for cmDefault. Changes of focus start that exchange in SetState.
 */
#include "tv/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_key.h"

namespace kvn::tv {

TButton::TButton(const TRect& bounds, std::string a_title, std::uint16_t a_command,
                 std::uint8_t a_flags)
    : TView(bounds),
      title(std::move(a_title)),
      command(a_command),
      flags(a_flags),
      am_default((a_flags & bfDefault) != 0) {
  // The group's DoHandleEvent offers keys to a view that is not current only with these two
  // process options, so the hot key depends on them.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  event_mask |= evBroadcast;
}

const TPalette& TButton::GetPalette() const {
  static const TPalette kPalette{10, 11, 12, 13, 14, 14, 14, 15};
  return kPalette;
}

void TButton::Draw() {
  std::uint16_t colors;
  if (state & sfDisabled) {
    colors = GetColor(0x0404);
  } else {
    colors = GetColor(0x0501);
    if (state & sfActive) {
      if (state & sfSelected) {
        colors = GetColor(0x0703);
      } else if (am_default) {
        colors = GetColor(0x0602);
      }
    }
  }
  const auto face = static_cast<std::uint8_t>(colors & 0xFF);
  const std::uint8_t shadow = MapColor(8);
  const bool with_shadow = size.y > 1;
  const int face_width = with_shadow ? size.x - 1 : size.x;
  // A size of 10 by 4 gives a face 9 wide and title row 1; with 2 or 3 rows the title is on row 0.
  const int title_row = with_shadow ? size.y / 2 - 1 : 0;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    if (with_shadow && y == size.y - 1) {
      b.MoveChar(0, ' ', shadow, 1);
      b.MoveChar(1, 0xDF, shadow, size.x - 1);  // ▀
    } else {
      b.MoveChar(0, ' ', face, face_width);
      if (with_shadow) b.MoveChar(face_width, y == 0 ? 0xDC : 0xDB, shadow, 1);  // ▄ █
      if (y == title_row && !title.empty()) {
        int l = 1;
        // On a face 9 wide "~O~K" counts as 2 characters and starts at column 3; a title that is
        // too long still leaves column 0 blank.
        if (!(flags & bfLeftJust)) l = std::max((face_width - CStrLen(title)) / 2, 1);
        b.MoveCStr(l, title, colors);
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

void TButton::HandleEvent(TEvent& ev) {
  TRect click = GetExtent();
  if (size.y > 1) click.b.x -= 1;  // not on the shadow
  if (size.y > 1) click.b.y -= 1;
  // A press on the shadow is cleared before the base class or the switch can act on it.
  if (ev.what == evMouseDown && !click.Contains(MakeLocal(ev.mouse.where))) ClearEvent(ev);
  if (flags & bfGrabFocus) TView::HandleEvent(ev);

  switch (ev.what) {
    case evMouseDown:
      if (!(state & sfDisabled)) {
        // Tracking works on a copy, so ev stays the original press; only the last tracked position
        // decides whether the button fires.
        TEvent track = ev;
        while (MouseEvent(track, evMouseMove)) {
        }
        if (click.Contains(MakeLocal(track.mouse.where))) Press();
        DrawView();
      }
      ClearEvent(ev);
      break;
    case evKeyDown: {
      // The last argument tells HotKeyPressed whether the focused view has already had its turn
      // with this key.
      const bool hot =
          HotKeyPressed(title, ev, owner != nullptr && owner->phase == Phase::kPostProcess);
      const bool space = (state & sfFocused) && ev.key_down.CharCode() == ' ';
      if (hot || space) {
        Press();
        ClearEvent(ev);
      }
      break;
    }
    case evBroadcast:
      switch (ev.message.command) {
        case cmDefault:
          if (am_default && !(state & sfDisabled)) {
            Press();
            ClearEvent(ev);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Tests the fixed flag, not am_default, which is already false when the release arrives.
          if (flags & bfDefault) {
            am_default = ev.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          SetState(sfDisabled, !CommandEnabled(command));
          // SetState below redraws only for sfSelected and sfActive, so a change of sfDisabled
          // needs its own redraw.
          DrawView();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::SetState(std::uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfActive)) DrawView();
  if (a_state & sfFocused) MakeDefault(enable);
}

void TButton::Press() {
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    PutEvent(TEvent::Command(command, this));
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button takes am_default from the broadcasts of the others and sends none itself.
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  am_default = enable;
  DrawView();
}

}  // namespace kvn::tv
