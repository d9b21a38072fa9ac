// The small modal editor for one tagline or origin: an input line prefilled with a
// text, OK and Abbruch. The caller decides where the result goes.
#pragma once

#include <string>

#include "tv/application.h"

namespace kvn {

enum class EntryKind { kTagline, kOrigin };

// "Edit TagLine", "New TagLine", "Edit Origin" or "New Origin".
std::string EditEntryTitle(bool edit, EntryKind kind);

// Runs the editor on the desktop of `app` with `text` (cut to 75 characters). Returns
// the confirmed text, or an empty text when the user cancelled.
std::string EditEntry(tv::TApplication& app, const std::string& text, bool edit, EntryKind kind);

}  // namespace kvn
