#include "tv/application.h"

#include <algorithm>

#include "tv/cell_writer.h"
#include "tv/draw_buffer.h"
#include "tv/window.h"

namespace kvn::tv {
namespace {

// How long an idle application waits for input before its next idle pass.
constexpr int kIdleWaitMs = 50;

// Works per axis: a 100x20 terminal with a minimum of 80x25 gives 100x25, so the first layout is
// never smaller than the minimum.
TPoint AtLeast(TPoint size, TPoint min) {
  return {std::max(size.x, min.x), std::max(size.y, min.y)};
}

// The part of the terminal the views use: no wider than the widest line a view draws,
// so that a very wide terminal shows the screen at that width.
TPoint Usable(TPoint size) {
  return {std::min(size.x, TDrawBuffer::kMaxWidth), size.y};
}

// Both axes must reach the minimum: 100x20 does not fit 80x25.
bool Fits(TPoint size, TPoint min) {
  return size.x >= min.x && size.y >= min.y;
}

// A screen of blanks with `text` centred on its middle row.
TScreenBuffer NoticeScreen(TPoint size, const std::string& text) {
  TScreenBuffer screen(size);
  const int len = static_cast<int>(text.size());
  // On 40 columns a text of 10 starts at column 15. A text wider than the screen starts at 0 and
  // loses its right end.
  const int x0 = std::max((size.x - len) / 2, 0);
  const int y = size.y / 2;
  for (int i = 0; i < len && x0 + i < size.x; ++i) {
    screen.Put(x0 + i, y,
               TCell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), 0x07});
  }
  return screen;
}

}  // namespace

TApplication::TApplication(TScreenBackend& backend, TApplicationOptions app_options)
    : TGroup(TRect{{0, 0}, AtLeast(Usable(backend.Size()), app_options.min_size)}),
      backend_(backend),
      buffer_(AtLeast(Usable(backend.Size()), app_options.min_size)),
      palette_kind_(app_options.palette.value_or(backend.DefaultPaletteKind())),
      min_size_(app_options.min_size),
      too_small_notice_(std::move(app_options.too_small_notice)) {
  palette_ = StandardAppPalette(palette_kind_);
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
}

// These pointers only observe views whose ownership went to Insert, so they are cleared and not
// deleted.
TApplication::~TApplication() {
  desk_top = nullptr;
  status_line = nullptr;
  menu_bar = nullptr;
}

void TApplication::Init() {
  if (initialized_) return;
  // Set before the factories run, so an override that calls Init again returns at once instead of
  // building a second set of views.
  initialized_ = true;
  const TRect extent = GetExtent();
  std::unique_ptr<TDeskTop> desk = InitDeskTop(extent);
  std::unique_ptr<TStatusLine> status = InitStatusLine(extent);
  std::unique_ptr<TMenuBar> menu = InitMenuBar(extent);
  // A null result leaves the pointer alone, so an override that inserts its own view can set the
  // pointer itself.
  if (desk) desk_top = Insert(std::move(desk));
  if (status) status_line = Insert(std::move(status));
  if (menu) menu_bar = Insert(std::move(menu));
  Redraw();
}

std::unique_ptr<TDeskTop> TApplication::InitDeskTop(const TRect& extent) {
  TRect r = extent;
  // The bottom edge is exclusive: on 25 rows the desktop covers rows 1 to 23 and the status line
  // row 24.
  r.a.y += 1;
  r.b.y -= 1;
  return std::make_unique<TDeskTop>(r);
}

std::unique_ptr<TStatusLine> TApplication::InitStatusLine(const TRect& extent) {
  TRect r = extent;
  r.a.y = r.b.y - 1;
  return std::make_unique<TStatusLine>(r,
                                       std::vector<TStatusItem>{{"~Alt-X~ Ende", kbAltX, cmQuit}});
}

std::unique_ptr<TMenuBar> TApplication::InitMenuBar(const TRect& /*extent*/) {
  return nullptr;
}

void TApplication::GetEvent(TEvent& ev) {
  if (!pending_.empty()) {
    ev = pending_.front();
    pending_.pop_front();
  } else {
    // Runs before the flush so that the frame sent matches the current terminal size. It runs
    // again after the poll, as the size may have changed during the wait.
    CheckResize();
    FlushScreen();
    // The first poll after input does not wait, so an idle pass follows at once when nothing else
    // is there; later polls wait up to 50 ms, which keeps an idle loop from spinning.
    if (backend_.PollEvent(ev, idle_ran_ ? kIdleWaitMs : 0)) {
      idle_ran_ = false;
      CheckResize();
      if (!PassWhileTooSmall(ev)) ev = TEvent{};
    } else {
      ev = TEvent{};
      CheckResize();
      Idle();
      idle_ran_ = true;
    }
  }
  // Queued events pass here too. The status line gets the event by reference and may change it
  // before the caller sees it.
  if (status_line != nullptr) {
    if ((ev.what & evKeyDown) ||
        ((ev.what & evMouseDown) && ViewAt(ev.mouse.where) == status_line)) {
      status_line->HandleEvent(ev);
    }
  }
}

