// How CP437 cells and typed bytes meet the terminal's locale. Under a UTF-8 locale every
// character goes out as its Unicode one. Under another charset (LANG=C, Latin-1, ...)
// lines, corners, arrows and shades are drawn with the terminal's line-drawing set (the
// alternate character set), other characters go out in the locale's charset where it
// has them, and a character it lacks is a "?" in its one cell, so every row keeps its
// width. Typed bytes are read in the same charset.
#pragma once

#include <array>
#include <functional>

#include "tv/input_decoder.h"

namespace kvn::tv {

// One CP437 character as the terminal gets it.
struct TGlyph {
  char32_t code = ' ';  // the character to write, unless `acs` is set
  char acs = 0;         // the line-drawing set's letter ('q' is the horizontal line)

  friend bool operator==(const TGlyph&, const TGlyph&) = default;
};

using TGlyphTable = std::array<TGlyph, 256>;

// `representable` says whether the locale can show a Unicode character in one cell.
TGlyphTable MakeGlyphTable(bool utf8, const std::function<bool(char32_t)>& representable);

// The current LC_CTYPE locale (set it before): whether its charset is UTF-8, the glyph
// table for it, and how its bytes from 0x80 up read.
bool LocaleIsUtf8();
TGlyphTable LocaleGlyphTable();
TInputCharset LocaleInputCharset();

}  // namespace kvn::tv
