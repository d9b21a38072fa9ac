/*
 * Gives a view its default behaviour: placement, clipping, drawing, palette lookup, focus, events
 * and modal control. Much of it works by walking the `owner` chain: coordinates add up origins,
 * colours pass through each palette, and events, commands and exposure depend on what stands at
 * the root. A change of place runs from MoveTo or DragView through Locate to ChangeBounds, then
 * has the owner repaint what was uncovered. Drawing goes from DrawView through Draw and WriteLine
 * to a TCellWriter. Without an owner or application, most operations fall back to a harmless
 * default.
 */
#include "tv/view.h"

#include <algorithm>
#include <vector>

#include "tv/application.h"
#include "tv/cell_writer.h"
#include "tv/group.h"

namespace kvn::tv {

TView::TView(const TRect& bounds) : origin(bounds.a), size(bounds.b - bounds.a) {}

TView::~TView() = default;

// --- Geometry ---------------------------------------------------------------------

TRect TView::GetBounds() const {
  return {origin, origin + size};
}

TRect TView::GetExtent() const {
  return {0, 0, size.x, size.y};
}

// The result is in this view's own coordinates: each owner's extent is shifted back by the origins
// summed so far. A 10 x 4 view at (5, 3) in a 12 x 20 owner sees that owner as (-5, -3, 7, 17) and
// keeps (0, 0, 7, 4).
TRect TView::GetClipRect() const {
  TRect clip = GetExtent();
  TPoint offset{0, 0};  // this view's origin in the coordinates of `v`'s owner
  const TView* v = this;
  while (v->owner != nullptr) {
    offset += v->origin;
    TRect owner_extent = v->owner->GetExtent();
    owner_extent.Move(-offset.x, -offset.y);
    clip.Intersect(owner_extent);
    v = v->owner;
  }
  return clip;
}

// Takes the bounds unchecked and draws just the new place; limits and the repaint of the old place
// are Locate's part.
void TView::ChangeBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
  DrawView();
}

void TView::Locate(const TRect& bounds) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  TRect r = bounds;
  // The upper bound is raised to at least `min`, because std::clamp is undefined when its low
  // bound exceeds the high one. The top left corner stays; only the far edges give way.
  r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
  r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
  const TRect old = GetBounds();
  if (r == old) return;
  ChangeBounds(r);
  if (owner != nullptr && (state & sfVisible)) {
    // One rectangle covers the old and new places, in the owner's coordinates, widened by the
    // shadow so that no trace of it stays behind.
    TRect both{std::min(old.a.x, r.a.x), std::min(old.a.y, r.a.y), std::max(old.b.x, r.b.x),
               std::max(old.b.y, r.b.y)};
    both.b += kShadowSize;
    owner->DrawSubviews(both);
  }
}

void TView::MoveTo(int x, int y) {
  Locate({x, y, x + size.x, y + size.y});
}

TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->owner) p += v->origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->owner) p -= v->origin;
  return p;
}

// Tests the full extent, not the clipped one: a point in a part cut off by an owner still counts.
bool TView::MouseInView(TPoint screen_point) const {
  return GetExtent().Contains(MakeLocal(screen_point));
}

bool TView::ContainsMouse(const TEvent& ev) const {
  return (state & sfVisible) && MouseInView(ev.mouse.where);
}

// Only computes; the caller applies the result. Set the owner's new size before calling, since
// both the limits and the centring read `owner->size`.
void TView::CalcBounds(TRect& bounds, TPoint delta) const {
  bounds = GetBounds();
  if (grow_mode & gfGrowLoX) bounds.a.x += delta.x;
  if (grow_mode & gfGrowHiX) bounds.b.x += delta.x;
  if (grow_mode & gfGrowLoY) bounds.a.y += delta.y;
  if (grow_mode & gfGrowHiY) bounds.b.y += delta.y;
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // A view made smaller than its least size (the entry editor, five rows high) is not
  // enlarged to it by a resize of its owner.
  min.x = std::min(min.x, size.x);
  min.y = std::min(min.y, size.y);
  bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
  // A centred view stays centred in its owner's new size, as it was placed on insert.
  if (owner != nullptr) {
    // The move is relative, hence the subtraction: in an owner 80 wide, a view 30 wide at x = 10
    // belongs at 25 and moves by 15.
    if (options & ofCenterX) bounds.Move((owner->size.x - bounds.Width()) / 2 - bounds.a.x, 0);
    if (options & ofCenterY) bounds.Move(0, (owner->size.y - bounds.Height()) / 2 - bounds.a.y);
  }
}

