/*
 * Turns a failed file operation into a ProgramExit.
 */
#include "cli/program_exit.h"

namespace kvn {

void FailWithIoError(const IoStatus& status) {
  throw ProgramExit(status.error, FormatRuntimeError(status));
}

}  // namespace kvn
