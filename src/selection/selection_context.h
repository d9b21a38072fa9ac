// What the selection screen works with for one message: the program-wide state of the
// start-up, the program directory, the clock, the one random generator and the
// stardate of this run. All borrowed; they outlive the screen.
#pragma once

#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace kvn {

struct SelectionContext {
  HostState& host;
  Settings& settings;
  std::string program_dir;
  const Clock& clock;
  Random& random;
  Stardate& stardate;
};

}  // namespace kvn
