#include "ui/color_text.h"

namespace kvn {

ColorText::ColorText(const tv::TRect& bounds, std::string text, std::uint8_t attr)
    : tv::TStaticText(bounds, std::move(text)), TextAttr(attr) {}

std::uint8_t ColorText::GetTextColor() const {
  return ColorPaletteInUse() ? TextAttr : MapColor(1);
}

void ColorText::Draw() {
  DrawText(GetTextColor());
}

}  // namespace kvn
