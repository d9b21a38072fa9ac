#include "platform/clock.h"

#include <ctime>

namespace kvn {

DateTime SystemClock::Now() const {
  // The coarse clock steps by a few milliseconds, finer than the hundredths asked for, and
  // costs a fraction of an exact reading: the tearline mode asks once per mail.
  timespec tv{};
  clock_gettime(CLOCK_REALTIME_COARSE, &tv);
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
