/*
 * Formats the date numbers unpadded and the time numbers with at least two digits, so day 7 stays
 * 7 but hour 7 becomes 07.
 */
#include "tearline/log_stamp.h"

#include <cstdio>

namespace kvn {

std::string MakeLogStamp(const DateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace kvn
