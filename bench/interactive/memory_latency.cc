#include "memory_latency.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

namespace kvn::bench {

double RandomReadNs(std::size_t bytes) {
  // One slot per cache line; each holds the index of the next slot of a random cycle, so
  // every read waits for the one before.
  constexpr std::size_t kSlot = 64 / sizeof(std::size_t);
  const std::size_t n = std::max<std::size_t>(bytes / 64, 2);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin() + 1, order.end(), std::mt19937_64(1));
  std::vector<std::size_t> next(n * kSlot);
  for (std::size_t i = 0; i < n; ++i) next[order[i] * kSlot] = order[(i + 1) % n] * kSlot;
  constexpr int kReads = 1000000;
  std::size_t at = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kReads; ++i) at = next[at];
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  // Keeps the chase from being optimised away.
  volatile std::size_t sink = at;
  (void)sink;
  return took.count() / kReads;
}

}  // namespace kvn::bench
