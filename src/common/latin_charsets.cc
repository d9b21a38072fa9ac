/*
 * Converts between bytes of three Latin charsets and Unicode. The tables hold only what differs
 * from Latin-1, where a byte is its own code point. The way back searches the forward mapping, so
 * a table change serves both directions.
 */
#include "common/latin_charsets.h"

namespace kvn {

namespace {

constexpr char32_t kUndefined = kUnicodeReplacement;

// Windows-1252 from 0x80 to 0x9F.
constexpr char32_t kWindows1252High[32] = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

// Where Latin-9 differs from Latin-1.
struct Latin9Change {
  std::uint8_t byte;
  char32_t c;
};
constexpr Latin9Change kLatin9Changes[] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};

}  // namespace

char32_t LatinToUnicode(LatinCharset charset, std::uint8_t b) {
  switch (charset) {
    case LatinCharset::kLatin1:
      break;
    case LatinCharset::kLatin9:
      for (const Latin9Change& change : kLatin9Changes)
        if (change.byte == b) return change.c;
      break;
    case LatinCharset::kWindows1252:
      // The range test keeps the index within 0 to 31: 0x80 takes entry 0, U+20AC.
      if (b >= 0x80 && b < 0xA0) return kWindows1252High[b - 0x80];
      break;
  }
  return b;
}

std::optional<std::uint8_t> UnicodeToLatin(LatinCharset charset, char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  // Without this test U+FFFD would match the first undefined Windows-1252 byte and come back as
  // 0x81.
  if (c == kUndefined) return std::nullopt;
  // The counter is wider than a byte, which would wrap after 0xFF and never end the loop.
  for (unsigned b = 0x80; b < 0x100; ++b)
    if (LatinToUnicode(charset, static_cast<std::uint8_t>(b)) == c)
      return static_cast<std::uint8_t>(b);
  return std::nullopt;
}

}  // namespace kvn
