// The command line of kelvan: the run mode and the switches of the tearline mode.
#pragma once

#include <string>
#include <vector>

namespace kvn {

class CommandLine {
 public:
  explicit CommandLine(std::vector<std::string> params) : params_(std::move(params)) {}
  CommandLine(int argc, char** argv) : params_(argv, argv + argc) {}

  // Parameter i, counted from 1 (0 is the program); empty when absent.
  std::string Param(std::size_t i) const { return i < params_.size() ? params_[i] : ""; }
  std::size_t Count() const { return params_.empty() ? 0 : params_.size() - 1; }

 private:
  std::vector<std::string> params_;
};

// Tearline mode when parameter 2 contains "/TL" in any case; only parameter 2 counts.
bool IsTearlineMode(const CommandLine& line);

struct TearlineSwitches {
  bool log = false;    // some parameter from 2 on contains "/LOG"
  bool check = false;  // some parameter from 2 on contains "/CHECK"
};

// Parameter 1 is the poll buffer's path, which "/" divides into directories
// ("/srv/point/logs/PUFFER"), so only the parameters after it are searched for switches.
TearlineSwitches ReadSwitches(const CommandLine& line);

}  // namespace kvn
