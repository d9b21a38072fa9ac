// The system clock as an interface, so that tests fix the date and the time.
#pragma once

namespace kvn {

struct DateTime {
  int year = 1980;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// Local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;

 private:
  // The local date and time of the last second asked for: a clock read many times a
  // second (once per stamped mail) converts each second only once.
  mutable long long second_ = -1;
  mutable DateTime local_;
};

}  // namespace kvn
