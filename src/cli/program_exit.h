// The orderly early end of a program: thrown by the program's own run (src/entry,
// boardmak's run), never by library code, and caught by RunMain.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/dos_error.h"

namespace kvn {

// Thrown to end the program early through main, so that every destructor runs (the
// terminal is restored, temporary files are removed) before the process exits.
struct ProgramExit : std::exception {
  explicit ProgramExit(int code, std::string text = {})
      : exit_code(code), message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  int exit_code = 0;
  std::string message;  // written to standard error by main; may be empty
};

// Ends the program with the run-time error report of `status` and its number as the
// exit code.
[[noreturn]] void FailWithIoError(const IoStatus& status);

}  // namespace kvn
