/*
 * Draws 64-bit numbers from four words of state that Seed fills and Next advances, so equal seeds
 * give equal draws.
 */
#include "platform/random.h"

namespace kvn {

namespace {
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

std::uint32_t SeedFromTime(const DateTime& t) {
  return (static_cast<std::uint32_t>(t.second & 0xFF) << 24) |
         (static_cast<std::uint32_t>(t.hundredths & 0xFF) << 16) |
         (static_cast<std::uint32_t>(t.hour & 0xFF) << 8) |
         static_cast<std::uint32_t>(t.minute & 0xFF);
}

void DefaultRandom::Seed(std::uint32_t seed) {
  std::uint64_t x = seed;
  // Each word mixes a different x, and the mixing maps no two inputs to one value, so the state is
  // never all zero, where the generator would stay stuck.
  for (auto& word : s_) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

std::uint64_t DefaultRandom::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t DefaultRandom::PickBelow(std::uint64_t n) {
  if (n == 0) return 0;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n);
  // For n = 10 the largest 64-bit value leaves 5, so the top six values are drawn again.
  std::uint64_t v;
  do {
    v = Next();
  } while (v >= limit);
  return v % n;
}

}  // namespace kvn
