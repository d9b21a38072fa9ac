// Stands in for the screen in a build without the UI framework.
#include "platform/console.h"
#include "ui/selection_screen.h"

namespace kvn {

int RunSelectionScreen(HostState&, Settings&, const std::string&, const Clock&, Random&) {
  Console::Standard().WriteLine("Auswahldialog fehlt in diesem Build");
  return 0;
}

}  // namespace kvn
