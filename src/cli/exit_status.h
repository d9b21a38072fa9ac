// The exit codes a script can tell apart. By default a run ends as the host always saw
// it: 0, 2 for a command line not understood, and the DOS error number of a failed file
// operation. The detailed style (ExitStatus = Detailed in KELVAN.INI, or
// KELVAN_EXIT_STATUS=Detailed) gives the other ends numbers of their own, those of
// sysexits.h, which no DOS error number uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvn {

enum class ExitStyle { kClassic, kDetailed };

// How a run ended, apart from the file errors that carry their DOS number in both styles.
enum class RunEnd {
  kDone,             // the message written, the buffer stamped, or nothing needed doing
  kNotWritten,       // the dialog was closed without writing
  kUsage,            // a command line not understood
  kBufferUnchanged,  // the tearline mode left the buffer as it was, for whatever reason
  kSetup,            // XP, KELVAN.INI, or no terminal where one is needed
};

inline constexpr int kExitNotWritten = 1;
inline constexpr int kExitUsage = 64;            // EX_USAGE
inline constexpr int kExitBufferUnchanged = 65;  // EX_DATAERR
inline constexpr int kExitSetup = 78;            // EX_CONFIG

// The exit code of `end`: in the classic style 2 for kUsage and 0 for every other end.
int ExitCodeOf(RunEnd end, ExitStyle style);

// A file error that the classic style never reported by its code (a message that cannot
// be opened): its DOS number in the detailed style, 0 in the classic one.
int FileErrorExitCode(int dos_error, ExitStyle style);

// Detailed when the environment's KELVAN_EXIT_STATUS (`env`) or KELVAN.INI's ExitStatus
// (`ini_value`) is "Detailed", in any case.
ExitStyle ChooseExitStyle(const std::optional<std::string>& env, std::string_view ini_value);

// The environment variable that asks for the detailed style.
inline constexpr const char* kExitStatusVariable = "KELVAN_EXIT_STATUS";

}  // namespace kvn
