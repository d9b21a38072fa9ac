/*
 * Fills one line of cells, clipping at both ends, and reads the "~" markers of hot-key texts.
 * MoveStr is MoveBuf over the whole text, while MoveCStr switches colours at each marker; CStrLen
 * gives the matching width for layout.
 */
#include "tv/draw_buffer.h"

#include "common/text.h"

namespace kvn::tv {

int TDrawBuffer::MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count) {
  int done = 0;
  for (int i = indent; i < indent + count && i < kMaxWidth; ++i) {
    // Cells left of the buffer are skipped but use up the count: indent -2 with count 5 fills
    // cells 0 to 2 and returns 3.
    if (i < 0) continue;
    if (ch != 0) (*this)[i].ch = ch;
    if (attr != 0) (*this)[i].attr = attr;
    ++done;
  }
  return done;
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
  return MoveBuf(indent, str, attr, static_cast<int>(str.size()));
}

int TDrawBuffer::MoveBuf(int indent, std::string_view str, std::uint8_t attr, int count) {
  int done = 0;
  for (int k = 0; k < count && k < static_cast<int>(str.size()); ++k) {
    const int i = indent + k;
    if (i >= kMaxWidth) break;
    if (i < 0) continue;
    (*this)[i].ch = static_cast<std::uint8_t>(str[static_cast<std::size_t>(k)]);
    if (attr != 0) (*this)[i].attr = attr;
    ++done;
  }
  return done;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, std::uint16_t attrs) {
  const auto normal = static_cast<std::uint8_t>(attrs & 0xFF);
  const auto hot = static_cast<std::uint8_t>(attrs >> 8);
  bool in_hot = false;
  int i = indent;
  for (char c : str) {
    if (c == '~') {
      // A marker takes no column, so i does not advance.
      in_hot = !in_hot;
      continue;
    }
    if (i >= kMaxWidth) break;
    if (i >= 0) {
      (*this)[i].ch = static_cast<std::uint8_t>(c);
      const std::uint8_t attr = in_hot ? hot : normal;
      if (attr != 0) (*this)[i].attr = attr;
    }
    ++i;
  }
  // Counts the columns passed, including those left of column 0, so a caller can place text behind
  // it.
  return i - indent;
}

void TDrawBuffer::PutChar(int indent, std::uint8_t ch) {
  if (indent >= 0 && indent < kMaxWidth) (*this)[indent].ch = ch;
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < kMaxWidth) (*this)[indent].attr = attr;
}

int CStrLen(std::string_view str) {
  int n = 0;
  for (char c : str) {
    if (c != '~') ++n;
  }
  return n;
}

std::uint8_t HotKey(std::string_view str) {
  const auto p = str.find('~');
  // Checks the length before the next character is read, as the marker may end the text.
  if (p == std::string_view::npos || p + 1 >= str.size()) return 0;
  return FoldAZ(static_cast<std::uint8_t>(str[p + 1]));
}

}  // namespace kvn::tv
