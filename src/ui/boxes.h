// Inset and raised boxes: four ColorText edges around a rectangle, the top and left in
// one attribute and the bottom and right in another, so a box looks sunk into the
// dialog or lifted out of it.
#pragma once

#include <cstdint>

#include "tv/geometry.h"
#include "tv/group.h"

namespace kvn {

struct BoxColors {
  std::uint8_t top_left;
  std::uint8_t bottom_right;
};

// By the dialog's colour group (0 blue, 1 cyan, 2 black; anything else counts as 2).
BoxColors InsetBoxColors(int color_group);
BoxColors RaisedBoxColors(int color_group);

class ColorText;

// The four edge views of one box; they belong to the group they were inserted into.
struct BoxEdges {
  ColorText* top = nullptr;
  ColorText* bottom = nullptr;
  ColorText* left = nullptr;
  ColorText* right = nullptr;
};

// Inserts, in this order, the top, bottom, left and right edge of `r` into `group`.
BoxEdges InsertBox(tv::TGroup& group, const tv::TRect& r, BoxColors colors);
// Moves the edges of a box to `r`, with edge texts of the new lengths.
void PlaceBox(const BoxEdges& edges, const tv::TRect& r);

}  // namespace kvn
