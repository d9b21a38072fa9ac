// The one way in and out of both programs: whatever ends a run, the console is flushed,
// every destructor has run, and standard error holds at most one line that says why.
#pragma once

#include <cstdio>
#include <functional>

namespace kvn {

class Console;

// The exit code of a fault in the program itself (EX_SOFTWARE of sysexits.h).
inline constexpr int kSoftwareExitCode = 70;

// Runs `body` and returns its exit code. SIGXFSZ is ignored first, so that a write past
// a file-size limit fails like a full disk (error 101, files left as they were) instead
// of killing the program halfway. How a run that throws ends:
//   ProgramExit     its exit code; its message, when there is one, as a line on `err`;
//   std::bad_alloc  "Fehler: Nicht genug Speicher" on `err`, exit code 0;
//   any other       "Interner Fehler: " and the exception's text on `err`, exit code 70.
// `console` is flushed before anything goes to `err`, on every way out.
int RunMain(Console& console, std::FILE* err, const std::function<int()>& body);

}  // namespace kvn
