// What the selection screen works with for one message: the program-wide state of the
// start-up, the program directory, the clock, the one random generator and the
// stardate of this run, all borrowed (they outlive the screen); and the failure that
// ended it.
#pragma once

#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/random.h"

namespace kvn {

struct SelectionContext {
  HostState& host;
  Settings& settings;
  std::string program_dir;
  const Clock& clock;
  Random& random;
  Stardate& stardate;
  // The file error that ended the screen (the macro file could not be read, the message
  // not be written); ok otherwise. The dialog sets it and closes, its caller reports it.
  IoStatus failure{};
};

}  // namespace kvn
