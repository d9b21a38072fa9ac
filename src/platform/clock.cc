#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

namespace kvn {

DateTime SystemClock::Now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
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
  now.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return now;
}

}  // namespace kvn
