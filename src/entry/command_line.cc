/*
 * Looks for switches inside parameters in any case, so "/tl/log" as parameter 2 gives both the
 * tearline mode and the log.
 */
#include "entry/command_line.h"

#include "common/text.h"

namespace kvn {

bool IsTearlineMode(const CommandLine& line) {
  return ContainsNoCase("/TL", line.Param(2));
}

TearlineSwitches ReadSwitches(const CommandLine& line) {
  TearlineSwitches switches;
  for (std::size_t i = 2; i <= line.Count(); ++i) {
    if (ContainsNoCase("/LOG", line.Param(i))) switches.log = true;
    if (ContainsNoCase("/CHECK", line.Param(i))) switches.check = true;
  }
  return switches;
}

}  // namespace kvn
