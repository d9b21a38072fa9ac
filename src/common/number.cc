/*
 * Reads a number from left to right, first its sign, then its base, then its digits, and gives up
 * at the first character that does not fit.
 */
#include "common/number.h"

namespace kvn {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<SignedNumber> ParseSignedNumber(std::string_view text, std::uint32_t limit) {
  SignedNumber n;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  std::uint32_t base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Refuses empty text and a lone "+", "-" or "$".
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    // HexDigitValue knows both bases, so "A" without a "$" is refused here as 10 >= 10.
    if (digit < 0 || static_cast<std::uint32_t>(digit) >= base) return std::nullopt;
    // Stops at the limit, long before the magnitude could overflow.
    n.magnitude = n.magnitude * base + static_cast<std::uint32_t>(digit);
    if (n.magnitude > limit) return std::nullopt;
  }
  return n;
}

}  // namespace kvn
