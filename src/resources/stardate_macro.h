// The macro "$STARDATE" in signature lines and message lines. The stardate itself is
// computed elsewhere and handed in, so that this library needs no clock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kvn {

// Gives the stardate text; called once per line that holds the macro.
using StardateProvider = std::function<std::string()>;

// Replaces the first "$STARDATE" (any case) of `line` by the stardate; further
// occurrences stay. The line is kept whole however long it grows: it is the user's mail.
// Without the macro `stardate` is not called. Returns true when the macro was there.
bool ExpandStardateMacro(std::string& line, const StardateProvider& stardate);

// True when `line` holds "$STARDATE" (any case).
bool HasStardateMacro(std::string_view line);

}  // namespace kvn
