// The date and time that head a log block.
#pragma once

#include <string>

#include "platform/clock.h"

namespace kvn {

// "5.3.1997 09:04:07": day and month without a leading zero, the full year, hour,
// minute and second with two digits each.
std::string MakeLogStamp(const DateTime& t);
inline std::string MakeLogStamp(const Clock& clock) {
  return MakeLogStamp(clock.Now());
}

}  // namespace kvn
