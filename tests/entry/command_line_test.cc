/*
 * Runs a table of argument lists through CommandLine, which IsTearlineMode and ReadSwitches then
 * read, so that each row pins the mode and both switches. The switches match in either case and
 * may be joined in one argument or stand apart.
 */
#include "entry/command_line.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(CommandLineTest, ModeAndSwitches) {
  struct Case {
    // The program name comes first, as in argv, so PUFFER.PP is parameter 1; a /TL in that place
    // does not select the mode.
    std::vector<std::string> params;
    bool tearline, log, check;
  } cases[] = {
      {{"kelvan", "PUFFER.PP", "/tl"}, true, false, false},
      {{"kelvan", "PUFFER.PP", "/TLX"}, true, false, false},
      {{"kelvan", "/TL", "PUFFER.PP"}, false, false, false},
      {{"kelvan", "PUFFER.PP", "/TL/LOG"}, true, true, false},
      {{"kelvan", "PUFFER.PP", "/TL/LOG/CHECK"}, true, true, true},
      {{"kelvan", "PUFFER.PP", "/TL", "/check", "/log"}, true, true, true},
      // Parameter 1 is a path: its directories never read as switches.
      {{"kelvan", "/srv/point/logs/PUFFER", "/TL"}, true, false, false},
      {{"kelvan", "sub/checkout/PUFFER", "/TL"}, true, false, false},
      {{"kelvan", "/LOG/CHECK", "/TL"}, true, false, false},
      {{"kelvan", "/srv/logs/PUFFER", "/TL", "/LOG"}, true, true, false},
      {{"kelvan", "PUFFER.PP", "/TL", "x/check/y"}, true, false, true},
      {{"kelvan"}, false, false, false},
      {{"kelvan", "MSG"}, false, false, false},
  };
  for (const auto& c : cases) {
    CommandLine line(c.params);
    // Names the failing row, since the loop goes on after a failure.
    std::string words;
    for (const auto& p : c.params) words += " " + p;
    SCOPED_TRACE(words);
    EXPECT_EQ(IsTearlineMode(line), c.tearline);
    TearlineSwitches s = ReadSwitches(line);
    EXPECT_EQ(s.log, c.log);
    EXPECT_EQ(s.check, c.check);
  }
}

}  // namespace
}  // namespace kvn
