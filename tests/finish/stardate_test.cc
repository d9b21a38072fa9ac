/*
 * Checks the conversion of a date and time into stardate text. The number is a base for the year
 * plus 5 for each day, plus 0.00347 for each minute, plus 1 from March on while the leap flag is
 * set. The plain function takes that flag by reference; Stardate keeps it from call to call, which
 * matters for 1980, where the order of calls changes the result.
 */
#include "finish/stardate.h"

#include <gtest/gtest.h>

#include "fixed_clock.h"

namespace kvn {
namespace {

DateTime At(int year, int month, int day, int hour, int minute) {
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return t;
}

// For 15 August 1997 the base 8665 grows by 226 days * 5 = 1130 and by 1 for the flag, giving
// 9796. The 870 minutes add 3.01890, and as zeros right after the point are dropped, the text is
// 9799.18.
TEST(StardateTest, Moments) {
  struct Case {
    const char* what;
    DateTime now;
    const char* text;
    bool leap_after;
  } cases[] = {
      {"15 August 1997, 14:30", At(1997, 8, 15, 14, 30), "9799.18", true},
      {"20 May 1996, 18:45", At(1996, 5, 20, 18, 45), "7533.90", false},
      {"1 March 2001, 00:00", At(2001, 3, 1, 0, 0), "6266.00", true},
      {"00:01", At(1996, 1, 1, 0, 1), "6835.34", false},
      {"00:02", At(1996, 1, 1, 0, 2), "6835.69", false},
      {"00:03", At(1996, 1, 1, 0, 3), "6835.10", false},
      {"23:59 adds the whole part 4", At(1996, 1, 1, 23, 59), "6839.99", false},
      {"31 December 1997, 23:59: no wrap", At(1997, 12, 31, 23, 59), "10490.99", true},
      {"leap flag only from March on", At(1997, 2, 28, 0, 0), "8955.00", true},
      {"1 March 2000: no extra 1", At(2000, 3, 1, 0, 0), "4435.00", false},
      {"seconds are not used", DateTime{1996, 1, 1, 0, 1, 59, 99}, "6835.34", false},
  };
  for (const auto& c : cases) {
    bool leap = false;
    EXPECT_EQ(StardateText(c.now, leap), c.text) << c.what;
    EXPECT_EQ(leap, c.leap_after) << c.what;
  }
}

// From 1996 to 1997 the base grows by 366 * 5 = 1830, from 1997 to 1998 by 1825. That would be
// 10490, but a year's start drops the 10000 and gives 490.
TEST(StardateTest, YearBases) {
  struct Case {
    int year;
    const char* first_of_january;  // year base + 5 for the first day
    bool leap;
  } cases[] = {
      {1981, "9445.00", false}, {1984, "4920.00", false}, {1985, "6750.00", true},
      {1988, "2225.00", false}, {1989, "4055.00", true},  {1995, "5010.00", false},
      {1996, "6835.00", false}, {1997, "8665.00", true},  {1998, "490.00", false},
      {1999, "2315.00", false}, {2000, "4140.00", false}, {2001, "5970.00", true},
      {2002, "7795.00", false},
  };
  for (const auto& c : cases) {
    bool leap = !c.leap;  // every year after 1980 sets the flag anew
    EXPECT_EQ(StardateText(At(c.year, 1, 1, 0, 0), leap), c.first_of_january) << c.year;
    EXPECT_EQ(leap, c.leap) << c.year;
  }
}

TEST(StardateTest, Year1980KeepsTheFlagOfTheCallBefore) {
  Stardate stardate;
  EXPECT_FALSE(stardate.leap_flag());
  // The flag is still false here. After the 1997 call has set it, the same date gives 1 more.
  EXPECT_EQ(stardate.Text(At(1980, 3, 1, 0, 0)), "7915.00");
  EXPECT_EQ(stardate.Text(At(1997, 1, 1, 0, 0)), "8665.00");
  EXPECT_TRUE(stardate.leap_flag());
  EXPECT_EQ(stardate.Text(At(1980, 3, 1, 0, 0)), "7916.00");
  EXPECT_EQ(stardate.Text(FixedClock(At(1998, 3, 1, 0, 0))), "785.00");
  EXPECT_FALSE(stardate.leap_flag());
}

// Every minute of a day against exact decimal arithmetic: t = minutes * 347 / 100000.
TEST(StardateTest, DigitRuleOverTheWholeDay) {
  for (int minutes = 0; minutes < 24 * 60; ++minutes) {
    const int scaled = minutes * 347;  // t in units of 0.00001
    // Adding 100000 and cutting off the leading 1 keeps the zeros: minute 3 gives 1041, so
    // "01041", then "1041" and the digits "10".
    std::string fraction = std::to_string(100000 + scaled % 100000).substr(1);
    fraction.erase(0, fraction.find_first_not_of('0'));
    const std::string digits = fraction.empty() ? "00" : (fraction + "0").substr(0, 2);
    bool leap = false;
    EXPECT_EQ(StardateText(At(1996, 1, 1, minutes / 60, minutes % 60), leap),
              std::to_string(6835 + scaled / 100000) + "." + digits)
        << minutes;
  }
}

}  // namespace
}  // namespace kvn
