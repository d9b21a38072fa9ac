#include "cli/exit_status.h"
#include "config/config_file.h"
#include "entry/run_modes.h"
#include "platform/environment.h"
#include "platform/program_dir.h"

namespace kvn {

ExitStyle ExitStyleOfThisRun() {
  // Read before XP and the marker are looked at, so that even their problems get the
  // style the user asked for; it creates nothing.
  Settings settings;
  const bool loaded = LoadConfig(FindProgramDir().dir, settings);
  return ChooseExitStyle(GetEnv(kExitStatusVariable), loaded ? settings.ExitStatus : "");
}

}  // namespace kvn
