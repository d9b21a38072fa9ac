// The stardate that replaces "$STARDATE": a number with two decimals made from the
// date and the time of day by the program's own formula.
//
//   year base b: 7615 for 1980, then 1825 per elapsed year and 5 more every fourth
//     year from 1985 on (1985, 1989, ... 1997, 2001), kept below 10000;
//   leap flag: set in exactly those years (1985, 1989, ...), kept as it was in 1980;
//   I = b + 5 * days before the month (+1 from March on with the leap flag)
//         + 5 * day + whole part of t,   t = (60 * hour + minute) * 0.00347;
//   digits: the first two significant digits of the fraction of t (00 when it is 0),
//     so 0.0189 gives 18, not 01.
// The integer part is not wrapped again and may exceed 9999 late in a year.
#pragma once

#include <string>

#include "platform/clock.h"

namespace kvn {

// The stardate text of `now`. Reads and sets `leap_flag`, the one value the formula
// carries from one call to the next (false at program start).
std::string StardateText(const DateTime& now, bool& leap_flag);

// The stardate with its leap flag, for one run of the program.
class Stardate {
 public:
  std::string Text(const DateTime& now) { return StardateText(now, leap_flag_); }
  std::string Text(const Clock& clock) { return Text(clock.Now()); }
  bool leap_flag() const { return leap_flag_; }

 private:
  bool leap_flag_ = false;
};

}  // namespace kvn
