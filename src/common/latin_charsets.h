// The single-byte charsets of Linux files from before UTF-8: ISO-8859-1 (Latin-1),
// ISO-8859-15 (Latin-9, Latin-1 with €, Š, š, Ž, ž, Œ, œ, Ÿ in eight places) and
// Windows-1252 (Latin-1 with typographic characters in 0x80..0x9F). Bytes below 0x80
// are ASCII in all three.
#pragma once

#include <cstdint>
#include <optional>

namespace kvn {

enum class LatinCharset { kLatin1, kLatin9, kWindows1252 };

inline constexpr char32_t kUnicodeReplacement = 0xFFFD;

// The Unicode character of byte `b`; kUnicodeReplacement for the five bytes
// Windows-1252 leaves undefined.
char32_t LatinToUnicode(LatinCharset charset, std::uint8_t b);

// The byte for `c`, or nothing when the charset lacks it.
std::optional<std::uint8_t> UnicodeToLatin(LatinCharset charset, char32_t c);

}  // namespace kvn
