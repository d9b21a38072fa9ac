// The text-mode UI framework: views in a cell buffer, groups, dialogs, list boxes,
// input line, labels, static text, buttons, status line, menu bar, desktop and the
// application with its event loop. Only the backends know the terminal.
//
// An application:
//
//   class MyApp : public TApplication {
//    public:
//     explicit MyApp(TScreenBackend& screen) : TApplication(screen) {
//       AppPalette()[1] = 0x08;       // change palette entries as needed
//       Init();                       // desktop, status line, menu bar (virtuals below)
//     }
//     std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r) override {
//       TRect line = r;
//       line.a.y = line.b.y - 1;
//       return std::make_unique<TStatusLine>(line, std::vector<TStatusItem>{
//           {"~Alt-X~ Ende", kbAltX, cmQuit}, {"", kbHome, 108}});
//     }
//   };
//
// Init must run in the derived constructor (or later: Run and ExecuteDialog call it),
// because a base constructor cannot reach the derived InitStatusLine / InitMenuBar.
//
// A dialog: derive from TDialog (or use it as it is) and Insert the controls in Tab
// order; Insert returns the raw pointer of the view, which the dialog owns. The first
// selectable view inserted becomes the current one (no SelectNext needed). Then
//
//   TDataRecord data{std::string("text for the input line")};
//   std::uint16_t result = app.ExecuteDialog(std::move(dialog), &data);
//
// runs it modally on the desktop (Esc gives cmCancel, Enter presses the default button,
// the data come back unless it was cancelled) and destroys it. ExecuteDialog works in
// a constructor too; PutEvent(TEvent::Command(cmQuit)) then makes Run() end at once.
// While it runs: desk_top->Current() is the dialog on top, dialog->Current() its
// focused view, GetState(sfVisible) / GetState(sfSelected) tell the rest, and
// dialog->HandleEvent(ev) hands it an event directly.
//
// Events flow GetEvent (virtual, overridable in the application) -> status line (keys
// of enabled items become commands) -> the modal view's HandleEvent: pre-process views,
// the current (focused) view, post-process views (TGroup::phase tells which pass).
// Broadcasts go to every subview, disabled ones included. Idle runs when no input is
// waiting and broadcasts cmCommandSetChanged after the enabled commands changed.
//
// Tests drive it headless: THeadlessScreen screen(80, 25); push keys, clicks, idle
// passes and checks (PushAction) into its script; build the application on it and run
// a dialog or Run(); read the cells with screen.RowText / RowUtf8 / Attr / Cursor. A
// script that runs out ends the run with THeadlessInputExhausted instead of hanging.
//
// The terminal: TTerminalScreen (library kvn_tv_terminal) in place of the headless
// screen; QueryTerminalSize() tells the size before the screen is taken over.
#pragma once

#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/data_record.h"
#include "tv/desk_top.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/frame.h"
#include "tv/geometry.h"
#include "tv/group.h"
#include "tv/headless_screen.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/label.h"
#include "tv/list_viewer.h"
#include "tv/menu_bar.h"
#include "tv/palette.h"
#include "tv/screen_backend.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/string_collection.h"
#include "tv/view.h"
#include "tv/window.h"
