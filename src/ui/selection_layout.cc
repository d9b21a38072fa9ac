/*
 * Computes the bounds of the dialog's views from its size and builds the text for a screen that is
 * too small.
 */
#include "ui/selection_layout.h"

namespace kvn {

std::string TooSmallText() {
  return "Terminal zu klein: mindestens " + std::to_string(kMinScreenColumns) + " x " +
         std::to_string(kMinScreenRows);
}

SelectionLayout LayoutSelectionDialog(tv::TPoint size, bool origins_shown) {
  const int w = size.x;
  const int h = size.y;
  const int right = w - 1;               // right edge (exclusive) of the text boxes
  // With origins the tagline list covers rows 2 to 7, so its frame ends just above the origin box
  // on row 9.
  const int t = origins_shown ? 8 : 14;  // bottom of the tagline list
  SelectionLayout l;
  l.signatures = {{1, 1, 15, 10}, {14, 2, 15, 9}, {2, 2, 14, 9}, {2, 1, 12, 2}};
  l.taglines = {
      {16, 1, right, t + 1}, {right - 1, 2, right, t}, {17, 2, right - 1, t}, {18, 1, 27, 2}};
  l.origins = {
      {16, 9, right, 15}, {right - 1, 10, right, 14}, {17, 10, right - 1, 14}, {18, 9, 26, 10}};
  // At h = 23 the preview text has rows 16 to 20; at h = 20, only 16 and 17.
  l.preview = {{1, 15, w - 1, h - 1}, {}, {2, 16, w - 2, h - 2}, {2, 15, 20, 16}};
  l.button_box = {1, 10, 15, 15};
  l.ok_button = {2, 11, 13, 12};
  l.cancel_button = {2, 13, 13, 14};
  return l;
}

}  // namespace kvn
