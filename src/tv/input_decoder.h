// Terminal input bytes to key and mouse events: a pure function, so that every
// sequence can be tested as a table.
//
// Handled: UTF-8 characters, or single bytes of the locale's charset (both turned into
// CP437 the same way; a character CP437 lacks is refused),
// control keys (Enter, Tab, Backspace, Ctrl+letter), ESC + character as Alt+character,
// CSI and SS3 sequences of xterm, tmux, rxvt and the Linux console (arrows, Home, End,
// Insert, Delete, Page Up/Down, F1-F12, with Shift/Alt/Ctrl modifiers), Shift+Tab, and
// SGR (1006) and X10 mouse reports.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "tv/event.h"

namespace kvn::tv {

// How bytes from 0x80 up are read: as UTF-8, or (under a locale whose charset is not
// UTF-8) one byte per character, `high[byte - 0x80]` giving its Unicode character or 0
// where the charset has none.
struct TInputCharset {
  bool utf8 = true;
  std::array<char32_t, 128> high{};

  static const TInputCharset& Utf8();
};

struct TDecodedInput {
  std::vector<TEvent> events;
  std::size_t consumed = 0;  // bytes used; the rest is an incomplete sequence
};

// Decodes what `bytes` holds. An incomplete sequence at the end is left unconsumed,
// unless `at_timeout` says that no further byte came within the ESC delay: then a lone
// ESC is the Esc key, ESC + one character is Alt+character, and other cut sequences
// are dropped.
TDecodedInput DecodeInput(std::string_view bytes, bool at_timeout,
                          const TInputCharset& charset = TInputCharset::Utf8());

}  // namespace kvn::tv
