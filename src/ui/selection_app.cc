/*
 * Runs one modal dialog from within the application's constructor. While ExecuteDialog runs, the
 * GetEvent and Idle overrides reach the dialog through dialog_, which is how a finished dialog
 * gets closed and its idle work gets done.
 */
#include "ui/selection_app.h"

#include "common/cp437.h"
#include "ui/app_palette.h"
#include "ui/selection_layout.h"
#include "ui/status_items.h"
#include "ui/title_bar.h"

namespace kvn {

namespace {

tv::TApplicationOptions ScreenOptions() {
  tv::TApplicationOptions options;
  options.min_size = {kMinScreenColumns, kMinScreenRows};
  options.too_small_notice = Utf8ToCp437(TooSmallText());
  return options;
}

}  // namespace

SelectionApp::SelectionApp(tv::TScreenBackend& backend, SelectionContext& ctx)
    : tv::TApplication(backend, ScreenOptions()) {
  ApplySelectionPalette(AppPalette(), GetPaletteKind());
  // Called from this constructor's body, where virtual calls already reach the InitMenuBar and
  // InitStatusLine overrides below.
  Init();

  auto dialog = std::make_unique<SelectionDialog>(desk_top->GetExtent(), ctx, lists_);
  dialog_ = dialog.get();
  // The result does not matter: OK has written already, cancel writes nothing.
  ExecuteDialog(std::move(dialog), nullptr);
  // Ownership went to ExecuteDialog, so the raw pointer must not be used by a later GetEvent or
  // Idle.
  dialog_ = nullptr;
  PutEvent(tv::TEvent::Command(tv::cmQuit));
}

SelectionApp::~SelectionApp() = default;

void SelectionApp::GetEvent(tv::TEvent& ev) {
  tv::TApplication::GetEvent(ev);
  if (dialog_ != nullptr && dialog_->Finished() && dialog_->owner != nullptr &&
      dialog_->GetState(tv::sfVisible)) {
    // The dialog lets this cancel through without asking about unsaved lists, because it is
    // finished.
    tv::TEvent cancel = tv::TEvent::Command(tv::cmCancel);
    dialog_->HandleEvent(cancel);
    // Nothing more reaches a dialog whose message is written.
    ev.Clear();
  }
}

void SelectionApp::Idle() {
  tv::TApplication::Idle();
  if (dialog_ != nullptr) dialog_->IdleDuties();
}

std::unique_ptr<tv::TMenuBar> SelectionApp::InitMenuBar(const tv::TRect& extent) {
  Insert(std::make_unique<TitleBar>(extent, nullptr));
  return nullptr;
}

std::unique_ptr<tv::TStatusLine> SelectionApp::InitStatusLine(const tv::TRect& extent) {
  return MakeSelectionStatusLine(extent);
}

}  // namespace kvn
