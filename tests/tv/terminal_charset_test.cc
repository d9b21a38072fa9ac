// How CP437 cells go to terminals whose locale is not UTF-8: lines, corners, arrows and
// shades from the line-drawing set, other characters where the locale has them, "?"
// for the rest; under UTF-8 every character as itself.
#include "tv/terminal_charset.h"

#include <gtest/gtest.h>

namespace kvn::tv {
namespace {

TGlyph Acs(char letter) {
  TGlyph g;
  g.acs = letter;
  return g;
}

TGlyph Code(char32_t code) {
  TGlyph g;
  g.code = code;
  return g;
}

TEST(GlyphTable, EachCharacterKeepsItsOneCell) {
  const TGlyphTable ascii = MakeGlyphTable(false, [](char32_t c) { return c < 0x80; });
  const TGlyphTable latin1 = MakeGlyphTable(false, [](char32_t c) { return c < 0x100; });
  const TGlyphTable utf8 = MakeGlyphTable(true, [](char32_t) { return false; });
  struct Case {
    const char* name;
    const TGlyphTable& table;
    std::uint8_t ch;
    TGlyph glyph;
  } cases[] = {
      {"horizontal line", ascii, 196, Acs('q')},
      {"vertical line", ascii, 179, Acs('x')},
      {"double corner as single", ascii, 201, Acs('l')},
      {"double vertical as single", latin1, 186, Acs('x')},
      {"lower right corner", ascii, 217, Acs('j')},
      {"cross", ascii, 197, Acs('n')},
      {"tee pointing right", ascii, 195, Acs('t')},
      {"button marker right", ascii, 16, Acs('+')},
      {"button marker left", ascii, 17, Acs(',')},
      {"scroll arrow up", ascii, 30, Acs('-')},
      {"scroll bar page area", ascii, 177, Acs('a')},
      {"scroll bar thumb", ascii, 254, Acs('0')},
      {"letter", ascii, 'A', Code('A')},
      {"umlaut the locale lacks", ascii, 0x84, Code('?')},
      {"umlaut in Latin-1", latin1, 0x84, Code(U'ä')},
      {"greek the locale lacks", latin1, 0xE0, Code('?')},
      {"degree from the set where the locale lacks it", ascii, 248, Acs('f')},
      {"degree in Latin-1", latin1, 248, Code(U'°')},
      {"UTF-8: the line itself", utf8, 196, Code(U'─')},
      {"UTF-8: the umlaut itself", utf8, 0x84, Code(U'ä')},
      {"UTF-8: the marker itself", utf8, 16, Code(U'►')},
  };
  for (const Case& c : cases) EXPECT_EQ(c.table[c.ch], c.glyph) << c.name;
}

}  // namespace
}  // namespace kvn::tv
