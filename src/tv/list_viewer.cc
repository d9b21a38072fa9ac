/*
 * Draws and drives a scrolling list in which one item has the focus, and a list box that reads its
 * items from texts owned elsewhere. Navigation keys, the mouse and the wheel all end in FocusItem,
 * which clamps the index, scrolls just far enough and hands the value to the scroll bar. The bar's
 * own changes come back as broadcasts through HandleEvent, where a value equal to focused stops
 * the exchange. Drawing depends on range, focused and top_item together, so they are brought into
 * agreement before a redraw.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"

namespace kvn::tv {

TListViewer::TListViewer(const TRect& bounds, TScrollBar* a_v_scroll_bar)
    : TView(bounds), v_scroll_bar(a_v_scroll_bar) {
  options |= ofFirstClick | ofSelectable;
  event_mask |= evBroadcast | evMouseWheel;
  // A bar page is one row less than the height, but at least 1: 10 rows give 9, and a single row
  // still gives 1.
  if (v_scroll_bar != nullptr) v_scroll_bar->SetStep(std::max(size.y - 1, 1), 1);
}

const TPalette& TListViewer::GetPalette() const {
  static const TPalette kPalette{26, 26, 27, 28, 29};
  return kPalette;
}

std::string TListViewer::GetText(int /*item*/, int /*max_len*/) const {
  return {};
}

std::string TListViewer::EmptyText() const {
  return {};
}

void TListViewer::Draw() {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const std::uint8_t normal = active ? MapColor(1) : MapColor(2);
  const std::uint8_t focused_color = MapColor(3);
  const std::uint8_t selected_color = MapColor(4);
  const int col_width = size.x + 1;  // one column: its divider lies beyond the view
  for (int i = 0; i < size.y; ++i) {
    const int item = top_item + i;
    std::uint8_t color;
    if (active && focused == item && range > 0) {
      color = focused_color;
      SetCursor(1, i);
    } else if (item < range && IsSelected(item)) {
      // IsSelected is true just for the focused item, so this branch is reached only while the
      // list is not active and keeps its place marked.
      color = selected_color;
    } else {
      color = normal;
    }
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, col_width);
    if (item < range) {
      b.MoveStr(1, GetText(item, col_width), color);
    } else if (i == 0) {
      b.MoveStr(1, EmptyText(), MapColor(1));
    }
    WriteLine(0, i, size.x, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  if (range <= 0) return;
  item = std::clamp(item, 0, range - 1);
  focused = item;
  if (item < top_item) {
    top_item = item;
  } else if (item >= top_item + size.y) {
    // Puts the item on the last row: with 5 rows and top_item 0, item 7 gives top_item 3, and
    // items 3 to 7 are shown.
    top_item = item - size.y + 1;
  }
  // focused must be set by now: the bar's change broadcast comes back to HandleEvent, which would
  // focus again if the two values differed.
  if (v_scroll_bar != nullptr) v_scroll_bar->SetValue(item);
  DrawView();
}

void TListViewer::SetRange(int a_range) {
  range = std::max(a_range, 0);
  // Shrinking from 10 items to 4 with focused 8 and top_item 6 moves focused to 3, then top_item
  // to 3. An empty list leaves both at 0.
  if (focused >= range) focused = std::max(range - 1, 0);
  if (top_item > focused) top_item = focused;
  if (focused >= top_item + size.y) top_item = focused - size.y + 1;
  if (v_scroll_bar != nullptr) {
    v_scroll_bar->SetParams(focused, 0, std::max(range - 1, 0), v_scroll_bar->page_step,
                            v_scroll_bar->arrow_step);
  }
  DrawView();
}

void TListViewer::SelectItem(int item) {
  (void)item;
  // The item number is not sent; the receiver gets the viewer as info and can read focused from
  // it.
  Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  if (ev.what == evMouseDown) {
    const auto item_at = [&](const TEvent& e) {
      const TPoint p = MakeLocal(e.mouse.where);
      if (GetExtent().Contains(p)) return top_item + p.y;
      // Past the top or bottom edge the result is relative to focused, so each tracked event there
      // scrolls by one item; past the sides the focus stays.
      if (p.y < 0) return focused - 1;
      if (p.y >= size.y) return focused + 1;
      return focused;
    };
    int new_item = item_at(ev);
    const bool double_click = ev.mouse.double_click;
    FocusItem(new_item);
    TEvent track = ev;
    while (MouseEvent(track, evMouseMove | evMouseAuto)) {
      new_item = item_at(track);
      if (new_item != focused) FocusItem(new_item);
    }
    // The index is unclamped here: with 3 items, a double click on row 5 focuses item 2 but
    // selects nothing, since 5 is not below range.
    if (double_click && new_item < range) SelectItem(new_item);
    ClearEvent(ev);
  } else if (ev.what == evMouseWheel) {
    FocusItem(focused + ev.mouse.wheel);
    ClearEvent(ev);
  } else if (ev.what == evKeyDown) {
    int new_item;
    if (ev.key_down.CharCode() == ' ' && focused < range) {
      SelectItem(focused);
      new_item = focused;
    } else {
      switch (ev.key_down.key_code) {
        case kbUp:
          new_item = focused - 1;
          break;
        case kbDown:
          new_item = focused + 1;
          break;
        case kbPgDn:
          // The switch may overshoot the list, as FocusItem clamps: focused 18 of 20 items with 5
          // rows gives 23, which becomes 19.
          new_item = focused + size.y;
          break;
        case kbPgUp:
          new_item = focused - size.y;
          break;
        case kbHome:
          new_item = top_item;
          break;
        case kbEnd:
          new_item = top_item + size.y - 1;
          break;
        case kbCtrlPgDn:
          new_item = range - 1;
          break;
        case kbCtrlPgUp:
          new_item = 0;
          break;
        default:
          // Returns without clearing the event, so that a key the list has no use for stays
          // available to others.
          return;
      }
    }
    FocusItem(new_item);
    ClearEvent(ev);
  } else if (ev.what == evBroadcast && (options & ofSelectable)) {
    if (ev.message.command == cmScrollBarClicked && v_scroll_bar != nullptr &&
        ev.message.info_ptr == v_scroll_bar) {
      Select();
    } else if (ev.message.command == cmScrollBarChanged && v_scroll_bar != nullptr &&
               ev.message.info_ptr == v_scroll_bar && v_scroll_bar->value != focused) {
      // Reached when the bar itself was moved; after a move that began in FocusItem the values
      // already match.
      FocusItem(v_scroll_bar->value);
    }
  }
}

void TListViewer::SetState(std::uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfActive | sfVisible)) {
    if (v_scroll_bar != nullptr) {
      // The base class has run by now, so both flags are current. The bar is shown only while the
      // list is active and visible at once.
      if (GetState(sfActive) && GetState(sfVisible)) {
        v_scroll_bar->Show();
      } else {
        v_scroll_bar->Hide();
      }
    }
    DrawView();
  }
}

