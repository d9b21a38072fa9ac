/*
 * Draws a box from four separate text views, so that two edges can have one attribute and the
 * other two another. The two color functions choose that pair, InsertBox creates the edges in a
 * group, and PlaceBox gives them text and position. PlaceBox can be called again with the same
 * edges whenever the rectangle changes.
 */
#include "ui/boxes.h"

#include <memory>
#include <string>
#include <utility>

#include "ui/color_text.h"

namespace kvn {

namespace {

constexpr std::uint8_t kHorizontal = 196;  // ─
constexpr std::uint8_t kVertical = 179;    // │

// A column text of `h` characters: `first`, verticals, `last`.
std::string ColumnText(int h, std::uint8_t first, std::uint8_t last) {
  std::string s(static_cast<std::size_t>(h > 0 ? h : 0), static_cast<char>(kVertical));
  // The last character is written second, so with h = 1 it replaces the first one; h = 0 gives an
  // empty text with no front or back to write.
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

BoxEdges InsertBox(tv::TGroup& group, const tv::TRect& r, BoxColors colors) {
  const auto insert_edge = [&group](std::uint8_t attr) {
    return group.Insert(std::make_unique<ColorText>(tv::TRect{}, std::string(), attr));
  };
  // A braced list runs its parts in order: top, bottom, left, right.
  const BoxEdges edges{insert_edge(colors.top_left), insert_edge(colors.bottom_right),
                       insert_edge(colors.top_left), insert_edge(colors.bottom_right)};
  // The edges were created with an empty rectangle and no text, so they show nothing until this
  // call.
  PlaceBox(edges, r);
  return edges;
}

void PlaceBox(const BoxEdges& edges, const tv::TRect& r) {
  const int w = r.Width();
  const int h = r.Height();
  // The horizontal text is two characters longer than its edge and is cut there.
  const std::string horizontal(static_cast<std::size_t>(w > 0 ? w : 0),
                               static_cast<char>(kHorizontal));
  const int ax = r.a.x, ay = r.a.y, bx = r.b.x, by = r.b.y;
  edges.top->SetText(horizontal);
  edges.bottom->SetText(horizontal);
  edges.left->SetText(ColumnText(h, 218, 192));   // ┌ │ └
  edges.right->SetText(ColumnText(h, 191, 217));  // ┐ │ ┘
  // Top and bottom leave out the corners, which belong to the side columns. For r = (2,1)-(10,5)
  // the top covers columns 3 to 8, while the left edge takes column 2 and the right edge column 9,
  // both in rows 1 to 4.
  edges.top->ChangeBounds({ax + 1, ay, bx - 1, ay + 1});
  edges.bottom->ChangeBounds({ax + 1, by - 1, bx - 1, by});
  edges.left->ChangeBounds({ax, ay, ax + 1, by});
  edges.right->ChangeBounds({bx - 1, ay, bx, by});
}

}  // namespace kvn
