/*
 * Maps a value within a range to a cell along a bar, and mouse positions back to values. Changes
 * of value pass through SetParams, which clamps, redraws and then notifies the owner's views. Both
 * orientations share the same arithmetic and differ in the glyphs, the mouse axis and how the
 * finished row is written out.
 */
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace kvn::tv {
namespace {

// Arrow back, arrow forward, page area, indicator, page area without a range.
struct BarChars {
  std::uint8_t back, forward, page, indicator, empty;
};
constexpr BarChars kVertical{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr BarChars kHorizontal{0x11, 0x10, 0xB1, 0xFE, 0xB2};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds), vertical(bounds.Width() == 1) {
  grow_mode = vertical ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette& TScrollBar::GetPalette() const {
  static const TPalette kPalette{4, 5, 5};
  return kPalette;
}

int TScrollBar::GetSize() const {
  // At least 3 cells, for two arrows and one cell between them, even if the view is smaller.
  return std::max(vertical ? size.y : size.x, 3);
}

int TScrollBar::GetPos() const {
  const int r = max_value - min_value;
  if (r == 0) return 1;
  // Adding r / 2 rounds to the nearest cell. With size 10 and range 0 .. 100, value 50 gives (350
  // + 50) / 100 + 1 = 5, and value 100 gives 8, the last cell before the arrow.
  return ((value - min_value) * (GetSize() - 3) + r / 2) / r + 1;
}

void TScrollBar::Draw() {
  const BarChars& c = vertical ? kVertical : kHorizontal;
  const int s = GetSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, c.back, MapColor(2), 1);
  if (max_value == min_value) {
    b.MoveChar(1, c.empty, MapColor(1), s - 1);
  } else {
    b.MoveChar(1, c.page, MapColor(1), s - 1);
    b.MoveChar(GetPos(), c.indicator, MapColor(3), 1);
  }
  b.MoveChar(s, c.forward, MapColor(2), 1);
  if (vertical) {
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer cell;
      // The bar was composed as a row, so a vertical one is written cell by cell.
      cell[0] = b[y];
      WriteLine(0, y, 1, 1, cell);
    }
  } else {
    WriteLine(0, 0, size.x, 1, b);
  }
}

void TScrollBar::ScrollDraw() {
  Message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) const {
  const int step =
      (part == sbPageLeft || part == sbPageRight || part == sbPageUp || part == sbPageDown)
          ? page_step
          : arrow_step;
  const bool back =
      part == sbLeftArrow || part == sbPageLeft || part == sbUpArrow || part == sbPageUp;
  return back ? -step : step;
}

void TScrollBar::SetParams(int a_value, int a_min, int a_max, int a_page_step, int a_arrow_step) {
  // Raising the maximum to the minimum keeps the limits in order for std::clamp.
  a_max = std::max(a_max, a_min);
  a_value = std::clamp(a_value, a_min, a_max);
  const int old_value = value;
  // The steps are not visible, so changing them alone causes no redraw.
  page_step = a_page_step;
  arrow_step = a_arrow_step;
  if (old_value != a_value || min_value != a_min || max_value != a_max) {
    value = a_value;
    min_value = a_min;
    max_value = a_max;
    DrawView();
    // Sent after all fields are set, because receivers read them. An unchanged value sends
    // nothing, which lets a receiver call SetValue in reply without an endless exchange.
    if (old_value != a_value) ScrollDraw();
  }
}

void TScrollBar::SetStep(int a_page_step, int a_arrow_step) {
  SetParams(value, min_value, max_value, a_page_step, a_arrow_step);
}

void TScrollBar::SetValue(int a_value) {
  SetParams(a_value, min_value, max_value, page_step, arrow_step);
}

void TScrollBar::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  if (ev.what == evMouseWheel) {
    SetValue(value + ev.mouse.wheel * arrow_step);
    ClearEvent(ev);
    return;
  }
  if (ev.what != evMouseDown) return;
  // Sent before the value changes, so that a list can select itself first.
  Message(owner, evBroadcast, cmScrollBarClicked, this);
  const auto along = [&](const TEvent& e) {
    const TPoint p = MakeLocal(e.mouse.where);
    return vertical ? p.y : p.x;
  };
  const int s = GetSize() - 1;
  const int at = along(ev);
  const int pos = GetPos();
  // Without a range GetPos still returns 1, though no indicator is drawn there to drag.
  if (at == pos && max_value != min_value) {
    // Dragging the indicator.
    TEvent track = ev;
    while (MouseEvent(track, evMouseMove)) {
      const int p = std::clamp(along(track), 1, s - 1);
      const int r = max_value - min_value;
      // The reverse of GetPos, again rounded: with s = 9 and range 0 .. 100, cell 1 gives 3 / 7 =
      // 0, cell 5 gives 403 / 7 = 57 and cell 8 gives 703 / 7 = 100.
      if (s > 2) SetValue(min_value + ((p - 1) * r + (s - 2) / 2) / std::max(s - 2, 1));
    }
  } else {
    int part;
    if (at <= 0) {
      part = vertical ? sbUpArrow : sbLeftArrow;
    } else if (at >= s) {
      part = vertical ? sbDownArrow : sbRightArrow;
    } else if (at < pos) {
      part = vertical ? sbPageUp : sbPageLeft;
    } else {
      part = vertical ? sbPageDown : sbPageRight;
    }
    // A step past either end is clamped in SetParams.
    SetValue(value + ScrollStep(part));
    TEvent track = ev;
    // Takes up the mouse moves until tracking ends, so one press makes one step.
    while (MouseEvent(track, evMouseMove)) {
    }
  }
  ClearEvent(ev);
}

}  // namespace kvn::tv
