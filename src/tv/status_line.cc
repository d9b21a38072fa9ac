/*
 * Draws a row of command items or a notice in their place, and turns clicks and bound keys into
 * commands. DrawSelect and ItemAt walk the items with the same widths, so a change to the spacing
 * must be made in both. Clicks post a new event, while keys rewrite the current one.
 */
#include "tv/status_line.h"

#include "tv/application.h"

namespace kvn::tv {

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusItem> items)
    : TView(bounds), items_(std::move(items)) {
  options |= ofPreProcess;
  event_mask |= evBroadcast;
  grow_mode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

const TPalette& TStatusLine::GetPalette() const {
  static const TPalette kPalette{2, 3, 4, 5, 6, 7};
  return kPalette;
}

void TStatusLine::Draw() {
  DrawSelect(nullptr);
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  // The low byte is the colour of plain text, the high byte that of the "~" parts: here 1 and 3.
  const std::uint16_t c_normal = GetColor(0x0301);
  const std::uint16_t c_select = GetColor(0x0604);
  const std::uint16_t c_norm_disabled = GetColor(0x0202);
  const std::uint16_t c_sel_disabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(c_normal & 0xFF), size.x);
  int i = 0;
  if (!notice_.empty()) {
    b.MoveStr(1, notice_, static_cast<std::uint8_t>(c_normal & 0xFF));
  } else {
    for (const TStatusItem& item : items_) {
      if (item.text.empty()) continue;
      const int l = CStrLen(item.text);
      if (i + l < size.x) {
        std::uint16_t color;
        if (CommandEnabled(item.command)) {
          color = &item == selected ? c_select : c_normal;
        } else {
          color = &item == selected ? c_sel_disabled : c_norm_disabled;
        }
        b.MoveChar(i, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
        b.MoveCStr(i + 1, item.text, color);
        b.MoveChar(i + l + 1, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
      }
      // One blank on each side: "~F1~ Help" has 7 visible characters and takes columns 0 to 8, so
      // the next item starts at 9. The position advances even when an item did not fit.
      i += l + 2;
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TStatusLine::SetNotice(std::string text) {
  if (text == notice_) return;
  notice_ = std::move(text);
  DrawView();
}

const TStatusItem* TStatusLine::ItemAt(int x) const {
  // A notice hides the items: nothing to click until they are back.
  if (x < 0 || !notice_.empty()) return nullptr;
  int i = 0;
  for (const TStatusItem& item : items_) {
    if (item.text.empty()) continue;
    const int k = i + CStrLen(item.text) + 2;
    if (x < k) return &item;
    i = k;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  switch (ev.what) {
    case evMouseDown: {
      const TStatusItem* selected = nullptr;
      const auto item_under = [&](const TEvent& e) -> const TStatusItem* {
        const TPoint p = MakeLocal(e.mouse.where);
        return p.y == 0 ? ItemAt(p.x) : nullptr;
      };
      selected = item_under(ev);
      DrawSelect(selected);
      TEvent track = ev;
      while (MouseEvent(track, evMouseMove)) {
        const TStatusItem* now = item_under(track);
        if (now != selected) DrawSelect(selected = now);
      }
      // The last tracked position decides, so releasing the button away from the items posts
      // nothing.
      selected = item_under(track);
      if (selected != nullptr && CommandEnabled(selected->command)) {
        PutEvent(TEvent::Command(selected->command));
      }
      ClearEvent(ev);
      // Removes the highlight that tracking left behind.
      DrawView();
      break;
    }
    case evKeyDown:
      for (const TStatusItem& item : items_) {
        if (ev.key_down.key_code == item.key_code && CommandEnabled(item.command)) {
          // Rewritten in place and not cleared, so the event goes on as a command. A disabled item
          // is skipped, and a later enabled one with the same key can still match.
          ev = TEvent::Command(item.command);
          return;
        }
      }
      break;
    case evBroadcast:
      // Item colours depend on which commands are enabled.
      if (ev.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace kvn::tv
