/*
 * Builds the 16-bit codes of Alt and Ctrl combinations from a character: letters go through a
 * table of scan codes, digits are counted on from the first digit code.
 */
#include "tv/keys.h"

#include <array>

namespace kvn::tv {
namespace {

// Scan codes of the letters A..Z on the PC keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int LetterIndex(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a';
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  return -1;
}

}  // namespace

std::uint16_t GetAltCode(std::uint8_t ch) {
  const int letter = LetterIndex(ch);
  if (letter >= 0) return static_cast<std::uint16_t>(kLetterScan[letter] << 8);
  if (ch == '0') return kbAlt0;
  if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>(kbAlt1 + ((ch - '1') << 8));
  return 0;
}

std::uint16_t GetCtrlCode(std::uint8_t ch) {
  const int letter = LetterIndex(ch);
  if (letter < 0) return 0;
  // 'c' and 'C' both have index 2 and scan code 0x2E, so the result is 0x2E03, which is kbCtrlC.
  return static_cast<std::uint16_t>((kLetterScan[letter] << 8) | (letter + 1));
}

}  // namespace kvn::tv
