// TLabel: a "~" text tied to a control. Clicking it, Alt with its hot key, or the hot
// key letter alone in the post-process pass focuses the control; the label lights up
// while the control has the focus.
#pragma once

#include <string>

#include "tv/static_text.h"

namespace kvn::tv {

class TLabel : public TStaticText {
 public:
  // `link` is a sibling, not owned; nullptr makes a plain text.
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  // 7, 8, 9, 9: normal, selected, hot key normal, hot key selected.
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& ev) override;

  TView* link = nullptr;
  bool light = false;
};

}  // namespace kvn::tv
