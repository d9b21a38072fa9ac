#include "ui/flat_button.h"

#include <algorithm>

#include "common/text.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace kvn {

namespace {
constexpr std::size_t kTitleWidth = 80;
}

FlatButton::FlatButton(const tv::TRect& bounds, std::string a_title, std::uint16_t a_command,
                       std::uint8_t a_flags)
    : tv::TView(bounds),
      title(CutToWidth(a_title, kTitleWidth)),
      command(a_command),
      flags(a_flags),
      am_default((a_flags & tv::bfDefault) != 0) {
  options |= tv::ofSelectable | tv::ofFirstClick | tv::ofPreProcess | tv::ofPostProcess;
  event_mask |= tv::evBroadcast;
  if (!CommandEnabled(command)) state |= tv::sfDisabled;
}

const tv::TPalette& FlatButton::GetPalette() const {
  static const tv::TPalette palette{10, 11, 12, 13, 14, 14, 14, 15};
  return palette;
}

void FlatButton::Draw() {
  std::uint16_t colors;
  if (GetState(tv::sfDisabled)) {
    colors = GetColor(0x0404);
  } else {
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
    if ((flags & tv::bfLeftJust) == 0) l = std::max(1, (width - 2 - tv::CStrLen(title)) / 2);
    b.MoveCStr(1 + l, title, colors);
  }
  b.MoveChar(0, 16, main, 1);          // ►
  b.MoveChar(width - 1, 17, main, 1);  // ◄
  WriteLine(0, 0, width, 1, b);
}

void FlatButton::HandleEvent(tv::TEvent& ev) {
  if ((flags & tv::bfGrabFocus) != 0) tv::TView::HandleEvent(ev);

  switch (ev.what) {
    case tv::evMouseDown: {
      if (!MouseInView(ev.mouse.where)) return;
      if (GetState(tv::sfDisabled)) return;
      // While the button is held, the area reaches one column further right.
      tv::TRect area = GetExtent();
      area.b.x++;
      bool down = false;
      do {
        const bool inside = area.Contains(MakeLocal(ev.mouse.where));
        if (inside != down) {
          down = inside;
          DrawView();
        }
      } while (MouseEvent(ev, tv::evMouseMove));
      if (down) {
        Press();
        DrawView();
      }
      ClearEvent(ev);
      break;
    }
    case tv::evKeyDown: {
      const std::uint8_t hot = tv::HotKey(title);
      const std::uint16_t key = ev.key_down.key_code;
      const bool alt_hot = hot != 0 && key == tv::GetAltCode(hot);
      std::uint8_t ch = tv::CharCode(key);
      if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
      const bool plain_hot = hot != 0 && owner != nullptr &&
                             owner->phase == tv::Phase::kPostProcess && tv::ScanCode(key) == 0 &&
                             ch == hot;
      const bool space = GetState(tv::sfFocused) && key == tv::kbSpace;
      if (alt_hot || plain_hot || space) {
        Press();
        ClearEvent(ev);
      }
      break;
    }
    case tv::evBroadcast:
      switch (ev.message.command) {
        case tv::cmDefault:
          if (am_default && !GetState(tv::sfDisabled)) {
            Press();
            ClearEvent(ev);
          }
          break;
        case tv::cmGrabDefault:
        case tv::cmReleaseDefault:
          if ((flags & tv::bfDefault) != 0) {
            am_default = ev.message.command == tv::cmReleaseDefault;
            DrawView();
          }
          break;
        case tv::cmCommandSetChanged:
          SetState(tv::sfDisabled, !CommandEnabled(command));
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

void FlatButton::MakeDefault(bool enable) {
  if ((flags & tv::bfDefault) != 0) return;
  tv::Message(owner, tv::evBroadcast, enable ? tv::cmGrabDefault : tv::cmReleaseDefault, this);
  am_default = enable;
  DrawView();
}

void FlatButton::SetState(std::uint16_t a_state, bool enable) {
  tv::TView::SetState(a_state, enable);
  if ((a_state & (tv::sfSelected | tv::sfActive)) != 0) DrawView();
  if ((a_state & tv::sfFocused) != 0) MakeDefault(enable);
}

void FlatButton::Press() {
  tv::Message(owner, tv::evBroadcast, tv::cmRecordHistory, nullptr);
  if ((flags & tv::bfBroadcast) != 0) {
    tv::Message(owner, tv::evBroadcast, command, this);
  } else {
    PutEvent(tv::TEvent::Command(command, this));
  }
}

}  // namespace kvn
