// Numbers as the user writes them in KELVAN.INI and the board macro file: an optional
// sign ("+" or "-"), then decimal digits, or "$" and hexadecimal digits; nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvn {

// 0..15 for 0-9, A-F and a-f; -1 for every other character.
int HexDigitValue(char c);

struct SignedNumber {
  bool negative = false;
  std::uint32_t magnitude = 0;
};

// `text` as such a number; nothing when it is none (empty, no digits, another
// character anywhere) or when its magnitude exceeds `limit`.
std::optional<SignedNumber> ParseSignedNumber(std::string_view text, std::uint32_t limit);

}  // namespace kvn
