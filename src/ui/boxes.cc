#include "ui/boxes.h"

#include <memory>
#include <string>

#include "ui/color_text.h"

namespace kvn {

namespace {

constexpr std::uint8_t kHorizontal = 196;  // ─
constexpr std::uint8_t kVertical = 179;    // │

// A column text of `h` characters: `first`, verticals, `last`.
std::string ColumnText(int h, std::uint8_t first, std::uint8_t last) {
  std::string s(static_cast<std::size_t>(h > 0 ? h : 0), static_cast<char>(kVertical));
  if (h > 0) {
    s.front() = static_cast<char>(first);
    s.back() = static_cast<char>(last);
  }
  return s;
}

}  // namespace

BoxColors InsetBoxColors(int color_group) {
  switch (color_group) {
    case 0:
      return {0x10, 0x1F};
    case 1:
      return {0x30, 0x3F};
    default:
      return {0x08, 0x07};
  }
}

BoxColors RaisedBoxColors(int color_group) {
  switch (color_group) {
    case 0:
      return {0x1F, 0x10};
    case 1:
      return {0x3F, 0x30};
    default:
      return {0x7F, 0x70};
  }
}

void InsertBox(tv::TGroup& group, const tv::TRect& r, BoxColors colors) {
  const int w = r.Width();
  const int h = r.Height();
  // The horizontal text is two characters longer than its edge and is cut there.
  const std::string horizontal(static_cast<std::size_t>(w > 0 ? w : 0),
                               static_cast<char>(kHorizontal));
  const std::string left = ColumnText(h, 218, 192);   // ┌ │ └
  const std::string right = ColumnText(h, 191, 217);  // ┐ │ ┘
  const int ax = r.a.x, ay = r.a.y, bx = r.b.x, by = r.b.y;
  group.Insert(std::make_unique<ColorText>(tv::TRect(ax + 1, ay, bx - 1, ay + 1), horizontal,
                                           colors.top_left));
  group.Insert(std::make_unique<ColorText>(tv::TRect(ax + 1, by - 1, bx - 1, by), horizontal,
                                           colors.bottom_right));
  group.Insert(std::make_unique<ColorText>(tv::TRect(ax, ay, ax + 1, by), left, colors.top_left));
  group.Insert(
      std::make_unique<ColorText>(tv::TRect(bx - 1, ay, bx, by), right, colors.bottom_right));
}

}  // namespace kvn
