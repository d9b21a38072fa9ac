// TScrollBar: a vertical (one column wide) or horizontal bar with arrows, page area
// and a position indicator. A change of value broadcasts cmScrollBarChanged to the
// owner with the bar as info.
#pragma once

#include "tv/view.h"

namespace kvn::tv {

// Parts of a scroll bar, as ScrollStep takes them.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

class TScrollBar : public TView {
 public:
  // Width 1 gives a vertical bar, anything else a horizontal one.
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  const TPalette& GetPalette() const override;  // 4, 5, 5 (page, arrows, indicator)
  void HandleEvent(TEvent& ev) override;
  void ScrollDraw();  // broadcasts cmScrollBarChanged
  int ScrollStep(int part) const;
  void SetParams(int value, int min, int max, int page_step, int arrow_step);
  void SetStep(int page_step, int arrow_step);
  void SetValue(int value);
  // The indicator's cell along the bar (1 .. length - 2).
  int GetPos() const;
  int GetSize() const;

  int value = 0;
  int min_value = 0;
  int max_value = 0;
  int page_step = 1;
  int arrow_step = 1;
  bool vertical = true;
};

}  // namespace kvn::tv
