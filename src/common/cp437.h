// Code page 437: the byte set of every text file and of every screen cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvn {

// The Unicode character that CP437 byte `b` shows on a DOS screen (0x00 is a blank,
// 0x01..0x1F are the classic glyphs such as ☺ and ►, 0x7F is ⌂).
char32_t Cp437ToUnicode(std::uint8_t b);

// The CP437 byte for a Unicode character, or nothing when CP437 lacks it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// CP437 text to UTF-8 for the terminal. Control bytes CR, LF and TAB stay control
// bytes so that console lines keep their layout.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 text (such as a German literal of the source code) as CP437 bytes; a
// character that CP437 lacks goes through the replacement table (cp437_replacement.h),
// bytes that are no UTF-8 become "?". Console lines, log lines and file texts are
// CP437, so literals with umlauts pass through this on their way out.
std::string Utf8ToCp437(std::string_view utf8);

// UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kvn
