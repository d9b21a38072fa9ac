/*
 * Picks the attribute anew at each draw, so a changed TextAttr or screen palette shows at the next
 * redraw.
 */
#include "ui/color_text.h"

namespace kvn {

ColorText::ColorText(const tv::TRect& bounds, std::string a_text, std::uint8_t attr)
    : tv::TStaticText(bounds, std::move(a_text)), TextAttr(attr) {}

std::uint8_t ColorText::GetTextColor() const {
  return ColorPaletteInUse() ? TextAttr : MapColor(1);
}

void ColorText::Draw() {
  DrawText(GetTextColor());
}

}  // namespace kvn
