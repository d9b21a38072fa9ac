// TFrame: the border of a window with its title and close icon. Single lines while
// the window is passive, double lines while it is active.
#pragma once

#include "tv/view.h"

namespace kvn::tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  const TPalette& GetPalette() const override;  // 1, 1, 2, 2, 3
  void HandleEvent(TEvent& ev) override;
  void SetState(std::uint16_t a_state, bool enable) override;
};

}  // namespace kvn::tv
