// Where the program's own files live (KELVAN.INI, signatures, taglines, origins,
// tearlines, macros, the log), always with a trailing "/":
//   1. $KELVAN_DIR when it is set and not empty;
//   2. the directory of the running executable when KELVAN.INI lies there;
//   3. $XDG_CONFIG_HOME/kelvane/ (an absolute path; a relative one is ignored), or
//      ~/.config/kelvane/; without a home, the executable's directory.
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

// Which step of the rule chose the directory.
enum class ProgramDirRule {
  KelvanDir,         // 1.
  BesideExecutable,  // 2.
  ConfigHome,        // 3. $XDG_CONFIG_HOME/kelvane/
  HomeConfig,        // 3. ~/.config/kelvane/
  NoHome,            // 3. without a home: the executable's directory
};

struct ProgramDirChoice {
  std::string dir;  // with trailing "/"
  ProgramDirRule rule = ProgramDirRule::KelvanDir;
};

// The rule above as a pure function.
ProgramDirChoice ChooseProgramDir(const ProgramDirInputs& in);

// The directory of the running executable, from /proc/self/exe, with trailing "/".
std::string ExecutableDir();

// The rule applied to this process; looks only, creates nothing (for --help and the
// setup check).
ProgramDirChoice FindProgramDir();

// The rule applied to this process for a run that works with the files: a folder in
// the user's home is made on first use, so that the first save, macro file or log can
// be written there.
std::string ProgramDir();

// The German name of a rule, for instance "festgelegt durch KELVAN_DIR" (UTF-8).
std::string ProgramDirRuleText(ProgramDirRule rule);

// The German lines of a usage text that name the program directory and its rule, and
// say when the directory or its KELVAN.INI does not exist yet (UTF-8).
std::string ProgramDirUsageLines(const std::string& program_dir);

}  // namespace kvn
