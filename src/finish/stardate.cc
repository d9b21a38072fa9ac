#include "finish/stardate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace kvn {

namespace {

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::int64_t kBase1980 = 7615;
constexpr std::int64_t kPerYear = 1825;
constexpr std::int64_t kWrap = 10000;
// Exactly as the formula has it, not 5/1440.
constexpr double kPerMinute = 0.00347;

// The first two significant digits of `fraction` (0 <= fraction < 1) as they stand in
// its scientific form with 11 significant digits, e.g. 1.8900000000E-02 gives "18".
std::string LeadingDigits(double fraction) {
  if (fraction == 0.0) return "00";
  char text[32];
  std::snprintf(text, sizeof text, "%.10E", fraction);
  return {text[0], text[2]};
}

}  // namespace

std::string StardateText(const DateTime& now, bool& leap_flag) {
  const std::int64_t n = std::max(0, now.year - 1980);
  std::int64_t base = kBase1980;
  if (n >= 1) {
    base = (kBase1980 + kPerYear * n + 5 * ((n - 1) / 4)) % kWrap;
    leap_flag = n >= 5 && (n - 1) % 4 == 0;
  }
  const int month = std::clamp(now.month, 1, 12);
  std::int64_t month_part = 5 * static_cast<std::int64_t>(kDaysBeforeMonth[month - 1]);
  if (leap_flag && month >= 3) month_part += 1;
  const std::int64_t day_part = 5 * static_cast<std::int64_t>(now.day);
  const double t = static_cast<double>(60 * now.hour + now.minute) * kPerMinute;
  const double whole = static_cast<double>(static_cast<std::int64_t>(t));
  const std::int64_t integer = base + month_part + day_part + static_cast<std::int64_t>(whole);
  return std::to_string(integer) + "." + LeadingDigits(t - whole);
}

}  // namespace kvn
