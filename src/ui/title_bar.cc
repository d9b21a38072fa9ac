/*
 * Draws a menu bar and writes the centred program title over it.
 */
#include "ui/title_bar.h"

#include <string>

#include "common/text.h"
#include "common/version.h"

namespace kvn {

TitleBar::TitleBar(const tv::TRect& bounds, std::unique_ptr<tv::TMenu> menu)
    : tv::TMenuBar(bounds, std::move(menu)) {}

std::string TitleText() {
  return CutToWidth("KELVANE[tm] V" + std::string(kVersionLabel), 80);
}

void TitleBar::Draw() {
  // The bar goes first, or it would cover the title.
  tv::TMenuBar::Draw();
  const std::string title = TitleText();
  // A 21-character title on 80 columns starts at column 29.
  const int x = (size.x - static_cast<int>(title.size())) / 2;
  WriteStr(x, 0, title, 3);
}

}  // namespace kvn
