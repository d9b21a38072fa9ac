// TStaticText: a text drawn over the view's rows. Character 3 at the start of a row's
// text centres the rows up to the next carriage return; a carriage return (13, with an
// LF after it) breaks the line; words wrap at the width.
#pragma once

#include <string>

#include "tv/view.h"

namespace kvn::tv {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;                         // DrawText(MapColor(1))
  const TPalette& GetPalette() const override;  // 6
  std::string GetText() const;
  // A new text, drawn at once.
  void SetText(std::string a_text);

 protected:
  // The whole drawing in one attribute, for views that pick their own colour.
  void DrawText(std::uint8_t attr);

  std::string text;  // CP437
};

}  // namespace kvn::tv
