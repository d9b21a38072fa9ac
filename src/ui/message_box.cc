/*
 * Builds a dialog with a static text and a default OK button, and returns once it is closed; the
 * result is dropped because there is nothing to decide.
 */
#include "ui/message_box.h"

#include <memory>

#include "tv/button.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/flat_button.h"

namespace kvn {

void ShowMessageBox(tv::TApplication& app, const std::string& title, const std::string& text) {
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 72, 10), title);
  // Centring makes the rectangle's origin irrelevant; only its size of 72 by 10 counts.
  dialog->options |= tv::ofCentered;
  dialog->flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));
  dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 70, 7), text));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(30, 7, 41, 8), "O~K~", tv::cmOK, tv::bfDefault));
  dialog->ResetCurrent();
  app.ExecuteDialog(std::move(dialog), nullptr);
}

}  // namespace kvn
