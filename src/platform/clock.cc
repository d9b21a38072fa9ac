#include "platform/clock.h"

#include <ctime>

namespace kvn {

DateTime SystemClock::Now() const {
  // The exact clock: a coarse one runs up to a tick behind, which at the first moment of
  // a minute (or of a year) gives the one before, and so does every whole minute under
  // faketime. A reading costs little beside a mail's work.
  timespec tv{};
  clock_gettime(CLOCK_REALTIME, &tv);
  if (tv.tv_sec != second_) {
    std::tm local{};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &local);
    local_ = DateTime{local.tm_year + 1900,
                      local.tm_mon + 1,
                      local.tm_mday,
                      local.tm_hour,
                      local.tm_min,
                      local.tm_sec,
                      0};
    second_ = tv.tv_sec;
  }
  DateTime now = local_;
  now.hundredths = static_cast<int>(tv.tv_nsec / 10000000);
  return now;
}

}  // namespace kvn
