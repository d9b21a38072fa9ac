// The program's one pseudo-random generator, as an interface so tests fix the draws.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace kvn {

class Random {
 public:
  virtual ~Random() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // A whole number from 0 to n - 1, every value equally likely; 0 for n = 0.
  virtual std::uint64_t PickBelow(std::uint64_t n) = 0;
};

// The seed of the time of day: seconds in bits 24..31, hundredths in 16..23, hours in
// 8..15, minutes in 0..7.
std::uint32_t SeedFromTime(const DateTime& t);

// A small, fast generator (xoshiro256**, seeded through splitmix64).
class DefaultRandom final : public Random {
 public:
  DefaultRandom() { Seed(0); }
  void Seed(std::uint32_t seed) override;
  std::uint64_t PickBelow(std::uint64_t n) override;

 private:
  std::uint64_t Next();
  std::uint64_t s_[4]{};
};

}  // namespace kvn
