#include "ui/selection_screen.h"

#include "platform/console.h"

namespace kvn {

// Interim: the screen itself lands with the UI framework.
int RunSelectionScreen(HostState&, Settings&, const std::string&, const Clock&, Random&) {
  Console::Standard().WriteLine("Auswahldialog fehlt in diesem Build");
  return 0;
}

}  // namespace kvn
