// FlatButton: a one-row push button without shadow, framed by ► and ◄. It follows the
// framework's push-button protocol (default button, hot keys, cmDefault, grab and
// release default, command-set changes) like TButton, but draws flat and takes mouse
// presses on its whole area.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/button.h"
#include "platform/tv/view.h"

namespace kvn {

class FlatButton : public tv::TView {
 public:
  // `flags` are the framework's bfDefault, bfLeftJust, bfBroadcast and bfGrabFocus.
  FlatButton(const tv::TRect& bounds, std::string title, std::uint16_t command, std::uint8_t flags);

  void Draw() override;
  // 10, 11, 12, 13, 14, 14, 14, 15: normal, default, selected, disabled, hot keys, shadow.
  const tv::TPalette& GetPalette() const override;
  void HandleEvent(tv::TEvent& ev) override;
  void SetState(std::uint16_t a_state, bool enable) override;
  virtual void Press();
  void MakeDefault(bool enable);

  std::string title;  // CP437, "~" marks the hot key; at most 80 characters
  std::uint16_t command;
  std::uint8_t flags;
  bool am_default;
};

}  // namespace kvn
