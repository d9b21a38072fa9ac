// Events: mouse, keyboard, commands and broadcasts.
#pragma once

#include <cstdint>

#include "tv/geometry.h"

namespace kvn::tv {

inline constexpr std::uint16_t evNothing = 0x0000;
inline constexpr std::uint16_t evMouseDown = 0x0001;
inline constexpr std::uint16_t evMouseUp = 0x0002;
inline constexpr std::uint16_t evMouseMove = 0x0004;
inline constexpr std::uint16_t evMouseAuto = 0x0008;
inline constexpr std::uint16_t evKeyDown = 0x0010;
inline constexpr std::uint16_t evMouseWheel = 0x0020;
inline constexpr std::uint16_t evCommand = 0x0100;
inline constexpr std::uint16_t evBroadcast = 0x0200;

inline constexpr std::uint16_t evMouse = 0x002F;
inline constexpr std::uint16_t evKeyboard = 0x0010;
inline constexpr std::uint16_t evMessage = 0xFF00;
// Positional events go to the view under the mouse, focused events through the three
// phases (pre-process, focused view, post-process), the rest to every subview.
inline constexpr std::uint16_t positionalEvents = evMouse;
inline constexpr std::uint16_t focusedEvents = evKeyboard | evCommand;

inline constexpr std::uint8_t mbLeftButton = 0x01;
inline constexpr std::uint8_t mbRightButton = 0x02;
inline constexpr std::uint8_t mbMiddleButton = 0x04;

inline constexpr int mwUp = -1;  // wheel direction in TEvent::mouse.wheel
inline constexpr int mwDown = 1;

class TView;

struct TEvent {
  std::uint16_t what = evNothing;
  struct Mouse {
    TPoint where;  // screen cell; views turn it into their own with MakeLocal
    std::uint8_t buttons = 0;
    bool double_click = false;
    int wheel = 0;
    std::uint8_t control_key_state = 0;
  } mouse;
  struct KeyDown {
    std::uint16_t key_code = 0;
    std::uint8_t control_key_state = 0;
    std::uint8_t CharCode() const { return static_cast<std::uint8_t>(key_code & 0xFF); }
    std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(key_code >> 8); }
  } key_down;
  struct Message {
    std::uint16_t command = 0;
    void* info_ptr = nullptr;
  } message;

  void Clear() { what = evNothing; }

  static TEvent Key(std::uint16_t key_code, std::uint8_t control_key_state = 0);
  static TEvent Command(std::uint16_t command, void* info = nullptr);
  static TEvent Broadcast(std::uint16_t command, void* info = nullptr);
  static TEvent MouseAt(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton,
                        bool double_click = false);
};

}  // namespace kvn::tv
