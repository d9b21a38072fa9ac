// The status line of the selection screen. Its items bind the keys of the dialog's
// commands: a key becomes its command only while the command is enabled.
#pragma once

#include <memory>
#include <vector>

#include "tv/status_line.h"

namespace kvn {

// The nine items, in their order.
std::vector<tv::TStatusItem> SelectionStatusItems();

// The status line on the last row of `extent`.
std::unique_ptr<tv::TStatusLine> MakeSelectionStatusLine(const tv::TRect& extent);

}  // namespace kvn
