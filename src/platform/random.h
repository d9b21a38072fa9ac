// The program's one pseudo-random generator, as an interface so tests fix the draws.
#pragma once

#include <cstdint>
#include <deque>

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
class DefaultRandom : public Random {
 public:
  DefaultRandom() { Seed(0); }
  void Seed(std::uint32_t seed) override;
  std::uint64_t PickBelow(std::uint64_t n) override;

 private:
  std::uint64_t Next();
  std::uint64_t s_[4]{};
};

// Gives the queued values (each reduced below n); 0 once the queue is empty. Seeds are
// recorded. For tests.
class ScriptedRandom : public Random {
 public:
  void Push(std::uint64_t value) { values_.push_back(value); }
  void Seed(std::uint32_t seed) override {
    last_seed = seed;
    ++seeds;
  }
  std::uint64_t PickBelow(std::uint64_t n) override {
    ++picks;
    last_bound = n;
    if (n == 0 || values_.empty()) return 0;
    std::uint64_t v = values_.front();
    values_.pop_front();
    return v % n;
  }

  int seeds = 0;
  int picks = 0;
  std::uint32_t last_seed = 0;
  std::uint64_t last_bound = 0;

 private:
  std::deque<std::uint64_t> values_;
};

}  // namespace kvn
