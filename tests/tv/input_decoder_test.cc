// Terminal bytes to events, as a table: plain and UTF-8 characters, control keys, Alt
// with the ESC prefix, the special keys in their xterm, tmux, rxvt and console forms,
// mouse reports, and the ESC delay.
#include "tv/input_decoder.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "tv/keys.h"

namespace kvn::tv {
namespace {

using kvn::test::PrintTo;

// One row of the decoding table. name becomes part of the generated test name, so it has to be
// unique and made of letters and digits.
struct KeyCase {
  const char* name;
  // A hex escape swallows every hex digit that follows it, so rows in which a, e or a digit comes
  // after an escape split the literal, as in "\x1b" "e". Joined, it would be read as one larger
  // escape.
  std::string bytes;
  // True stands for the ESC delay having run out. Then no more bytes are expected and a pending
  // prefix has to be settled: a lone ESC becomes kbEsc, where before the timeout it yields nothing
  // and stays unconsumed.
  bool at_timeout;
  std::vector<std::uint16_t> keys;  // the key codes decoded
  // Bytes used up, counted from the front. What is left belongs to a sequence still arriving and
  // is to be offered again with the next bytes: "q\x1b[" gives 'q' and consumes 1, leaving the two
  // bytes of the cut sequence.
  std::size_t consumed;
};

// Keeps key-down events and drops other kinds, so a stray mouse event would not show up in a
// comparison of key lists.
std::vector<std::uint16_t> KeysOf(const TDecodedInput& d) {
  std::vector<std::uint16_t> keys;
  for (const TEvent& ev : d.events) {
    if (ev.what == evKeyDown) keys.push_back(ev.key_down.key_code);
  }
  return keys;
}

class DecodeKeys : public ::testing::TestWithParam<KeyCase> {};

// Keys and consumed bytes are checked separately because neither follows from the other. The euro
// sign is three bytes and gives three keys, E, U and R; "\x1b[99~x" uses 6 bytes for the single
// key 'x'. The cut sequence "\x1b[1;" gives no key either way, but consumes 0 bytes while waiting
// and all 4 at the timeout.
TEST_P(DecodeKeys, GiveTheClassicCodes) {
  const KeyCase& c = GetParam();
  const TDecodedInput d = DecodeInput(c.bytes, c.at_timeout);
  EXPECT_EQ(KeysOf(d), c.keys);
  EXPECT_EQ(d.consumed, c.consumed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DecodeKeys, ::testing::Values(
    KeyCase{"PlainLetters", "aZ", false, {'a', 'Z'}, 2},
    KeyCase{"Space", " ", false, {' '}, 1},
    KeyCase{"Enter", "\r", false, {kbEnter}, 1},
    KeyCase{"EnterAsLineFeed", "\n", false, {kbEnter}, 1},
    KeyCase{"Tab", "\t", false, {kbTab}, 1},
    KeyCase{"BackspaceDel", "\x7f", false, {kbBack}, 1},
    KeyCase{"BackspaceCtrlH", "\x08", false, {kbBack}, 1},
    KeyCase{"CtrlY", "\x19", false, {0x1519}, 1},
    KeyCase{"CtrlCAndCtrlZAreKeys", "\x03\x1a", false, {kbCtrlC, kbCtrlZ}, 2},
    KeyCase{"Utf8Umlaut", "\xc3\xa4", false, {0x84}, 2},
    KeyCase{"Utf8Sharp", "\xc3\x9f", false, {0xE1}, 2},
    KeyCase{"Utf8BoxChar", "\xe2\x94\x82", false, {0xB3}, 3},
    KeyCase{"Utf8EuroAsEur", "\xe2\x82\xac", false, {'E', 'U', 'R'}, 3},  // not in CP437
    KeyCase{"Utf8LowQuote", "\xe2\x80\x9e", false, {'"'}, 3},
    KeyCase{"Utf8Emoji", "\xf0\x9f\x98\x80", false, {'?'}, 4},
    KeyCase{"Utf8OverlongDropped", "\xe0\x80\x80" "a", false, {'a'}, 4},
    KeyCase{"Utf8Incomplete", "\xc3", false, {}, 0},
    KeyCase{"Utf8IncompleteAtTimeout", "\xc3", true, {}, 1},
    KeyCase{"Utf8Invalid", "\xff" "a", false, {'a'}, 2},
    KeyCase{"EscAloneWaits", "\x1b", false, {}, 0},
    KeyCase{"EscAloneAtTimeout", "\x1b", true, {kbEsc}, 1},
    KeyCase{"EscEsc", "\x1b\x1b", true, {kbEsc, kbEsc}, 2},
    KeyCase{"AltS", "\x1bs", false, {kbAltS}, 2},
    KeyCase{"AltUpperT", "\x1bT", false, {kbAltT}, 2},
    KeyCase{"AltE", "\x1b" "e", false, {kbAltE}, 2},
    KeyCase{"AltK", "\x1bk", false, {kbAltK}, 2},
    KeyCase{"AltA", "\x1b" "a", false, {kbAltA}, 2},
    KeyCase{"AltDigit", "\x1b" "1", false, {kbAlt1}, 2},
    KeyCase{"AltLowerO", "\x1bo", false, {kbAltO}, 2},
    KeyCase{"AltUpperOWaitsForSs3", "\x1bO", false, {}, 0},
    KeyCase{"AltUpperOAtTimeout", "\x1bO", true, {kbAltO}, 2},
    KeyCase{"AltBracketAtTimeout", "\x1b[", true, {0x5B}, 2},
    KeyCase{"CutSequenceAtTimeoutIsDropped", "\x1b[1;", true, {}, 4},
    KeyCase{"CutSequenceWaits", "\x1b[1;", false, {}, 0},
    KeyCase{"UpDownRightLeft", "\x1b[A\x1b[B\x1b[C\x1b[D", false, {kbUp, kbDown, kbRight, kbLeft}, 12},
    KeyCase{"Ss3Arrows", "\x1bOA\x1bOD", false, {kbUp, kbLeft}, 6},
    KeyCase{"HomeEndXterm", "\x1b[H\x1b[F", false, {kbHome, kbEnd}, 6},
    KeyCase{"HomeEndSs3", "\x1bOH\x1bOF", false, {kbHome, kbEnd}, 6},
    KeyCase{"HomeEndTmux", "\x1b[1~\x1b[4~", false, {kbHome, kbEnd}, 8},
    KeyCase{"HomeEndRxvt", "\x1b[7~\x1b[8~", false, {kbHome, kbEnd}, 8},
    KeyCase{"InsertDelete", "\x1b[2~\x1b[3~", false, {kbIns, kbDel}, 8},
    KeyCase{"PageUpDown", "\x1b[5~\x1b[6~", false, {kbPgUp, kbPgDn}, 8},
    KeyCase{"F1ToF4Ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", false, {kbF1, kbF2, kbF3, kbF4}, 12},
    KeyCase{"F1Tilde", "\x1b[11~", false, {kbF1}, 5},
    KeyCase{"F5", "\x1b[15~", false, {kbF5}, 5},
    KeyCase{"F10", "\x1b[21~", false, {kbF10}, 5},
    KeyCase{"F12", "\x1b[24~", false, {kbF12}, 5},
    KeyCase{"F1Console", "\x1b[[A", false, {kbF1}, 4},
    KeyCase{"ShiftTab", "\x1b[Z", false, {kbShiftTab}, 3},
    KeyCase{"CtrlLeftRight", "\x1b[1;5D\x1b[1;5C", false, {kbCtrlLeft, kbCtrlRight}, 12},
    KeyCase{"CtrlPageDown", "\x1b[6;5~", false, {kbCtrlPgDn}, 6},
    KeyCase{"ShiftF1", "\x1b[1;2P", false, {kbShiftF1}, 6},
    KeyCase{"AltF1", "\x1b[1;3P", false, {kbAltF1}, 6},
    KeyCase{"ShiftInsert", "\x1b[2;2~", false, {kbShiftIns}, 6},
    KeyCase{"ShiftRightKeepsTheCode", "\x1b[1;2C", false, {kbRight}, 6},
    KeyCase{"KeypadEnter", "\x1bOM", false, {kbEnter}, 3},
    KeyCase{"UnknownSequenceIsSkipped", "\x1b[99~x", false, {'x'}, 6},
    KeyCase{"BracketedPasteMarksAreSkipped", "\x1b[200~ab\x1b[201~", false, {'a', 'b'}, 14},
    KeyCase{"KeyAfterACompleteSequence", "\x1b[Aq", false, {kbUp, 'q'}, 4},
    KeyCase{"SequenceCutByTheRead", "q\x1b[", false, {'q'}, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& param_info) { return param_info.param.name; });
// clang-format on

TEST(DecodeInput, ModifierStatesAreReported) {
  // Shift+Right has the same key code as Right, so the state bits are what tells them apart.
  const TDecodedInput shift = DecodeInput("\x1b[1;2C", false);
  // Fatal on purpose: the next lines index events[0], which must not happen on an empty list.
  ASSERT_EQ(shift.events.size(), 1u);
  EXPECT_EQ(shift.events[0].key_down.control_key_state & kbShift, kbShift);
  const TDecodedInput alt = DecodeInput("\x1bx", false);
  ASSERT_EQ(alt.events.size(), 1u);
  EXPECT_EQ(alt.events[0].key_down.key_code, kbAltX);
  // Any bit of kbAltShift is enough here, whereas the Shift check above wants all bits of kbShift
  // set.
  EXPECT_NE(alt.events[0].key_down.control_key_state & kbAltShift, 0);
}

// Expected event for one mouse report. Reports count cells from 1 and events from 0, so "10;5"
// becomes {9, 4}.
struct MouseCase {
  const char* name;
  std::string bytes;
  std::uint16_t what;
  TPoint where;
  // Buttons held after the event, hence 0 for a release and for the wheel.
  std::uint8_t buttons;
  // Stays 0 for events other than evMouseWheel.
  int wheel;
};

class DecodeMouse : public ::testing::TestWithParam<MouseCase> {};

// In the SGR form a final M is a press and a final m a release; 32 added to the button number
// marks motion and 64 the wheel. The X10 form sends three bytes, each offset by 32, with cells
// counted from 1: column 4 is sent as 33 + 4. Its release code, 35 - 32 = 3, does not say which
// button was let go.
TEST_P(DecodeMouse, ReportsBecomeMouseEvents) {
  const MouseCase& c = GetParam();
  const TDecodedInput d = DecodeInput(c.bytes, false);
  ASSERT_EQ(d.events.size(), 1u);
  // The whole report has to be used up, or its tail would be decoded as typed characters.
  EXPECT_EQ(d.consumed, c.bytes.size());
  const TEvent& ev = d.events[0];
  EXPECT_EQ(ev.what, c.what);
  EXPECT_EQ(ev.mouse.where, c.where);
  EXPECT_EQ(ev.mouse.buttons, c.buttons);
  EXPECT_EQ(ev.mouse.wheel, c.wheel);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DecodeMouse, ::testing::Values(
    MouseCase{"SgrLeftPress", "\x1b[<0;10;5M", evMouseDown, {9, 4}, mbLeftButton, 0},
    MouseCase{"SgrLeftRelease", "\x1b[<0;10;5m", evMouseUp, {9, 4}, 0, 0},
    MouseCase{"SgrRightPress", "\x1b[<2;1;1M", evMouseDown, {0, 0}, mbRightButton, 0},
    MouseCase{"SgrDrag", "\x1b[<32;80;25M", evMouseMove, {79, 24}, mbLeftButton, 0},
    MouseCase{"SgrWheelUp", "\x1b[<64;3;3M", evMouseWheel, {2, 2}, 0, mwUp},
    MouseCase{"SgrWheelDown", "\x1b[<65;3;3M", evMouseWheel, {2, 2}, 0, mwDown},
    MouseCase{"X10Press", std::string("\x1b[M") + char(32) + char(33 + 4) + char(33 + 2), evMouseDown, {4, 2}, mbLeftButton, 0},
    MouseCase{"X10Release", std::string("\x1b[M") + char(35) + char(33) + char(33), evMouseUp, {0, 0}, 0, 0}),
    [](const ::testing::TestParamInfo<MouseCase>& param_info) { return param_info.param.name; });
// clang-format on

// Under a single-byte locale each byte from 0x80 up is one character of its charset,
// turned into CP437 as UTF-8 characters are: here Latin-1, whose bytes are their code.
TEST(DecodeInput, LocaleBytesReadInTheLocaleCharset) {
  TInputCharset latin1;
  latin1.utf8 = false;
  // high is indexed by byte minus 0x80. Byte 0xE4 sits at index 0x64 and maps to U+00E4, which
  // CP437 has as 0x84. The counter is wider than a byte so that it can reach 0x100 and end the
  // loop.
  for (char32_t b = 0x80; b < 0x100; ++b) latin1.high[b - 0x80] = b;
  // high keeps its default contents here. The last row expects a high byte to be consumed without
  // giving a key, while the 'a' after it still arrives.
  TInputCharset ascii;
  ascii.utf8 = false;
  struct Case {
    const char* name;
    std::string bytes;
    // A reference, so both charsets have to be declared before the table and outlive it.
    const TInputCharset& charset;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {"umlaut", "\xe4", latin1, {0x84}},
      {"sharp s", "\xdf", latin1, {0xE1}},
      {"not UTF-8 even where it looks so", "\xc3\xa4", latin1, {'A', '?'}},
      {"Alt with an umlaut keeps the character", "\x1b\xf6", latin1, {0x94}},
      {"no character in ASCII",
       "\xe4"
       "a",
       ascii,
       {'a'}},
  };
  // With the UTF-8 reading off, C3 A4 is two characters, Ã and ¤. CP437 has neither: the first
  // falls back to 'A', the second to '?'. ESC before 0xF6 gives the plain character 0x94, with
  // both bytes consumed.
  for (const Case& c : cases) {
    const TDecodedInput d = DecodeInput(c.bytes, false, c.charset);
    // The rows share one test, so the name is added to the message to show which one failed.
    EXPECT_EQ(KeysOf(d), c.keys) << c.name;
    EXPECT_EQ(d.consumed, c.bytes.size()) << c.name;
  }
}

// Three bytes introduce the report and one of its three data bytes has come. Consuming anything
// now would leave the last two bytes, once they arrive, to be taken for typed text.
TEST(DecodeInput, X10ReportWaitsForItsThreeBytes) {
  EXPECT_EQ(DecodeInput("\x1b[M ", false).consumed, 0u);
  EXPECT_TRUE(DecodeInput("\x1b[M ", false).events.empty());
}

}  // namespace
}  // namespace kvn::tv
