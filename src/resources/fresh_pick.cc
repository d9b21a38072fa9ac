/*
 * Walks the candidates once, collecting those without a rank and, until the first such entry turns
 * up, those sharing the highest rank, then draws from whichever group applies.
 */
#include "resources/fresh_pick.h"

#include <vector>

namespace kvn {

std::size_t PickFresh(std::size_t bound, std::optional<std::size_t> current, const RecentRank& rank,
                      Random& random) {
  std::vector<std::size_t> fresh;
  std::vector<std::size_t> oldest;  // the least lately chosen so far
  std::size_t oldest_rank = 0;
  for (std::size_t i = 0; i < bound; ++i) {
    if (current && i == *current) continue;
    const std::optional<std::size_t> r = rank(i);
    if (!r) {
      fresh.push_back(i);
    } else if (fresh.empty()) {
      // A higher rank means chosen longer ago: ranks 0, 2, 2 for entries 0 to 2 leave entries 1
      // and 2.
      if (oldest.empty() || *r > oldest_rank) {
        oldest.assign(1, i);
        oldest_rank = *r;
      } else if (*r == oldest_rank) {
        oldest.push_back(i);
      }
    }
  }
  const std::vector<std::size_t>& from = fresh.empty() ? oldest : fresh;
  if (from.empty()) return current && *current < bound ? *current : 0;
  // A single candidate is returned without a draw, so the random sequence does not advance.
  if (from.size() == 1) return from[0];
  return from[static_cast<std::size_t>(random.PickBelow(from.size()))];
}

}  // namespace kvn
