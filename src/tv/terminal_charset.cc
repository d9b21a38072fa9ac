#include "tv/terminal_charset.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string_view>

#include "common/cp437.h"

namespace kvn::tv {
namespace {

// The line-drawing letter of a CP437 character, 0 for none. Double lines become single
// ones: the set has no double lines, and the cell keeps its place.
char AcsLetter(std::uint8_t ch) {
  // Box drawing 179..218 (│ ┤ ╡ ... ┘ ┌) as the single-line piece with the same ends.
  constexpr std::string_view kBox = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
  if (ch >= 179 && ch <= 218) return kBox[ch - 179];
  switch (ch) {
    case 16:  // ►
    case 26:  // →
      return '+';
    case 17:  // ◄
    case 27:  // ←
      return ',';
    case 30:  // ▲
    case 24:  // ↑
      return '-';
    case 31:  // ▼
    case 25:  // ↓
      return '.';
    case 176:  // ░
      return 'h';
    case 177:  // ▒
    case 178:  // ▓
      return 'a';
    case 219:  // █
    case 254:  // ■
      return '0';
    default:
      return 0;
  }
}

// Characters the line-drawing set also has, used where the locale lacks them.
char AcsFallback(char32_t code) {
  switch (code) {
    case U'°':
      return 'f';
    case U'±':
      return 'g';
    case U'≤':
      return 'y';
    case U'≥':
      return 'z';
    case U'π':
      return '{';
    case U'£':
      return '}';
    case U'·':
    case U'∙':
    case U'•':
      return '~';
    case U'♦':
      return '`';
    default:
      return 0;
  }
}

}  // namespace

TGlyphTable MakeGlyphTable(bool utf8, const std::function<bool(char32_t)>& representable) {
  TGlyphTable table;
  for (int b = 0; b < 256; ++b) {
    const auto ch = static_cast<std::uint8_t>(b);
    TGlyph& g = table[static_cast<std::size_t>(b)];
    const char32_t code = ch == 0 ? U' ' : Cp437ToUnicode(ch);
    // Without UTF-8 the line-drawing set comes before a code the locale can show.
    if (utf8) {  // NOLINT(bugprone-branch-clone)
      g.code = code;
    } else if (const char acs = AcsLetter(ch)) {
      g.acs = acs;
    } else if (representable(code)) {
      g.code = code;
    } else if (const char fallback = AcsFallback(code)) {
      g.acs = fallback;
    } else {
      g.code = U'?';
    }
  }
  return table;
}

namespace {

bool CodesetIs(std::initializer_list<const char*> names) {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return false;
  for (const char* name : names) {
    if (std::strcmp(codeset, name) == 0) return true;
  }
  return false;
}

// LANG=C and POSIX: plain ASCII, whatever the C library does with other bytes.
bool LocaleIsAscii() {
  return CodesetIs({"ANSI_X3.4-1968", "ASCII", "US-ASCII"});
}

}  // namespace

bool LocaleIsUtf8() {
  return CodesetIs({"UTF-8", "utf8"});
}

TGlyphTable LocaleGlyphTable() {
  const bool ascii = LocaleIsAscii();
  return MakeGlyphTable(LocaleIsUtf8(), [ascii](char32_t code) {
    if (ascii) return code < 0x80;
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto wc = static_cast<wchar_t>(code);
    return std::wcrtomb(buf, wc, &state) != static_cast<std::size_t>(-1) && wcwidth(wc) == 1;
  });
}

TInputCharset LocaleInputCharset() {
  if (LocaleIsUtf8()) return TInputCharset::Utf8();
  TInputCharset charset;
  charset.utf8 = false;
  if (LocaleIsAscii()) return charset;  // no byte from 0x80 up is a character
  for (int b = 0x80; b < 0x100; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wc = 0;
    std::mbstate_t state{};
    if (std::mbrtowc(&wc, &byte, 1, &state) == 1) {
      charset.high[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(wc);
    }
  }
  return charset;
}

}  // namespace kvn::tv
