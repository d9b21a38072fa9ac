// The options of kelvan: a first parameter that begins with "--". One table, so that
// every option is found, listed and refused in the same way.
#pragma once

#include <string_view>

#include "cli/exit_status.h"
#include "entry/command_line.h"

namespace kvn {

class Console;

struct EntryOption {
  std::string_view name;  // "--help"
  // Runs the option with the whole command line; returns the exit code in `style`.
  int (*run)(const CommandLine& line, Console& console, ExitStyle style);
};

// The option named exactly `word`, or nullptr.
const EntryOption* FindEntryOption(std::string_view word);

}  // namespace kvn