void TView::SizeLimits(TPoint& min, TPoint& max) const {
  min = {0, 0};
  max = owner != nullptr ? owner->size : TPoint{TDrawBuffer::kMaxWidth, TDrawBuffer::kMaxWidth};
}

// --- Drawing ----------------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

// Every view up to the root must be visible and the root must be the application, so a tree not
// yet inserted there draws nothing.
bool TView::Exposed() const {
  if (size.x <= 0 || size.y <= 0) return false;
  const TView* v = this;
  for (; v->owner != nullptr; v = v->owner) {
    if (!(v->state & sfVisible)) return false;
  }
  if (!(v->state & sfVisible)) return false;
  return dynamic_cast<const TApplication*>(v) != nullptr && !GetClipRect().Empty();
}

// Each palette's result is the index into the next one up the chain; the last result is the
// attribute. Indices count from 1, and an empty palette passes the index on unchanged.
std::uint8_t TView::MapColor(std::uint8_t color) const {
  std::uint8_t c = color;
  for (const TView* v = this; v != nullptr; v = v->owner) {
    const TPalette& p = v->GetPalette();
    if (p.Empty()) continue;
    if (c == 0 || c > p.Size()) return kErrorAttr;
    c = p[c];
    if (c == 0) return kErrorAttr;
  }
  return c;
}

std::uint16_t TView::GetColor(std::uint16_t color) const {
  const auto lo = MapColor(static_cast<std::uint8_t>(color & 0xFF));
  const auto hi_index = static_cast<std::uint8_t>(color >> 8);
  // A zero high byte means no second colour; mapping it would give kErrorAttr at the first palette
  // that is not empty.
  const std::uint8_t hi = hi_index != 0 ? MapColor(hi_index) : 0;
  return static_cast<std::uint16_t>((hi << 8) | lo);
}

const TPalette& TView::GetPalette() const {
  static const TPalette kNone;
  return kNone;
}

bool TView::ColorPaletteInUse() const {
  const TApplication* app = Application();
  return app == nullptr || app->GetPaletteKind() == PaletteKind::kColor;
}

// Repeats the same buffer row `h` times. `x` moves only the target: cells are read from column 0
// of `b`.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  TCellWriter writer(*this);
  if (!writer.Active()) return;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) writer.Put({x + col, y + row}, b[col]);
  }
}

void TView::WriteStr(int x, int y, std::string_view str, std::uint8_t color) {
  TDrawBuffer b;
  const int n = b.MoveStr(0, str, MapColor(color));
  WriteLine(x, y, n, 1, b);
}

// --- Cursor -------------------------------------------------------------------------

void TView::SetCursor(int x, int y) {
  cursor = {x, y};
}

// --- State and focus --------------------------------------------------------------

void TView::SetState(std::uint16_t a_state, bool enable) {
  // The bits change before any repaint below, so drawing code already sees the new state.
  if (enable) {
    state = static_cast<std::uint16_t>(state | a_state);
  } else {
    state = static_cast<std::uint16_t>(state & ~a_state);
  }
  if (owner == nullptr) return;
  if (a_state & sfVisible) {
    TRect under = GetBounds();
    if (state & sfShadow) under.b += kShadowSize;
    if (enable) {
      DrawView();
      if (state & sfShadow) owner->DrawSubviews(under);
    } else {
      owner->DrawSubviews(under);
    }
    if (options & ofSelectable) owner->ResetCurrent();
  }
  if (a_state & sfShadow) {
    TRect under = GetBounds();
    // Added whatever the new state is: when the shadow is switched off, its old cells need the
    // repaint.
    under.b += kShadowSize;
    owner->DrawSubviews(under);
  }
  if (a_state & sfFocused) {
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  // MakeFirst also makes the view current, so this branch needs no SetCurrent of its own.
  if (options & ofTopSelect) {
    MakeFirst();
  } else if (owner != nullptr) {
    owner->SetCurrent(this, SelectMode::kNormal);
  }
}

// Focuses the owners first, from the outside in, then lets the owner's current view veto the
// change through Valid. False means that some view on the way refused.
bool TView::Focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (owner == nullptr) return true;
  if (!owner->Focus()) return false;
  TView* current = owner->Current();
  if (current != nullptr && (current->options & ofValidate) && !current->Valid(cmReleasedFocus))
    return false;
  Select();
  return true;
}

