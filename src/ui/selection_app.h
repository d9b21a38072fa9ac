// SelectionApp: the application of the interactive mode. Its constructor sets up the
// screen (title line, desktop, status line, the program's colours), runs the
// SelectionDialog once and posts the quit command, so that Run() ends at once.
#pragma once

#include <memory>

#include "selection/selection_context.h"
#include "tv/application.h"
#include "ui/selection_dialog.h"

namespace kvn {

class SelectionApp : public tv::TApplication {
 public:
  SelectionApp(tv::TScreenBackend& backend, SelectionContext& ctx);
  ~SelectionApp() override;

  // The framework's fetch, then the closing rule: a finished dialog that is on screen
  // gets the cancel command and ends its run.
  void GetEvent(tv::TEvent& ev) override;
  // The framework's idle work, then the dialog's idle duties.
  void Idle() override;
  // The title line over the whole screen, inserted at once (only row 0 stays visible).
  std::unique_ptr<tv::TMenuBar> InitMenuBar(const tv::TRect& extent) override;
  std::unique_ptr<tv::TStatusLine> InitStatusLine(const tv::TRect& extent) override;

 private:
  // What the dialog's lists show; outlives the dialog and every view of it.
  ScreenLists lists_;
  SelectionDialog* dialog_ = nullptr;  // set while the dialog exists
};

}  // namespace kvn
