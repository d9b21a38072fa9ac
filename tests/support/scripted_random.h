// A generator that gives the queued values (each reduced below n), 0 once the queue is
// empty, and records the seeds and bounds it was asked for.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/random.h"

namespace kvn {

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
