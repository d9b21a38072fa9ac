/*
 * Pins down how text is made fit to show on a terminal: TerminalSafe turns control characters and
 * bytes that are no UTF-8 into "?", while Cp437Shown turns CP437 bytes, control bytes included,
 * into UTF-8 glyphs.
 */
#include "common/terminal_text.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(TerminalSafeTest, OnlyShowableCharactersPass) {
  const struct {
    const char* what;
    // A std::string, as the nul case holds four bytes and a C string would end after "a".
    std::string in;
    std::string out;
  } cases[] = {
      {"plain and umlauts", "/home/jörg/Grüße €.txt", "/home/jörg/Grüße €.txt"},
      {"a title sequence", "\x1b]0;TITEL\x07", "?]0;TITEL?"},
      {"clear screen", "a\x1b[2Jb", "a?[2Jb"},
      {"tab, cr, lf", "a\tb\rc\nd", "a?b?c?d"},
      {"nul and del", std::string("a\0b\x7f", 4), "a?b?"},
      {"c1 controls as characters",
       "a\xC2\x9B"
       "2J\xC2\x85",
       "a?2J?"},
      {"bytes that are no utf-8", "K\xF6ln \xFF", "K?ln ?"},
      {"a cut sequence", "a\xE2\x82", "a??"},
      {"nbsp is text",
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalSafe(c.in), c.out) << c.what;
}

TEST(Cp437ShownTest, EveryByteIsItsGlyph) {
  EXPECT_EQ(Cp437Shown("\x1b[2J"), "←[2J");
  EXPECT_EQ(Cp437Shown("a\tb"), "a○b");
  EXPECT_EQ(Cp437Shown("Gr\x81\xE1"
                       "e \xC4"),
            "Grüße ─");
  // The glyphs hold no control characters, so TerminalSafe has nothing to replace.
  EXPECT_EQ(TerminalSafe(Cp437Shown("\x01\x1b\x7f\x9b")), Cp437Shown("\x01\x1b\x7f\x9b"));
}

}  // namespace
}  // namespace kvn
