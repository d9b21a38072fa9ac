/*
 * Compares a key event with the title's hot key, first as its Alt code, then, only in
 * post-processing, as the folded character.
 */
#include "tv/hot_key.h"

#include "common/text.h"
#include "tv/draw_buffer.h"
#include "tv/keys.h"

namespace kvn::tv {

bool HotKeyPressed(std::string_view title, const TEvent& ev, bool post_process) {
  const std::uint8_t c = HotKey(title);
  if (c == 0) return false;
  if (GetAltCode(c) != 0 && ev.key_down.key_code == GetAltCode(c)) return true;
  return post_process && FoldAZ(ev.key_down.CharCode()) == c;
}

}  // namespace kvn::tv
