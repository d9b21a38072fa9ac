// Where the program's own files live (KELVAN.INI, signatures, taglines, origins,
// tearlines, macros, the log), always with a trailing "/":
//   1. $KELVAN_DIR when it is set and not empty;
//   2. the directory of the running executable when KELVAN.INI lies there;
//   3. $XDG_CONFIG_HOME/kelvane/, or ~/.config/kelvane/; without a home, the
//      executable's directory.
#pragma once

#include <optional>
#include <string>

namespace kvn {

struct ProgramDirInputs {
  std::optional<std::string> kelvan_dir;       // $KELVAN_DIR
  std::string exe_dir;                         // with trailing "/"
  bool ini_beside_exe = false;                 // KELVAN.INI (any case) in exe_dir
  std::optional<std::string> xdg_config_home;  // $XDG_CONFIG_HOME
  std::optional<std::string> home;             // $HOME
};

// The rule above as a pure function.
std::string ChooseProgramDir(const ProgramDirInputs& in);

// The directory of the running executable, from /proc/self/exe, with trailing "/".
std::string ExecutableDir();

// The rule applied to this process.
std::string ProgramDir();

// The German lines of a usage text that name the program directory and its rule.
std::string ProgramDirUsageLines(const std::string& program_dir);

}  // namespace kvn
