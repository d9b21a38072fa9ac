/*
 * Edits one row of text held in data, with cur_pos, first_pos and the selection as positions into
 * it. HandleEvent changes these from keys and the mouse, then AdjustFirstPos scrolls the cursor
 * into view and Draw maps positions to columns, the text starting at column 1. The selection runs
 * from sel_start up to but not including sel_end, and equal values mean none. Code that shortens
 * the text must also bring these positions back into range, because Draw and the next edit rely on
 * them.
 */
#include "tv/input_line.h"

#include <algorithm>

namespace kvn::tv {
namespace {

constexpr std::uint8_t kRightArrow = 0x10;  // ►
constexpr std::uint8_t kLeftArrow = 0x11;   // ◄
// The scan code of Y, as in kbAltY, with control character 25 (0x19).
constexpr std::uint16_t kbCtrlY = 0x1519;

bool IsWordChar(char c) {
  return c != ' ';
}

}  // namespace

// A negative limit becomes 0, because SetText casts it to an unsigned size, where -1 would mean no
// limit at all.
TInputLine::TInputLine(const TRect& bounds, int a_max_len)
    : TView(bounds), max_len(std::max(a_max_len, 0)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

const TPalette& TInputLine::GetPalette() const {
  static const TPalette kPalette{19, 19, 20, 21};
  return kPalette;
}

int TInputLine::Length() const {
  return static_cast<int>(data.size());
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return first_pos > 0;
  // Two columns are kept for the arrows: at width 10 and first_pos 0, 8 characters fit (8 + 2 is
  // not above 10) and 9 can scroll.
  if (delta > 0) return Length() - first_pos + 2 > size.x;
  return false;
}

void TInputLine::Draw() {
  const std::uint8_t color = (state & sfFocused) ? MapColor(2) : MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  if (first_pos < Length()) {
    b.MoveBuf(1, std::string_view(data).substr(static_cast<std::size_t>(first_pos)), color,
              size.x - 2);
  }
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, MapColor(4), 1);
  if (state & sfSelected) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, MapColor(4), 1);
    // The selection is clipped to the visible text. With first_pos 5, selection 3 to 9 and width
    // 10, l is 0 and r is 4, so columns 1 to 4 are coloured.
    const int l = std::max(sel_start - first_pos, 0);
    const int r = std::min(sel_end - first_pos, size.x - 2);
    if (l < r) b.MoveChar(l + 1, 0, MapColor(3), r - l);
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(cur_pos - first_pos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  sel_start = 0;
  cur_pos = enable ? Length() : 0;
  sel_end = cur_pos;
  // Shows the end of a long text: 20 characters at width 10 give first_pos 12, with the cursor in
  // column 9.
  first_pos = std::max(0, cur_pos - size.x + 2);
  DrawView();
}

void TInputLine::SetState(std::uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  // Losing the selection or the active state calls SelectAll(false), which also returns the cursor
  // and the scroll position to the start.
  if (a_state == sfSelected || (a_state == sfActive && (state & sfSelected))) {
    SelectAll(enable);
  } else if (a_state & sfFocused) {
    DrawView();
  }
}

void TInputLine::SetText(std::string_view text) {
  data.assign(text.substr(0, static_cast<std::size_t>(max_len)));
  SelectAll(true);
}

void TInputLine::GetData(std::span<TDataField> record) {
  if (!record.empty()) record[0] = data;
}

void TInputLine::SetData(std::span<const TDataField> record) {
  if (record.empty()) return;
  // A field holding another type leaves the text unchanged.
  if (const auto* text = std::get_if<std::string>(&record.front())) SetText(*text);
}

// Leaves first_pos alone, so callers must run AdjustFirstPos afterwards.
void TInputLine::DeleteSelection() {
  if (sel_start >= sel_end) return;
  data.erase(static_cast<std::size_t>(sel_start), static_cast<std::size_t>(sel_end - sel_start));
  cur_pos = sel_start;
  sel_start = sel_end = 0;
}

void TInputLine::AdjustFirstPos() {
  if (first_pos > cur_pos) first_pos = cur_pos;
  first_pos = std::max(first_pos, cur_pos - size.x + 2);
  // No empty room at the right while text lies scrolled out at the left: after a long
  // selection is typed over, the short new text shows from its start.
  first_pos = std::min(first_pos, Length() - size.x + 2);
  // This clamp comes last because the step before goes negative for short text: length 3 at width
  // 10 gives -5.
  first_pos = std::max(first_pos, 0);
}

int TInputLine::MousePos(const TEvent& ev) const {
  const TPoint p = MakeLocal(ev.mouse.where);
  // With first_pos 5, column 3 is position 7; points beyond the text give its nearest end.
  return std::clamp(p.x - 1 + first_pos, 0, Length());
}

void TInputLine::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  if (!(state & sfSelected)) return;
  if (ev.what == evMouseDown) {
    const TPoint p = MakeLocal(ev.mouse.where);
    if (p.x == 0 && CanScroll(-1)) {
      --first_pos;
      // Scrolling by an arrow pulls the cursor along: at width 10, with first_pos now 3, a cursor
      // at 12 moves to 11.
      cur_pos = std::max(std::min(cur_pos, first_pos + size.x - 2), first_pos);
    } else if (p.x == size.x - 1 && CanScroll(1)) {
      ++first_pos;
      cur_pos = std::max(std::min(cur_pos, first_pos + size.x - 2), first_pos);
    } else if (ev.mouse.double_click) {
      SelectAll(true);
    } else {
      const int anchor = MousePos(ev);
      cur_pos = anchor;
      sel_start = sel_end = anchor;
      TEvent track = ev;
      while (MouseEvent(track, evMouseMove)) {
        // The anchor stays put while the cursor follows the mouse, and min and max keep the
        // selection ordered in both directions. Dragging past an edge scrolls the text through
        // AdjustFirstPos.
        cur_pos = MousePos(track);
        sel_start = std::min(anchor, cur_pos);
        sel_end = std::max(anchor, cur_pos);
        AdjustFirstPos();
        DrawView();
      }
    }
    DrawView();
    ClearEvent(ev);
    return;
  }
  if (ev.what != evKeyDown) return;

