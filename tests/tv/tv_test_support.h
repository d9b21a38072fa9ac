// Helpers for the headless UI tests: an application on a headless screen and a view
// that records what reaches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/tv.h"

namespace kvn::tv::testing {

// A selectable one-row view that records the keys and commands handed to it, without
// taking any of them.
class RecorderView : public TView {
 public:
  explicit RecorderView(const TRect& bounds) : TView(bounds) { options |= ofSelectable; }
  void HandleEvent(TEvent& ev) override {
    TView::HandleEvent(ev);
    if (ev.what == evKeyDown) keys.push_back(ev.key_down.key_code);
    if (ev.what == evCommand) commands.push_back(ev.message.command);
  }
  std::vector<std::uint16_t> keys;
  std::vector<std::uint16_t> commands;
};

struct HeadlessApp {
  explicit HeadlessApp(int width = 80, int height = 25, PaletteKind kind = PaletteKind::kColor)
      : screen(width, height, kind), app(screen) {
    app.Init();
  }
  THeadlessScreen screen;
  TApplication app;
};

// A dialog at (x, y) in screen cells of the given size (the desktop starts on row 1).
inline std::unique_ptr<TDialog> MakeDialog(int x, int y, int w, int h, std::string title = "") {
  return std::make_unique<TDialog>(TRect(x, y - 1, x + w, y - 1 + h), std::move(title));
}

}  // namespace kvn::tv::testing
