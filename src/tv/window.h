// TWindow and TDialog: framed groups with a title, window flags and a colour group.
#pragma once

#include <string>

#include "tv/group.h"

namespace kvn::tv {

class TFrame;

// Window flags (TWindow::flags).
inline constexpr std::uint8_t wfMove = 0x01;
inline constexpr std::uint8_t wfGrow = 0x02;
inline constexpr std::uint8_t wfClose = 0x04;
inline constexpr std::uint8_t wfZoom = 0x08;

// Window colour groups (TWindow::palette).
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// Dialog colour groups (TDialog's TWindow::palette): application entries 64-95,
// 96-127 and 32-63.
inline constexpr int dpBlueDialog = 0;
inline constexpr int dpCyanDialog = 1;
inline constexpr int dpGrayDialog = 2;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string title);

  void Close();  // ends the modal run with cmCancel, or destroys a modeless window
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& ev) override;  // Tab / Shift+Tab, cmClose, frame drag
  void SetState(std::uint16_t a_state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) const override;
  const std::string& Title() const { return title; }

  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  int palette = wpBlueWindow;
  std::string title;  // CP437; empty: the frame shows none
  TFrame* frame = nullptr;
};

class TDialog : public TWindow {
 public:
  // Gray group, flags move and close, selectable, with shadow.
  TDialog(const TRect& bounds, std::string title);

  const TPalette& GetPalette() const override;  // the 32 entries of its group
  // After the window's handling: Esc (or Ctrl+C) puts cmCancel, Enter puts the cmDefault
  // broadcast, and cmOK / cmCancel / cmYes / cmNo end a modal run.
  void HandleEvent(TEvent& ev) override;
  bool Valid(std::uint16_t command) override;  // cmCancel is always valid
};

}  // namespace kvn::tv
