/*
 * Ties keys to the selection commands in one table and puts that table into a one-row view.
 * Entries with an empty text bind their key without showing a label, as Home and End do.
 */
#include "ui/status_items.h"

#include "selection/selection_logic.h"
#include "tv/keys.h"

namespace kvn {

std::vector<tv::TStatusItem> SelectionStatusItems() {
  // "\xB3" is the vertical line │ that frames the two editing items.
  return {
      {"Shuffle ~S~ig", tv::kbAltS, cmShuffleSig},
      {"~T~ag", tv::kbAltT, cmShuffleTag},
      {"~O~rigin", tv::kbAltO, cmShuffleOrigin},
      {"~A~lles", tv::kbAltA, cmShuffleAll},
      {"\xB3 ~Einfg~-Neu", tv::kbIns, cmNewEntry},
      {"~E~dit \xB3", tv::kbAltE, cmEditEntry},
      {"~F10~ Save", tv::kbF10, cmSaveList},
      {"", tv::kbHome, cmFirstEntry},
      {"", tv::kbEnd, cmLastEntry},
  };
}

std::unique_ptr<tv::TStatusLine> MakeSelectionStatusLine(const tv::TRect& extent) {
  tv::TRect line = extent;
  // The lower edge is exclusive: for rows 0 to 25 the line spans 24 to 25.
  line.a.y = line.b.y - 1;
  return std::make_unique<tv::TStatusLine>(line, SelectionStatusItems());
}

}  // namespace kvn