void TView::MakeFirst() {
  if (owner == nullptr) return;
  owner->BringToFront(this);
  if (options & ofSelectable) owner->SetCurrent(this, SelectMode::kNormal);
}

// The nearest modal view, this one included, or null when there is none.
TView* TView::TopView() {
  TView* v = this;
  while (v != nullptr && !(v->state & sfModal)) v = v->owner;
  return v;
}

bool TView::Valid(std::uint16_t /*command*/) {
  return true;
}

// --- Events -----------------------------------------------------------------------

void TView::HandleEvent(TEvent& ev) {
  if (ev.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
    // The click that selects a view is used up by that, unless ofFirstClick lets it through; a
    // refused focus change uses it up in either case.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(ev);
  }
}

void TView::GetEvent(TEvent& ev) {
  if (owner != nullptr) {
    owner->GetEvent(ev);
  } else {
    ev.what = evNothing;
  }
}

void TView::PutEvent(const TEvent& ev) {
  if (owner != nullptr) owner->PutEvent(ev);
}

void TView::ClearEvent(TEvent& ev) {
  ev.what = evNothing;
  // Records who handled the event; Message returns this pointer to its sender.
  ev.message.info_ptr = this;
}

// Drops events outside `mask` while it waits. Releasing the button ends the wait with false. The
// owner chain must supply real events, since evNothing does not end the loop.
bool TView::MouseEvent(TEvent& ev, std::uint16_t mask) {
  do {
    GetEvent(ev);
  } while (!(ev.what & (mask | evMouseUp)));
  return ev.what != evMouseUp;
}

std::uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(std::uint16_t command) {
  TView* top = TopView();
  // The check against `this` stops a modal view that reaches this base method from calling itself
  // without end.
  if (top != nullptr && top != this) top->EndModal(command);
}

// --- Commands ---------------------------------------------------------------------

bool TView::CommandEnabled(std::uint16_t command) const {
  const TApplication* app = Application();
  return app == nullptr || app->CommandEnabled(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
  if (TApplication* app = Application()) app->EnableCommands(commands);
}

void TView::DisableCommands(const TCommandSet& commands) {
  if (TApplication* app = Application()) app->DisableCommands(commands);
}

// --- Data record ------------------------------------------------------------------

std::size_t TView::DataSize() const {
  return 0;
}
void TView::GetData(std::span<TDataField> /*record*/) {}
void TView::SetData(std::span<const TDataField> /*record*/) {}

// Null when the root of the chain is not an application, as for a view not yet inserted.
TApplication* TView::Application() const {
  const TView* v = this;
  while (v->owner != nullptr) v = v->owner;
  return dynamic_cast<TApplication*>(const_cast<TView*>(v));
}

void TView::DragView(TEvent& ev, std::uint8_t mode, const TRect& limits, TPoint min_size,
                     TPoint max_size) {
  (void)min_size;
  (void)max_size;
  if (!(mode & dmDragMove) || ev.what != evMouseDown || owner == nullptr) return;
  SetState(sfDragging, true);
  // Keeps the grabbed cell under the mouse: a view at (10, 5) seized at (13, 5) gives (3, 0), so a
  // mouse at (20, 8) puts it at (17, 8).
  const TPoint grab = owner->MakeLocal(ev.mouse.where) - origin;
  while (MouseEvent(ev, evMouseMove)) {
    TPoint to = owner->MakeLocal(ev.mouse.where) - grab;
    // Sideways at least one column stays within the limits: with a left limit of 0, a view 30 wide
    // may go to x = -29. Vertically the top row stays inside.
    to.x = std::clamp(to.x, limits.a.x - size.x + 1, std::max(limits.a.x, limits.b.x - 1));
    to.y = std::clamp(to.y, limits.a.y, std::max(limits.a.y, limits.b.y - 1));
    MoveTo(to.x, to.y);
  }
  SetState(sfDragging, false);
}

// Delivers the event at once, without queueing. A non-null answer is normally the view that
// cleared the event; null means nobody did.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info) {
  if (receiver == nullptr) return nullptr;
  TEvent ev;
  ev.what = what;
  ev.message.command = command;
  ev.message.info_ptr = info;
  receiver->HandleEvent(ev);
  return ev.what == evNothing ? ev.message.info_ptr : nullptr;
}

}  // namespace kvn::tv
