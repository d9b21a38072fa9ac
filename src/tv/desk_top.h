// TDeskTop: the group between menu bar and status line that holds the windows, over a
// background of pattern characters.
#pragma once

#include "tv/group.h"

namespace kvn::tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, std::uint8_t pattern);
  void Draw() override;
  const TPalette& GetPalette() const override;  // 1
  std::uint8_t pattern;
};

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  void HandleEvent(TEvent& ev) override;  // cmNext / cmPrev cycle the windows

  static constexpr std::uint8_t kDefaultPattern = 0xB0;  // ░
  TBackground* background = nullptr;
};

}  // namespace kvn::tv
