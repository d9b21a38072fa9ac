// A clock that always tells the moment it was set to.
#pragma once

#include "platform/clock.h"

namespace kvn {

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime moment) : moment_(moment) {}
  DateTime Now() const override { return moment_; }
  void Set(DateTime moment) { moment_ = moment; }

 private:
  DateTime moment_;
};

}  // namespace kvn
