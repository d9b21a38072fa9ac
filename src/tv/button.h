// The push-button protocol, and TButton, a push button that follows it.
//
// Protocol: a button posts its command (or broadcasts it with bfBroadcast) when pressed,
// after broadcasting cmRecordHistory. The dialog turns Enter into the cmDefault
// broadcast, which the current default button answers by pressing itself. A button
// without bfDefault that gets the focus broadcasts cmGrabDefault (the default button
// then stops being the default) and cmReleaseDefault when it loses the focus. On
// cmCommandSetChanged each button enables or disables itself by its command.
#pragma once

#include <string>

#include "tv/view.h"

namespace kvn::tv {

inline constexpr std::uint8_t bfNormal = 0x00;
inline constexpr std::uint8_t bfDefault = 0x01;
inline constexpr std::uint8_t bfLeftJust = 0x02;
inline constexpr std::uint8_t bfBroadcast = 0x04;
inline constexpr std::uint8_t bfGrabFocus = 0x08;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, std::uint16_t command, std::uint8_t flags);

  void Draw() override;
  // 10, 11, 12, 13, 14, 14, 14, 15: normal, default, selected, disabled, hot keys,
  // shadow.
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& ev) override;
  void SetState(std::uint16_t a_state, bool enable) override;
  void Press();
  void MakeDefault(bool enable);

  std::string title;  // CP437 with "~" markers
  std::uint16_t command = 0;
  std::uint8_t flags = 0;
  bool am_default = false;
};

}  // namespace kvn::tv
