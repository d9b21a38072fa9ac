// TitleBar: the top screen row, a menu bar without a menu that shows the program's
// name and version centred in the hot-key colour.
#pragma once

#include <memory>

#include "tv/menu_bar.h"

namespace kvn {

class TitleBar : public tv::TMenuBar {
 public:
  TitleBar(const tv::TRect& bounds, std::unique_ptr<tv::TMenu> menu);
  void Draw() override;
};

// "KELVANE[tm] V1.52 Pro".
std::string TitleText();

}  // namespace kvn
