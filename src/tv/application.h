// TApplication: the root group over the whole screen. It owns the cell buffer, the
// enabled-command set, the palette and the pending events, and runs the event loop.
//
// Set-up order (Init): the desktop over all rows but the first and the last
// (InitDeskTop), InitStatusLine, InitMenuBar, then the desktop, the status line and
// the menu bar are inserted in that order. InitMenuBar/InitStatusLine may also insert
// views themselves and return nullptr. Init runs once; a derived constructor calls it
// when it needs the desktop right away (Run and ExecuteDialog call it otherwise).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "tv/desk_top.h"
#include "tv/group.h"
#include "tv/menu_bar.h"
#include "tv/screen_backend.h"
#include "tv/screen_buffer.h"
#include "tv/status_line.h"

namespace kvn::tv {

class TDialog;

struct TApplicationOptions {
  // The palette to use; by default the backend's (colour unless it has no colours).
  std::optional<PaletteKind> palette;
  // The smallest screen the views are laid out for. While the screen is smaller, the
  // views keep their last layout and only `too_small_notice` (CP437) is shown, centred;
  // keys other than Esc and Ctrl-C wait until the screen is large enough again.
  TPoint min_size{0, 0};
  std::string too_small_notice = {};
};

class TApplication : public TGroup {
 public:
  // The backend is not owned and must outlive the application.
  explicit TApplication(TScreenBackend& backend, TApplicationOptions app_options = {});
  ~TApplication() override;

  void Init();

  std::unique_ptr<TDeskTop> InitDeskTop(const TRect& extent);
  // Default: one item "~Alt-X~ Ende" binding Alt+X to cmQuit.
  virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& extent);
  // Default: no menu bar.
  virtual std::unique_ptr<TMenuBar> InitMenuBar(const TRect& extent);

  // The next event: a pending one, else input from the backend (flushing the screen
  // first), else an idle pass (Idle) and evNothing. Keys, and mouse presses on the
  // status line, go through the status line first.
  void GetEvent(TEvent& ev) override;
  void PutEvent(const TEvent& ev) override;
  // Status line update, then the cmCommandSetChanged broadcast when the set changed.
  virtual void Idle();
  // cmQuit ends the run.
  void HandleEvent(TEvent& ev) override;
  // The event loop; returns the command that ended it (cmQuit).
  std::uint16_t Run();

  // Checks the dialog (ValidView), sets its data from `data`, runs it modally on the
  // desktop, copies its data back unless the run ended with cmCancel, and destroys it.
  // A dialog that is missing or fails the check counts as cancelled.
  std::uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data);
  // nullptr (and `view` destroyed) when `view` is not Valid(cmValid).
  std::unique_ptr<TView> ValidView(std::unique_ptr<TView> view);

  // --- Commands ---
  bool CommandEnabled(std::uint16_t command) const { return commands_.Has(command); }
  void EnableCommands(const TCommandSet& commands);
  void DisableCommands(const TCommandSet& commands);
  void EnableCommand(std::uint16_t command);
  void DisableCommand(std::uint16_t command);
  const TCommandSet& Commands() const { return commands_; }

  // --- Palette ---
  const TPalette& GetPalette() const override { return palette_; }
  // The application palette; a derived constructor may change entries.
  TPalette& AppPalette() { return palette_; }
  PaletteKind GetPaletteKind() const { return palette_kind_; }

  // --- Screen ---
  TScreenBuffer& Buffer() { return buffer_; }
  // Draws everything anew, or shows the buffer now.
  void Redraw();
  void FlushScreen();
  // True while the screen is below the minimum size and shows only the notice.
  bool TooSmall() const { return too_small_; }
  // The attribute of shadows (08 on colour screens, 07 otherwise).
  std::uint8_t ShadowAttr() const;

  TDeskTop* desk_top = nullptr;
  TStatusLine* status_line = nullptr;
  TMenuBar* menu_bar = nullptr;

 private:
  void CheckResize();
  // Holds back what must wait while the screen is too small; false when `ev` waits.
  bool PassWhileTooSmall(const TEvent& ev);
  TCursorState FindCursor() const;

  TScreenBackend& backend_;
  TScreenBuffer buffer_;
  TPalette palette_;
  PaletteKind palette_kind_;
  TPoint min_size_;
  std::string too_small_notice_;
  bool too_small_ = false;
  std::deque<TEvent> held_;  // keys typed while the screen was too small
  TCommandSet commands_ = TCommandSet::All();
  bool commands_changed_ = false;
  std::deque<TEvent> pending_;
  bool initialized_ = false;
  bool idle_ran_ = false;
};

}  // namespace kvn::tv
