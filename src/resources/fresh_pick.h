// The random pick of NoRepeat: it leaves out the entry focused now and the entries chosen
// lately, as long as any other candidate remains.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/random.h"

namespace kvn {

// How lately entry `index` was chosen: 0 for the newest choice, nothing when it was not
// chosen lately.
using RecentRank = std::function<std::optional<std::size_t>(std::size_t index)>;

// An entry below `bound`: uniform (one draw) among those that are neither `current` nor
// chosen lately; when there is none, the least lately chosen of the entries other than
// `current` (uniform among equals), and `current` itself only when it is the one entry.
// 0 for bound 0.
std::size_t PickFresh(std::size_t bound, std::optional<std::size_t> current, const RecentRank& rank,
                      Random& random);

}  // namespace kvn
