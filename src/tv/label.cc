/*
 * Draws a hot-key caption and hands the focus to a linked control. A click or a matching key moves
 * the focus, while the highlight is updated separately from the focus broadcasts, so it also
 * follows focus changes that did not start at the label.
 */
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_key.h"

namespace kvn::tv {

TLabel::TLabel(const TRect& bounds, std::string a_text, TView* a_link)
    : TStaticText(bounds, std::move(a_text)), link(a_link) {
  options |= ofPreProcess | ofPostProcess;
  event_mask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const {
  static const TPalette kPalette{7, 8, 9, 9};
  return kPalette;
}

void TLabel::Draw() {
  const std::uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(color & 0xFF), size.x);
  b.MoveCStr(1, text, color);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::HandleEvent(TEvent& ev) {
  TStaticText::HandleEvent(ev);
  const auto focus_link = [&] {
    if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled)) {
      link->Focus();
    }
    ClearEvent(ev);
  };
  if (ev.what == evMouseDown) {
    focus_link();
  } else if (ev.what == evKeyDown) {
    // The phase tells HotKeyPressed whether the focused view has already had its chance at the
    // key.
    if (HotKeyPressed(text, ev, owner != nullptr && owner->phase == Phase::kPostProcess))
      focus_link();
  } else if (ev.what == evBroadcast && link != nullptr &&
             (ev.message.command == cmReceivedFocus || ev.message.command == cmReleasedFocus)) {
    // The broadcast may be about another view, so the link's own state decides.
    light = (link->state & sfFocused) != 0;
    DrawView();
  }
}

}  // namespace kvn::tv
