/*
 * Turns one Unicode character into CP437 text, trying the cheapest answer first: ASCII as it is,
 * then the character's own CP437 byte, then a substitute. Substitutes come from two constant
 * tables, one indexed directly for U+0100..U+017F and one searched by code point, which also
 * serves the entries the first marks with "*".
 */
#include "common/cp437_replacement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/cp437.h"

namespace kvn {
namespace {

// U+0100..U+017F (Latin Extended-A) by their base letters; "*" marks the few that
// kRest holds (ligatures, and letters that CP437 has a nearer form of).
constexpr std::string_view kExtendedA =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii**JjKkkLlLlLlL"
    "lLlNnNnNn*NnOoOo"
    "****RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "**UuWwYyYZzZzZzs";

// Every other replacement, sorted by code point.
constexpr std::pair<char32_t, std::string_view> kRest[] = {
    {0x00A4, "?"},    {0x00A6, "|"},   {0x00A8, "\""},  {0x00A9, "(c)"},  {0x00AD, ""},
    {0x00AE, "(R)"},  {0x00AF, "-"},   {0x00B3, "3"},   {0x00B4, "'"},    {0x00B8, ","},
    {0x00B9, "1"},    {0x00BE, "3/4"}, {0x00C0, "A"},   {0x00C1, "A"},    {0x00C2, "A"},
    {0x00C3, "A"},    {0x00C8, "E"},   {0x00CA, "E"},   {0x00CB, "E"},    {0x00CC, "I"},
    {0x00CD, "I"},    {0x00CE, "I"},   {0x00CF, "I"},   {0x00D0, "D"},    {0x00D2, "O"},
    {0x00D3, "O"},    {0x00D4, "O"},   {0x00D5, "O"},   {0x00D7, "x"},    {0x00D8, "O"},
    {0x00D9, "U"},    {0x00DA, "U"},   {0x00DB, "U"},   {0x00DD, "Y"},    {0x00DE, "Th"},
    {0x00E3, "a"},    {0x00F0, "d"},   {0x00F5, "o"},   {0x00F8, "o"},    {0x00FD, "y"},
    {0x00FE, "th"},   {0x0132, "IJ"},  {0x0133, "ij"},  {0x0149, "'n"},   {0x0150, "\x99"},
    {0x0151, "\x94"}, {0x0152, "OE"},  {0x0153, "oe"},  {0x0170, "\x9A"}, {0x0171, "\x81"},
    {0x0218, "S"},    {0x0219, "s"},   {0x021A, "T"},   {0x021B, "t"},    {0x02BC, "'"},
    {0x02C6, "^"},    {0x02DC, "~"},   {0x1680, " "},   {0x1E9E, "SS"},   {0x2000, " "},
    {0x2001, " "},    {0x2002, " "},   {0x2003, " "},   {0x2004, " "},    {0x2005, " "},
    {0x2006, " "},    {0x2007, " "},   {0x2008, " "},   {0x2009, " "},    {0x200A, " "},
    {0x200B, ""},     {0x200C, ""},    {0x200D, ""},    {0x2010, "-"},    {0x2011, "-"},
    {0x2012, "-"},    {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},    {0x2018, "'"},
    {0x2019, "'"},    {0x201A, "'"},   {0x201B, "'"},   {0x201C, "\""},   {0x201D, "\""},
    {0x201E, "\""},   {0x201F, "\""},  {0x2026, "..."}, {0x202F, " "},    {0x2032, "'"},
    {0x2033, "\""},   {0x2039, "<"},   {0x203A, ">"},   {0x2044, "/"},    {0x205F, " "},
    {0x2060, ""},     {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2192, "->"},   {0x2212, "-"},
    {0x25CB, "o"},    {0x3000, " "},   {0xFEFF, ""},
};

// Replacement searches this table by halving, which would miss an entry that is out of order; a
// misplaced new entry therefore fails to compile.
static_assert(std::is_sorted(std::begin(kRest), std::end(kRest),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

// Bytes whose glyph must not be read back as the byte: it would end or split a line.
bool SplitsLines(std::uint8_t b) {
  // Of the four glyphs with these bytes, ○ and → have entries in kRest, while ◙ and ♪ end up as
  // "?".
  return b == 0x09 || b == 0x0A || b == 0x0D || b == 0x1A;
}

std::string_view Replacement(char32_t c) {
  if (c >= 0x100 && c < 0x180) {
    // The table holds 128 letters, one per code point: š (U+0161) is index 0x61 and gives "s",
    // while ŉ (U+0149) finds "*" and goes on to kRest.
    const char base = kExtendedA[c - 0x100];
    if (base != '*') return kExtendedA.substr(c - 0x100, 1);
  }
  const auto* it = std::lower_bound(std::begin(kRest), std::end(kRest), c,
                                    [](const auto& entry, char32_t v) { return entry.first < v; });
  // lower_bound stops at the first entry not below `c`, which may be another character: U+2016
  // lands on U+2018, fails this test and becomes "?".
  if (it != std::end(kRest) && it->first == c) return it->second;
  return "?";
}

}  // namespace

bool AppendCp437(std::string& out, char32_t c) {
  // Control characters pass here too, so a real line feed stays one; SplitsLines holds back only
  // glyphs from above this range.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return false;
  }
  if (const auto b = UnicodeToCp437(c); b && !SplitsLines(*b)) {
    out.push_back(static_cast<char>(*b));
    return false;
  }
  // The substitute can be empty, as for the soft hyphen: `out` then stays as it was, yet the
  // result is still true.
  out.append(Replacement(c));
  return true;
}

}  // namespace kvn