void TApplication::PutEvent(const TEvent& ev) {
  pending_.push_back(ev);
}

void TApplication::Idle() {
  if (commands_changed_) {
    commands_changed_ = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TApplication::HandleEvent(TEvent& ev) {
  // The views see the event first; cmQuit ends the run only if it is still in the event
  // afterwards.
  TGroup::HandleEvent(ev);
  if (ev.what == evCommand && ev.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(ev);
  }
}

std::uint16_t TApplication::Run() {
  Init();
  return Execute();
}

std::unique_ptr<TView> TApplication::ValidView(std::unique_ptr<TView> view) {
  if (!view || !view->Valid(cmValid)) return nullptr;
  return view;
}

std::uint16_t TApplication::ExecuteDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data) {
  Init();
  std::unique_ptr<TView> checked = ValidView(std::move(dialog));
  if (!checked || desk_top == nullptr) return cmCancel;
  TView* view = desk_top->Insert(std::move(checked));
  if (data != nullptr) view->SetData(*data);
  const std::uint16_t result = desk_top->ExecView(view);
  // The data must be fetched before Destroy, which ends the life of the view.
  if (result != cmCancel && data != nullptr) view->GetData(*data);
  desk_top->Destroy(view);
  return result;
}

void TApplication::EnableCommands(const TCommandSet& commands) {
  // Changes a copy and compares, so enabling what is already enabled causes no broadcast.
  TCommandSet next = commands_;
  next.Enable(commands);
  if (next != commands_) {
    commands_ = next;
    commands_changed_ = true;
  }
}

void TApplication::DisableCommands(const TCommandSet& commands) {
  TCommandSet next = commands_;
  next.Disable(commands);
  if (next != commands_) {
    commands_ = next;
    commands_changed_ = true;
  }
}

void TApplication::EnableCommand(std::uint16_t command) {
  if (!commands_.Has(command)) {
    commands_.Enable(command);
    commands_changed_ = true;
  }
}

void TApplication::DisableCommand(std::uint16_t command) {
  if (commands_.Has(command)) {
    commands_.Disable(command);
    commands_changed_ = true;
  }
}

void TApplication::Redraw() {
  const TPoint s = buffer_.Size();
  for (int y = 0; y < s.y; ++y) {
    for (int x = 0; x < s.x; ++x) buffer_.Put(x, y, TCell{});
  }
  DrawView();
}

void TApplication::FlushScreen() {
  if (too_small_) {
    // Drawn into a separate screen of the terminal's real size; the views' own buffer stays
    // untouched.
    backend_.Flush(NoticeScreen(backend_.Size(), too_small_notice_), TCursorState{});
    return;
  }
  backend_.Flush(buffer_, FindCursor());
}

std::uint8_t TApplication::ShadowAttr() const {
  return palette_kind_ == PaletteKind::kColor ? 0x08 : 0x07;
}

void TApplication::CheckResize() {
  const TPoint now = Usable(backend_.Size());
  const bool was_too_small = too_small_;
  too_small_ = !Fits(now, min_size_);
  // Below the minimum the views keep their layout; they come back as they were.
  if (too_small_) return;
  if (was_too_small) {
    // Held keys join the end of the queue in the order typed.
    for (const TEvent& ev : held_) pending_.push_back(ev);
    held_.clear();
  }
  // With a layout of 80x25, going to 70x25 and back changes no bounds, but the notice must still
  // give way to the views. Going to 100x30 takes the full path below.
  if (now == size) {
    if (was_too_small) Redraw();
    return;
  }
  // The buffer grows or shrinks first, so that views drawing at their new bounds find cells of the
  // new size.
  buffer_.Resize(now);
  ChangeBounds(TRect{{0, 0}, now});
  Redraw();
}

bool TApplication::PassWhileTooSmall(const TEvent& ev) {
  if (!too_small_) return true;
  if (ev.what & evKeyDown) {
    const std::uint16_t key = ev.key_down.key_code;
    if (key == kbEsc || key == kbCtrlC) return true;
    // Keys are only delayed, while any other event that arrives meanwhile is dropped.
    held_.push_back(ev);
  }
  return false;  // the mouse points at nothing that is shown
}

TCursorState TApplication::FindCursor() const {
  const TView* v = this;
  // Follows the current view of each group down to the innermost one; only that view may show the
  // cursor.
  while (const auto* group = dynamic_cast<const TGroup*>(v)) {
    if (group->Current() == nullptr) break;
    v = group->Current();
  }
  TCursorState shown;
  if (v == this || !(v->state & sfCursorVis) || !(v->state & sfFocused)) return shown;
  const TCellWriter writer(*v);
  if (!writer.Visible(v->cursor)) return shown;
  shown.pos = v->MakeGlobal(v->cursor);
  shown.visible = true;
  shown.insert_shape = (v->state & sfCursorIns) != 0;
  return shown;
}

}  // namespace kvn::tv