  const std::uint16_t key = ev.key_down.key_code;
  const bool moving = key == kbLeft || key == kbRight || key == kbHome || key == kbEnd ||
                      key == kbCtrlLeft || key == kbCtrlRight;
  const bool extend = moving && (ev.key_down.control_key_state & kbShift);
  int anchor = cur_pos;
  // The anchor is the selection end opposite the cursor. With 2 to 5 selected and the cursor at 5,
  // Shift+Left keeps 2 and gives 2 to 4.
  if (extend && sel_start < sel_end) anchor = cur_pos == sel_end ? sel_start : sel_end;
  const int len = Length();
  const auto at = [&](int i) { return data[static_cast<std::size_t>(i)]; };

  switch (key) {
    case kbLeft:
      if (cur_pos > 0) --cur_pos;
      break;
    case kbRight:
      if (cur_pos < len) ++cur_pos;
      break;
    case kbHome:
      cur_pos = 0;
      break;
    case kbEnd:
      cur_pos = len;
      break;
    // Spaces are skipped before the word, so in "ab cd" the cursor goes from 5 to 3, then to 0.
    case kbCtrlLeft:
      while (cur_pos > 0 && !IsWordChar(at(cur_pos - 1))) --cur_pos;
      while (cur_pos > 0 && IsWordChar(at(cur_pos - 1))) --cur_pos;
      break;
    case kbCtrlRight:
      while (cur_pos < len && IsWordChar(at(cur_pos))) ++cur_pos;
      while (cur_pos < len && !IsWordChar(at(cur_pos))) ++cur_pos;
      break;
    case kbBack:
      if (sel_start < sel_end) {
        DeleteSelection();
      } else if (cur_pos > 0) {
        data.erase(static_cast<std::size_t>(cur_pos - 1), 1);
        --cur_pos;
        // Scrolling back along with the cursor keeps it in the same column and brings hidden text
        // into view.
        if (first_pos > 0) --first_pos;
      }
      break;
    case kbDel:
      if (sel_start < sel_end) {
        DeleteSelection();
      } else if (cur_pos < len) {
        data.erase(static_cast<std::size_t>(cur_pos), 1);
      }
      break;
    case kbIns:
      SetState(sfCursorIns, !(state & sfCursorIns));
      break;
    case kbCtrlY:
      data.clear();
      cur_pos = 0;
      break;
    default: {
      const std::uint8_t ch = ev.key_down.CharCode();
      // Returns without clearing the event, so Tab, Enter, Esc and Alt keys remain available to
      // other views.
      if (ch < ' ' || (ev.key_down.control_key_state & (kbAltShift | kbCtrlShift))) return;
      // The selection goes first, which makes room even when the text is at max_len.
      DeleteSelection();
      if ((state & sfCursorIns) && cur_pos < Length()) {
        // Overwriting removes a character before the length check, so it also works in a full
        // line. Inserting into a full line drops the character.
        data.erase(static_cast<std::size_t>(cur_pos), 1);
      }
      if (Length() < max_len) {
        data.insert(data.begin() + cur_pos, static_cast<char>(ch));
        ++cur_pos;
      }
      break;
    }
  }
  if (extend) {
    sel_start = std::min(anchor, cur_pos);
    sel_end = std::max(anchor, cur_pos);
  } else if (key != kbIns) {
    sel_start = sel_end = 0;
  }
  AdjustFirstPos();
  DrawView();
  ClearEvent(ev);
}

}  // namespace kvn::tv