// Going from 5 rows to 3 with top_item 5 and focused 9 moves top_item to 7, which keeps item 9 on
// the last row.
void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The top row stays unless the focused item would fall out of view.
  if (focused >= top_item + size.y) top_item = std::max(focused - size.y + 1, 0);
  if (v_scroll_bar != nullptr) v_scroll_bar->SetStep(std::max(size.y - 1, 1), 1);
}

TListBox::TListBox(const TRect& bounds, TScrollBar* a_v_scroll_bar)
    : TListViewer(bounds, a_v_scroll_bar) {
  SetRange(0);
}

void TListBox::Show(const std::vector<std::string>* strings, const TextList* texts) {
  strings_ = strings;
  texts_ = texts;
  // Reset before SetRange, which would otherwise keep the old list's position wherever it still
  // fits the new range.
  focused = 0;
  top_item = 0;
  SetRange(static_cast<int>(Count()));
  if (range > 0) FocusItem(0);
  DrawView();
}

void TListBox::NewList(const std::vector<std::string>* list) {
  Show(list, nullptr);
}

void TListBox::NewList(const TextList* list) {
  Show(nullptr, list);
}

void TListBox::NewList(const TStringCollection* list) {
  // Points at the collection's own vector, so the collection must outlive its use here, and later
  // insertions need a SetRange to show.
  Show(list != nullptr ? &list->Items() : nullptr, nullptr);
}

std::size_t TListBox::Count() const {
  return strings_ != nullptr ? strings_->size() : texts_ != nullptr ? texts_->size() : 0;
}

std::string TListBox::GetText(int item, int max_len) const {
  // Checks the live size, not range: if the list shrank before SetRange was called, the rows past
  // its end read as empty.
  if (item < 0 || static_cast<std::size_t>(item) >= Count()) return {};
  const auto i = static_cast<std::size_t>(item);
  const std::string_view text =
      strings_ != nullptr ? std::string_view((*strings_)[i]) : (*texts_)[i];
  return std::string(text.substr(0, static_cast<std::size_t>(std::max(max_len, 0))));
}

void TListBox::GetData(std::span<TDataField> record) {
  if (!record.empty()) record[0] = focused;
}

void TListBox::SetData(std::span<const TDataField> record) {
  if (record.empty()) return;
  // A field of another type is ignored. The list must be filled first, because FocusItem does
  // nothing while range is 0; index 12 in a list of 5 focuses 4.
  if (const int* item = std::get_if<int>(&record.front())) FocusItem(*item);
}

}  // namespace kvn::tv
