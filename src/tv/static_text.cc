/*
 * Keeps a text and draws it word-wrapped over the view's rows, one WriteLine per row. The position
 * p carries over from row to row, and rows left after the end are blanked.
 */
#include "tv/static_text.h"

namespace kvn::tv {

TStaticText::TStaticText(const TRect& bounds, std::string a_text)
    : TView(bounds), text(std::move(a_text)) {
  grow_mode |= gfGrowHiX;
}

const TPalette& TStaticText::GetPalette() const {
  static const TPalette kPalette{6};
  return kPalette;
}

std::string TStaticText::GetText() const {
  return text;
}

void TStaticText::SetText(std::string a_text) {
  text = std::move(a_text);
  DrawView();
}

void TStaticText::Draw() {
  DrawText(MapColor(1));
}

void TStaticText::DrawText(std::uint8_t attr) {
  constexpr char kCentre = 3;
  constexpr char kCr = 13;
  constexpr char kLf = 10;
  const std::string s = GetText();
  const int l = static_cast<int>(s.size());
  const int w = size.x;
  const auto at = [&](int i) { return s[static_cast<std::size_t>(i)]; };
  int p = 0;
  bool centre = false;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', attr, w);
    if (p < l) {
      if (at(p) == kCentre) {
        centre = true;
        ++p;
      }
      const int i = p;
      int j;
      // Whole words while they fit; a word longer than the row is cut at the width.
      do {
        j = p;
        while (p < l && at(p) == ' ') ++p;
        while (p < l && at(p) != ' ' && at(p) != kCr) ++p;
      } while (p < l && p < i + w && at(p) != kCr);
      // Backs up to the end of the last word that fit. "one two three" at width 9 stops at 13, so
      // p returns to 7; centred, the row starts at column (9 - 7) / 2 = 1. Without an earlier
      // word, the cut is at the width.
      if (p > i + w) p = j > i ? j : i + w;
      const int column = centre ? (w - p + i) / 2 : 0;
      b.MoveBuf(column, std::string_view(s).substr(static_cast<std::size_t>(i)), attr, p - i);
      while (p < l && at(p) == ' ') ++p;
      if (p < l && at(p) == kCr) {
        // Centring ends with the line; the next one needs its own character 3.
        centre = false;
        ++p;
        if (p < l && at(p) == kLf) ++p;
      }
    }
    WriteLine(0, y, w, 1, b);
  }
}

}  // namespace kvn::tv
