// FlatButton: a one-row push button without shadow, framed by ► and ◄. It keeps the
// framework's push-button protocol (default button, hot keys, cmDefault, grab and
// release default, command-set changes, Press, MakeDefault, SetState) and differs in
// drawing and in taking mouse presses on its whole area.
#pragma once

#include <cstdint>
#include <string>

#include "tv/button.h"

namespace kvn {

class FlatButton : public tv::TButton {
 public:
  // `flags` are the framework's bfDefault, bfLeftJust, bfBroadcast and bfGrabFocus. The
  // title is cut to 80 characters.
  FlatButton(const tv::TRect& bounds, const std::string& title, std::uint16_t command,
             std::uint8_t flags);

  // Row 0 only: ►, the title centred (or from column 2 with bfLeftJust), ◄.
  void Draw() override;
  void HandleEvent(tv::TEvent& ev) override;
};

}  // namespace kvn
