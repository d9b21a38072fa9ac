#include "tv/application.h"

#include "tv/cell_writer.h"
#include "tv/window.h"

namespace kvn::tv {
namespace {

// How long an idle application waits for input before its next idle pass.
constexpr int kIdleWaitMs = 50;

}  // namespace

TApplication::TApplication(TScreenBackend& backend, TApplicationOptions app_options)
    : TGroup(TRect{{0, 0}, backend.Size()}),
      backend_(backend),
      buffer_(backend.Size()),
      palette_kind_(app_options.palette.value_or(backend.DefaultPaletteKind())) {
  palette_ = StandardAppPalette(palette_kind_);
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
}

TApplication::~TApplication() {
  desk_top = nullptr;
  status_line = nullptr;
  menu_bar = nullptr;
}

void TApplication::Init() {
  if (initialized_) return;
  initialized_ = true;
  const TRect extent = GetExtent();
  std::unique_ptr<TDeskTop> desk = InitDeskTop(extent);
  std::unique_ptr<TStatusLine> status = InitStatusLine(extent);
  std::unique_ptr<TMenuBar> menu = InitMenuBar(extent);
  if (desk) desk_top = Insert(std::move(desk));
  if (status) status_line = Insert(std::move(status));
  if (menu) menu_bar = Insert(std::move(menu));
  Redraw();
}

std::unique_ptr<TDeskTop> TApplication::InitDeskTop(const TRect& extent) {
  TRect r = extent;
  r.a.y += 1;
  r.b.y -= 1;
  return std::make_unique<TDeskTop>(r);
}

std::unique_ptr<TStatusLine> TApplication::InitStatusLine(const TRect& extent) {
  TRect r = extent;
  r.a.y = r.b.y - 1;
  return std::make_unique<TStatusLine>(
      r, std::vector<TStatusDef>{{0, 0xFFFF, {{"~Alt-X~ Ende", kbAltX, cmQuit}}}});
}

std::unique_ptr<TMenuBar> TApplication::InitMenuBar(const TRect& /*extent*/) {
  return nullptr;
}

void TApplication::GetEvent(TEvent& ev) {
  if (!pending_.empty()) {
    ev = pending_.front();
    pending_.pop_front();
  } else {
    CheckResize();
    FlushScreen();
    if (backend_.PollEvent(ev, idle_ran_ ? kIdleWaitMs : 0)) {
      idle_ran_ = false;
      CheckResize();
    } else {
      ev = TEvent{};
      CheckResize();
      Idle();
      idle_ran_ = true;
    }
  }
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
  if (status_line != nullptr) status_line->Update();
  if (commands_changed_) {
    commands_changed_ = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TApplication::HandleEvent(TEvent& ev) {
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
  if (!view) return nullptr;
  if (LowMemory()) {
    view.reset();
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) return nullptr;
  return view;
}

std::uint16_t TApplication::ExecuteDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data) {
  Init();
  std::unique_ptr<TView> checked = ValidView(std::move(dialog));
  if (!checked || desk_top == nullptr) return cmCancel;
  TView* view = desk_top->Insert(std::move(checked));
  if (data != nullptr) view->SetData(*data);
  const std::uint16_t result = desk_top->ExecView(view);
  if (result != cmCancel && data != nullptr) view->GetData(*data);
  desk_top->Destroy(view);
  return result;
}

bool TApplication::LowMemory() {
  return false;
}

void TApplication::OutOfMemory() {}

void TApplication::EnableCommands(const TCommandSet& commands) {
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

void TApplication::SetPaletteKind(PaletteKind kind) {
  palette_kind_ = kind;
  palette_ = StandardAppPalette(kind);
  Redraw();
}

void TApplication::Redraw() {
  const TPoint s = buffer_.Size();
  for (int y = 0; y < s.y; ++y) {
    for (int x = 0; x < s.x; ++x) buffer_.Put(x, y, TCell{});
  }
  DrawView();
}

void TApplication::FlushScreen() {
  backend_.Flush(buffer_, FindCursor());
}

std::uint8_t TApplication::ShadowAttr() const {
  return palette_kind_ == PaletteKind::kColor ? 0x08 : 0x07;
}

void TApplication::CheckResize() {
  const TPoint now = backend_.Size();
  if (now == size) return;
  buffer_.Resize(now);
  ChangeBounds(TRect{{0, 0}, now});
  Redraw();
}

TCursorState TApplication::FindCursor() const {
  const TView* v = this;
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
