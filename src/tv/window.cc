/*
 * Gives framed groups their window and dialog behaviour on top of TGroup. An event goes to the
 * subviews first, then to the window (closing, Tab order), then to the dialog (Esc, Enter, result
 * commands), and each stage acts just on what the earlier ones left uncleared. Closing a modal
 * window is turned into a posted cmCancel, which a dialog receives as a later event and uses to
 * end its run.
 */
#include "tv/window.h"

#include <array>

#include "tv/frame.h"

namespace kvn::tv {
namespace {

// Builds consecutive entries: Range(8, 8) holds 8 to 15, so window colour 1 maps to entry 8 of the
// next palette up and colour 8 to entry 15.
TPalette Range(std::uint8_t first, std::uint8_t count) {
  std::vector<std::uint8_t> entries;
  for (std::uint8_t i = 0; i < count; ++i) entries.push_back(static_cast<std::uint8_t>(first + i));
  return TPalette(std::move(entries));
}

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string a_title)
    : TGroup(bounds), title(std::move(a_title)) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  grow_mode = gfGrowAll;
  // The group owns the frame; `frame` is a plain pointer for access and must not be deleted.
  frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

const TPalette& TWindow::GetPalette() const {
  static const std::array<TPalette, 3> kPalettes{Range(8, 8), Range(16, 8), Range(24, 8)};
  return kPalettes[static_cast<std::size_t>(palette >= 0 && palette < 3 ? palette : 0)];
}

void TWindow::Close() {
  if (state & sfModal) {
    EndModal(cmCancel);
  } else if (Valid(cmClose) && owner != nullptr) {
    owner->Destroy(this);  // nothing may touch this window afterwards
  }
}

void TWindow::HandleEvent(TEvent& ev) {
  TGroup::HandleEvent(ev);
  if (ev.what == evCommand && ev.message.command == cmClose) {
    // A null info pointer addresses whichever window gets the command; otherwise it must name this
    // one, so other windows ignore it.
    if ((flags & wfClose) && (ev.message.info_ptr == nullptr || ev.message.info_ptr == this)) {
      if (state & sfModal) {
        TEvent cancel = TEvent::Command(cmCancel);
        PutEvent(cancel);
        ClearEvent(ev);
      } else {
        // Must come before Close, which may destroy this window; clearing afterwards would use a
        // dead object. TDialog::HandleEvent relies on it too: it then sees evNothing and touches
        // no member.
        ClearEvent(ev);
        Close();
      }
    }
  } else if (ev.what == evKeyDown) {
    if (ev.key_down.key_code == kbTab) {
      FocusNext(false);
      ClearEvent(ev);
    } else if (ev.key_down.key_code == kbShiftTab) {
      FocusNext(true);
      ClearEvent(ev);
    }
  }
}

void TWindow::SetState(std::uint16_t a_state, bool enable) {
  TGroup::SetState(a_state, enable);
  // Active follows selected. The nested call carries sfActive alone, so it does not recurse
  // further.
  if (a_state & sfSelected) SetState(sfActive, enable);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) const {
  TView::SizeLimits(min, max);
  // Replaces just the minimum; the maximum remains the owner's size.
  min = {16, 6};
}

TDialog::TDialog(const TRect& bounds, std::string a_title) : TWindow(bounds, std::move(a_title)) {
  // Undoes the window's gfGrowAll, so a dialog keeps its place and size when its owner is resized.
  grow_mode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
}

const TPalette& TDialog::GetPalette() const {
  static const std::array<TPalette, 3> kPalettes{
      Range(kBlueDialogBase, 32), Range(kCyanDialogBase, 32), Range(kGrayDialogBase, 32)};
  return kPalettes[static_cast<std::size_t>(palette >= 0 && palette < 3 ? palette : dpGrayDialog)];
}

void TDialog::HandleEvent(TEvent& ev) {
  TWindow::HandleEvent(ev);
  if (ev.what == evKeyDown) {
    // Ctrl+C closes a dialog as Esc does: in raw mode it is a key, not a signal.
    if (ev.key_down.key_code == kbEsc || ev.key_down.key_code == kbCtrlC) {
      PutEvent(TEvent::Command(cmCancel));
      ClearEvent(ev);
    } else if (ev.key_down.key_code == kbEnter) {
      PutEvent(TEvent::Broadcast(cmDefault));
      ClearEvent(ev);
    }
  } else if (ev.what == evCommand) {
    switch (ev.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // A modeless dialog leaves the command uncleared, so its owners can still handle it.
        if (state & sfModal) {
          EndModal(ev.message.command);
          ClearEvent(ev);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(std::uint16_t command) {
  return command == cmCancel || TGroup::Valid(command);
}

}  // namespace kvn::tv
