// The hot key of a "~" title (a button's or a label's) pressed: Alt with the key at any
// time, or the key alone (a..z folded) when the owner passes the event round after the
// focused view has declined it.
#pragma once

#include <string_view>

#include "tv/event.h"

namespace kvn::tv {

bool HotKeyPressed(std::string_view title, const TEvent& ev, bool post_process);

}  // namespace kvn::tv
