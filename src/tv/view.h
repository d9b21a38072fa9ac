// TView: the base of everything on the screen. A view covers a rectangle of its owner
// group, draws itself in Draw() through its palette, and handles events. Views are
// owned by their group (std::unique_ptr); `owner` is a plain back pointer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tv/commands.h"
#include "tv/data_record.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/keys.h"
#include "tv/palette.h"

namespace kvn::tv {

// State flags (TView::state).
inline constexpr std::uint16_t sfVisible = 0x001;
inline constexpr std::uint16_t sfCursorVis = 0x002;
inline constexpr std::uint16_t sfCursorIns = 0x004;
inline constexpr std::uint16_t sfShadow = 0x008;
inline constexpr std::uint16_t sfActive = 0x010;
inline constexpr std::uint16_t sfSelected = 0x020;  // the current view of its owner
inline constexpr std::uint16_t sfFocused = 0x040;   // selected, and every owner focused
inline constexpr std::uint16_t sfDragging = 0x080;
inline constexpr std::uint16_t sfDisabled = 0x100;
inline constexpr std::uint16_t sfModal = 0x200;
inline constexpr std::uint16_t sfDefault = 0x400;
inline constexpr std::uint16_t sfExposed = 0x800;

// Option flags (TView::options).
inline constexpr std::uint16_t ofSelectable = 0x001;
inline constexpr std::uint16_t ofTopSelect = 0x002;
inline constexpr std::uint16_t ofFirstClick = 0x004;
inline constexpr std::uint16_t ofFramed = 0x008;
inline constexpr std::uint16_t ofPreProcess = 0x010;
inline constexpr std::uint16_t ofPostProcess = 0x020;
inline constexpr std::uint16_t ofBuffered = 0x040;
inline constexpr std::uint16_t ofTileable = 0x080;
inline constexpr std::uint16_t ofCenterX = 0x100;
inline constexpr std::uint16_t ofCenterY = 0x200;
inline constexpr std::uint16_t ofCentered = 0x300;
inline constexpr std::uint16_t ofValidate = 0x400;

// Grow modes: which edges follow the owner's lower right corner when it resizes.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
inline constexpr std::uint8_t gfGrowAll = 0x0F;

// Drag modes.
inline constexpr std::uint8_t dmDragMove = 0x01;
inline constexpr std::uint8_t dmLimitAll = 0xF0;

class TGroup;
class TApplication;

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // --- Geometry (origin in the owner's coordinates) --------------------------------
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0, 0, size.x, size.y)
  // The part of the view not clipped away by its owners, in its own coordinates.
  TRect GetClipRect() const;
  virtual void ChangeBounds(const TRect& bounds);
  void Locate(const TRect& bounds);  // ChangeBounds and redraw
  void MoveTo(int x, int y);
  // Screen point <-> view point.
  TPoint MakeGlobal(TPoint p) const;
  TPoint MakeLocal(TPoint p) const;
  bool MouseInView(TPoint screen_point) const;
  bool ContainsMouse(const TEvent& ev) const;
  // New bounds for an owner whose size changes by `delta` (grow mode); a centred view
  // (ofCenterX, ofCenterY) is centred in the owner's new size.
  virtual void CalcBounds(TRect& bounds, TPoint delta) const;
  virtual void SizeLimits(TPoint& min, TPoint& max) const;

  // --- Drawing ----------------------------------------------------------------------
  virtual void Draw();
  // Draws when the view is exposed, then updates the cursor.
  void DrawView();
  bool Exposed() const;
  // A colour number (or a pair: low byte, high byte) mapped to attribute(s).
  std::uint8_t MapColor(std::uint8_t color) const;
  std::uint16_t GetColor(std::uint16_t color) const;
  virtual const TPalette& GetPalette() const;
  // True when the application uses its colour palette (not black-and-white or mono).
  bool ColorPaletteInUse() const;
  // Writes clipped to the view and its owners and hidden under views in front.
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteStr(int x, int y, std::string_view str, std::uint8_t color);

  // --- Cursor -----------------------------------------------------------------------
  void SetCursor(int x, int y);

  // --- State and focus -------------------------------------------------------------
  virtual void SetState(std::uint16_t a_state, bool enable);
  bool GetState(std::uint16_t a_state) const { return (state & a_state) == a_state; }
  void Show();
  void Hide();
  // Makes this view the current view of its owner (and brings it to the front with
  // ofTopSelect).
  void Select();
  // Selects this view and its owners, checking the current view's Valid where asked;
  // false when a view refused to give up the focus.
  bool Focus();
  void MakeFirst();
  // The innermost modal view containing this one (or the view itself).
  TView* TopView();
  virtual bool Valid(std::uint16_t command);

  // --- Events ---------------------------------------------------------------------
  virtual void HandleEvent(TEvent& ev);
  virtual void GetEvent(TEvent& ev);  // through the owners to the application
  virtual void PutEvent(const TEvent& ev);
  void ClearEvent(TEvent& ev);
  // Fetches events until one of `mask` comes; false when it is a mouse release.
  bool MouseEvent(TEvent& ev, std::uint16_t mask);
  virtual std::uint16_t Execute();  // a plain view ends at once with cmCancel
  virtual void EndModal(std::uint16_t command);

  // --- Commands (kept by the application) ------------------------------------------
  bool CommandEnabled(std::uint16_t command) const;
  void EnableCommands(const TCommandSet& commands);
  void DisableCommands(const TCommandSet& commands);

  // --- Data record ----------------------------------------------------------------
  // The number of record fields this view reads and writes (0 for most views).
  virtual std::size_t DataSize() const;
  virtual void GetData(std::span<TDataField> record);
  virtual void SetData(std::span<const TDataField> record);

  // The application this view is part of, or nullptr while it is not inserted.
  TApplication* Application() const;

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  std::uint8_t grow_mode = 0;
  std::uint8_t drag_mode = dmLimitAll;
  std::uint16_t state = sfVisible;
  std::uint16_t options = 0;
  std::uint16_t event_mask = evMouseDown | evKeyDown | evCommand;

  // Moves the view with the mouse within `limits` (owner coordinates) while the
  // button is held; `ev` is the mouse press that started it.
  void DragView(TEvent& ev, std::uint8_t mode, const TRect& limits, TPoint min_size,
                TPoint max_size);
};

// Sends `command` as an event of kind `what` (evCommand or evBroadcast) straight to
// `receiver`'s HandleEvent; returns the view that cleared it (its info pointer by the
// push-button protocol) or nullptr when nobody did.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info);

}  // namespace kvn::tv
