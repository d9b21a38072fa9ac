/*
 * Turns the way a run ended into a process exit code.
 */
#include "cli/exit_status.h"

#include "cli/options.h"
#include "common/text.h"

namespace kvn {

namespace {

// The equal length keeps the index inside kDetailed and refuses "Detailed " with a trailing blank.
// Only `value` is folded, so kDetailed has to stay in capitals.
bool SaysDetailed(std::string_view value) {
  constexpr std::string_view kDetailed = "DETAILED";
  if (value.size() != kDetailed.size()) return false;
  for (std::size_t i = 0; i < value.size(); ++i)
    if (FoldAZ(value[i]) != kDetailed[i]) return false;
  return true;
}

}  // namespace

int ExitCodeOf(RunEnd end, ExitStyle style) {
  if (style == ExitStyle::kClassic) return end == RunEnd::kUsage ? kUsageExitCode : 0;
  switch (end) {
    case RunEnd::kDone:
      return 0;
    case RunEnd::kNotWritten:
      return kExitNotWritten;
    case RunEnd::kUsage:
      return kExitUsage;
    case RunEnd::kBufferUnchanged:
      return kExitBufferUnchanged;
    case RunEnd::kSetup:
      return kExitSetup;
  }
  // Reached only by a value that is no enumerator, as each case returns.
  return 0;
}

int FileErrorExitCode(int dos_error, ExitStyle style) {
  return style == ExitStyle::kDetailed ? dos_error : 0;
}

// Either source is enough: "classic" in the environment does not undo "Detailed" in `ini_value`.
ExitStyle ChooseExitStyle(const std::optional<std::string>& env, std::string_view ini_value) {
  return (env && SaysDetailed(*env)) || SaysDetailed(ini_value) ? ExitStyle::kDetailed
                                                                : ExitStyle::kClassic;
}

}  // namespace kvn
