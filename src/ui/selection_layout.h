// Where every view of the selection dialog lies for a dialog of a given size. The
// bounds are fixed for an 80 x 23 dialog (an 80 x 25 screen); a taller dialog gives
// its extra rows to the preview and a shorter one takes them from it, a wider one
// widens the tagline, origin and preview boxes to its right edge (their scroll bars
// go with them). Everything left of the tagline box keeps its place. A pure function
// of the size, so a burst of resizes always ends in the layout of the last size.
#pragma once

#include <string>

#include "tv/geometry.h"

namespace kvn {

// The smallest screen the dialog fits: 80 columns and 22 rows leave a two-line preview.
inline constexpr int kMinScreenColumns = 80;
inline constexpr int kMinScreenRows = 22;

// "Terminal zu klein: mindestens 80 x 22" (UTF-8): what a smaller screen shows instead.
std::string TooSmallText();

// A framed list: its box, the scroll bar on the box's right edge (empty for none), the
// list and the label or title on the box's top edge.
struct ListPlace {
  tv::TRect box;
  tv::TRect bar;
  tv::TRect list;
  tv::TRect label;
};

struct SelectionLayout {
  ListPlace signatures;
  ListPlace taglines;
  ListPlace origins;  // only used while origins are shown
  ListPlace preview;
  tv::TRect button_box;
  tv::TRect ok_button;
  tv::TRect cancel_button;
};

// `size` is the dialog's size (the desktop's extent: the screen less two rows).
SelectionLayout LayoutSelectionDialog(tv::TPoint size, bool origins_shown);

}  // namespace kvn
