// ColorText: a static text drawn in one fixed attribute on colour screens, used for the
// box edges of the dialogs. On black-and-white and monochrome screens it takes the
// static text colour of its owner instead, so the edges stay readable there.
#pragma once

#include <cstdint>
#include <string>

#include "tv/static_text.h"

namespace kvn {

class ColorText : public tv::TStaticText {
 public:
  ColorText(const tv::TRect& bounds, std::string text, std::uint8_t attr);

  std::uint8_t GetTextColor() const;
  void Draw() override;
  // A new text (a box edge that changed its length); drawn with the next redraw.
  void SetText(std::string a_text) { text = std::move(a_text); }

  std::uint8_t TextAttr;
};

}  // namespace kvn
