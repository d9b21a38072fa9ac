// The one way from a Unicode character to CP437 text: for UTF-8 files, for typed keys
// and for the program's own literals.
//
// A character that CP437 has becomes its byte, except the glyphs CP437 shows for TAB, LF,
// CR and Ctrl-Z (○ ◙ ♪ →): read back as those bytes they would split or end the text.
// Those and the characters CP437 lacks go through this table:
//   „ “ ” ″ ‟ → "       ‚ ‘ ’ ′ ‛ ´ ʼ → '       ‹ › → < >   (« » are CP437's own)
//   ‐ ‑ ‒ – — ― − ¯ → -    … → ...    € → EUR    ™ → TM    © → (c)    ® → (R)
//   → → ->    ○ → o    × → x    ¦ → |    ¨ → "    ¸ → ,    ¹ ³ → 1 3    ¾ → 3/4
//   spaces U+1680, U+2000..U+200A, U+202F, U+205F, U+3000 → blank (U+00A0 stays
//   CP437's own no-break space, byte 255); soft hyphen, zero-width characters and the
//   byte-order mark vanish
//   letters with marks that CP437 lacks → the base letter (š → s, ł → l, Ã → A), or
//   the nearer letter CP437 has (ő → ö, ű → ü, Ő → Ö, Ű → Ü); Œ œ → OE oe, Ĳ ĳ → IJ ij,
//   ẞ → SS, Þ þ → Th th, Ð ð → D d, ŉ → 'n, ș ț → s t
//   anything else → ?
// One character never becomes more than three bytes.
#pragma once

#include <string>

namespace kvn {

// Appends the CP437 text of `c` to `out`; true when it is a replacement rather than the
// character itself. Characters below U+0080 are their own byte.
bool AppendCp437(std::string& out, char32_t c);

}  // namespace kvn
