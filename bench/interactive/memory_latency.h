// How long one random read from memory takes on this machine right now. Loading long
// lists is bound by it, and on a shared machine it changes by a factor of several within
// minutes, so the bench shows it beside its figures.
#pragma once

#include <cstddef>

namespace kvn::bench {

// Nanoseconds per read while chasing a random cycle through `bytes` of memory.
double RandomReadNs(std::size_t bytes);

}  // namespace kvn::bench
