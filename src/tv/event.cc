/*
 * Builds events from a default TEvent, so that payloads not filled in keep their zero values and
 * `what` tells which one counts.
 */
#include "tv/event.h"

namespace kvn::tv {

TEvent TEvent::Key(std::uint16_t key_code, std::uint8_t control_key_state) {
  TEvent ev;
  ev.what = evKeyDown;
  ev.key_down.key_code = key_code;
  ev.key_down.control_key_state = control_key_state;
  return ev;
}

TEvent TEvent::Command(std::uint16_t command, void* info) {
  TEvent ev;
  ev.what = evCommand;
  ev.message.command = command;
  ev.message.info_ptr = info;
  return ev;
}

TEvent TEvent::Broadcast(std::uint16_t command, void* info) {
  TEvent ev = Command(command, info);
  // Replaces the evCommand set by Command; with that left in, a group would send the event through
  // the three focus phases.
  ev.what = evBroadcast;
  return ev;
}

TEvent TEvent::MouseAt(std::uint16_t what, TPoint where, std::uint8_t buttons, bool double_click) {
  TEvent ev;
  ev.what = what;
  ev.mouse.where = where;
  ev.mouse.buttons = buttons;
  ev.mouse.double_click = double_click;
  return ev;
}

}  // namespace kvn::tv
