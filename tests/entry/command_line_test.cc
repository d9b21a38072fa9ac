#include "entry/command_line.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(CommandLineTest, ModeAndSwitches) {
  struct Case {
    std::vector<std::string> params;
    bool tearline, log, check;
  } cases[] = {
      {{"kelvan", "PUFFER.PP", "/tl"}, true, false, false},
      {{"kelvan", "PUFFER.PP", "/TLX"}, true, false, false},
      {{"kelvan", "/TL", "PUFFER.PP"}, false, false, false},
      {{"kelvan", "PUFFER.PP", "/TL/LOG"}, true, true, false},
      {{"kelvan", "PUFFER.PP", "/TL/LOG/CHECK"}, true, true, true},
      {{"kelvan", "PUFFER.PP", "/TL", "/check", "/log"}, true, true, true},
      {{"kelvan", "/LOG/PUFFER", "/TL"}, true, true, false},  // parameter 1 is searched too
      {{"kelvan"}, false, false, false},
      {{"kelvan", "MSG"}, false, false, false},
  };
  for (const auto& c : cases) {
    CommandLine line(c.params);
    EXPECT_EQ(IsTearlineMode(line), c.tearline) << c.params.size();
    TearlineSwitches s = ReadSwitches(line);
    EXPECT_EQ(s.log, c.log);
    EXPECT_EQ(s.check, c.check);
  }
}

}  // namespace
}  // namespace kvn
