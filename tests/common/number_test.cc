/*
 * Checks the reading of signed numbers, decimal or hexadecimal after "$", up to a limit given by
 * the caller, and the value of a single hex digit.
 */
#include "common/number.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

// The sign comes before the "$", so "-$A" is minus 10. Hex letters without "$", blanks and a sign
// or "$" without digits are refused. The limit itself is still allowed.
TEST(ParseSignedNumberTest, Table) {
  struct Case {
    std::string_view text;
    bool valid;
    bool negative;
    std::uint32_t magnitude;
  } cases[] = {
      {"0", true, false, 0},     {"42", true, false, 42},
      {"+7", true, false, 7},    {"-3", true, true, 3},
      {"$10", true, false, 16},  {"$fF", true, false, 255},
      {"-$A", true, true, 10},   {"", false, false, 0},
      {"-", false, false, 0},    {"$", false, false, 0},
      {"3x", false, false, 0},   {" 3", false, false, 0},
      {"12A", false, false, 0},  {"1000", true, false, 1000},
      {"1001", false, false, 0},  // beyond the limit of 1000
  };
  for (const auto& c : cases) {
    const auto n = ParseSignedNumber(c.text, 1000);
    ASSERT_EQ(n.has_value(), c.valid) << c.text;
    // A refused text has no value to compare.
    if (!n) continue;
    EXPECT_EQ(n->negative, c.negative) << c.text;
    EXPECT_EQ(n->magnitude, c.magnitude) << c.text;
  }
}

// Both cases of letter count; -1 means no hex digit.
TEST(HexDigitValueTest, DigitsAndLetters) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('g'), -1);
}

}  // namespace
}  // namespace kvn
