// Two readings of the clock that show the same hundredth of a second.
#pragma once

#include "platform/clock.h"

namespace kvn {

inline bool SameMoment(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}

}  // namespace kvn
