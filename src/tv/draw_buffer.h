// One line of cells to be written by a view, and the "~" hot-key text helpers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/screen_buffer.h"

namespace kvn::tv {

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 512;
  TDrawBuffer() : cells_(kMaxWidth) {}

  // Character 0 keeps the characters, attribute 0 keeps the attributes. Writes beyond
  // the buffer are dropped. Each returns the number of cells it touched.
  int MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count);
  int MoveStr(int indent, std::string_view str, std::uint8_t attr);
  // Text with "~" markers: the text between two markers takes the high byte of
  // `attrs`, the rest the low byte.
  int MoveCStr(int indent, std::string_view str, std::uint16_t attrs);
  int MoveBuf(int indent, std::string_view str, std::uint8_t attr, int count);
  void PutChar(int indent, std::uint8_t ch);
  void PutAttribute(int indent, std::uint8_t attr);

  const TCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }
  TCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<TCell> cells_;
};

// Length of a "~" text without its markers.
int CStrLen(std::string_view str);
// The hot key of a "~" text: the character after the first "~", upper-cased (a..z);
// 0 when there is no "~" or it is the last character.
std::uint8_t HotKey(std::string_view str);

}  // namespace kvn::tv
