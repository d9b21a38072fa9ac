/*
 * Turns raw terminal bytes into key and mouse events, one sequence at a time. DecodeInput starts a
 * fresh Decoder at each unread position, and One picks the routine for an escape sequence, an Alt
 * prefix or a plain byte. The routine appends its events and sets how many bytes it used, or
 * reports an incomplete sequence without having appended anything. Decoding then stops, and the
 * caller has to present the unconsumed bytes again together with the new ones, since no decoding
 * state survives between calls.
 */
#include "tv/input_decoder.h"

#include <optional>
#include <string>

#include "common/cp437_replacement.h"
#include "common/utf8.h"
#include "tv/keys.h"

namespace kvn::tv {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kMaxSequence = 32;

// Modifier bits of xterm sequences (parameter value - 1).
constexpr int kModShift = 1;
constexpr int kModAlt = 2;
constexpr int kModCtrl = 4;

enum class Step { kDone, kIncomplete };

// Decodes one item at the start of b. used counts from b[0] and has to be at least 1 when a step
// ends as kDone, or the loop in DecodeInput would not advance.
struct Decoder {
  std::string_view b;
  bool at_timeout;
  const TInputCharset& charset;
  std::vector<TEvent>& out;
  std::size_t used = 0;

  std::uint8_t At(std::size_t i) const { return static_cast<std::uint8_t>(b[i]); }

  void Key(std::uint16_t code, std::uint8_t shift = 0) { out.push_back(TEvent::Key(code, shift)); }

  static std::uint8_t ShiftState(int mods) {
    std::uint8_t s = 0;
    if (mods & kModShift) s |= kbShift;
    if (mods & kModCtrl) s |= kbCtrlShift;
    if (mods & kModAlt) s |= kbAltShift;
    return s;
  }

  // The code of a special key under modifiers, as the PC keyboard gives it.
  static std::uint16_t WithMods(std::uint16_t code, int mods) {
    // F1 to F10 have codes 0x100 apart, so fn is 0 to 9 and the modified code lies the same
    // distance from its own F1: Ctrl+F3 gives kbCtrlF1 + 0x200. Other keys get -1.
    const int fn = code >= kbF1 && code <= kbF10 ? (code - kbF1) >> 8 : -1;
    // Ctrl wins over Alt and Alt over Shift when several are held. Ctrl+Shift+Left becomes
    // kbCtrlLeft, while the Shift bit still travels in the state that SpecialKey adds.
    if (mods & kModCtrl) {
      switch (code) {
        case kbLeft:
          return kbCtrlLeft;
        case kbRight:
          return kbCtrlRight;
        case kbHome:
          return kbCtrlHome;
        case kbEnd:
          return kbCtrlEnd;
        case kbPgUp:
          return kbCtrlPgUp;
        case kbPgDn:
          return kbCtrlPgDn;
        case kbIns:
          return kbCtrlIns;
        case kbDel:
          return kbCtrlDel;
        default:
          break;
      }
      if (fn >= 0) return static_cast<std::uint16_t>(kbCtrlF1 + (fn << 8));
    } else if (mods & kModAlt) {
      if (fn >= 0) return static_cast<std::uint16_t>(kbAltF1 + (fn << 8));
    } else if (mods & kModShift) {
      if (code == kbIns) return kbShiftIns;
      if (code == kbDel) return kbShiftDel;
      if (code == kbTab) return kbShiftTab;
      if (fn >= 0) return static_cast<std::uint16_t>(kbShiftF1 + (fn << 8));
    }
    return code;
  }

  void SpecialKey(std::uint16_t code, int mods) { Key(WithMods(code, mods), ShiftState(mods)); }

  static std::optional<std::uint16_t> FinalKey(char f) {
    switch (f) {
      case 'A':
        return kbUp;
      case 'B':
        return kbDown;
      case 'C':
        return kbRight;
      case 'D':
        return kbLeft;
      case 'H':
        return kbHome;
      case 'F':
        return kbEnd;
      case 'P':
        return kbF1;
      case 'Q':
        return kbF2;
      case 'R':
        return kbF3;
      case 'S':
        return kbF4;
      default:
        return std::nullopt;
    }
  }

  static std::optional<std::uint16_t> TildeKey(int n) {
    switch (n) {
      case 1:
      case 7:
        return kbHome;
      case 2:
        return kbIns;
      case 3:
        return kbDel;
      case 4:
      case 8:
        return kbEnd;
      case 5:
        return kbPgUp;
      case 6:
        return kbPgDn;
      case 11:
        return kbF1;
      case 12:
        return kbF2;
      case 13:
        return kbF3;
      case 14:
        return kbF4;
      case 15:
        return kbF5;
      case 17:
        return kbF6;
      case 18:
        return kbF7;
      case 19:
        return kbF8;
      case 20:
        return kbF9;
      case 21:
        return kbF10;
      case 23:
        return kbF11;
      case 24:
        return kbF12;
      default:
        return std::nullopt;
    }
  }

  // An absent number becomes -1 and the result has at least one element, so v[0] can be read
  // unchecked: "1;5" gives 1 and 5, an empty string gives -1.
  static std::vector<int> Params(std::string_view p) {
    std::vector<int> values;
    int v = 0;
    bool any = false;
    for (char c : p) {
      if (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        any = true;
        // The cap keeps a long run of digits from overflowing int in the next multiplication.
        if (v > 100000) v = 100000;
      } else if (c == ';') {
        values.push_back(any ? v : -1);
        v = 0;
        any = false;
      }
    }
    values.push_back(any ? v : -1);
    return values;
  }

  // The low two bits of cb select the button, 4, 8 and 16 are Shift, Alt and Ctrl, 32 marks motion
  // and 64 the wheel. For example, 20 is the left button with Shift and Ctrl. x and y are already
  // zero-based.
  void Mouse(int cb, int x, int y, bool release) {
    TEvent ev;
    ev.mouse.where = {x, y};
    ev.mouse.control_key_state = ShiftState(((cb & 4) ? kModShift : 0) | ((cb & 8) ? kModAlt : 0) |
                                            ((cb & 16) ? kModCtrl : 0));
    const int button = cb & 3;
    const std::uint8_t mask = button == 0   ? mbLeftButton
                              : button == 1 ? mbMiddleButton
                              : button == 2 ? mbRightButton
                                            : 0;
    // The wheel bit is tested first, because wheel reports reuse the button bits for the
    // direction: 64 is up, 65 down.
    if (cb & 64) {
      if (release) return;
      ev.what = evMouseWheel;
      ev.mouse.wheel = button == 0 ? mwUp : mwDown;
    } else if (cb & 32) {
      ev.what = evMouseMove;
      ev.mouse.buttons = mask;
    } else if (release || button == 3) {
      ev.what = evMouseUp;
    } else {
      ev.what = evMouseDown;
      ev.mouse.buttons = mask;
    }
    out.push_back(ev);
  }

  // ESC [ ... : b[0] is ESC, b[1] is '['.
  Step Csi() {
    std::size_t i = 2;
    if (b.size() > 2 && b[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
      if (b.size() < 4) return Incomplete();
      if (b[3] >= 'A' && b[3] <= 'E') Key(static_cast<std::uint16_t>(kbF1 + ((b[3] - 'A') << 8)));
      used = 4;
      return Step::kDone;
    }
    while (i < b.size() && At(i) >= 0x30 && At(i) <= 0x3F) ++i;
    const std::string_view params = b.substr(2, i - 2);
    while (i < b.size() && At(i) >= 0x20 && At(i) <= 0x2F) ++i;
    if (i >= b.size()) {
      // An unfinished sequence of 32 bytes or more is given up even before the timeout, so a
      // stream of parameter bytes cannot hold back input without end.
      if (i >= kMaxSequence) return Drop(i);
      return Incomplete();
    }
    const char final = b[i];
    if (static_cast<std::uint8_t>(final) < 0x40 || static_cast<std::uint8_t>(final) > 0x7E) {
      return Drop(i);  // broken sequence: drop what it had, decode the rest anew
    }
    used = i + 1;
    if (!params.empty() && params[0] == '<') {  // SGR mouse
      if (final == 'M' || final == 'm') {
        const std::vector<int> v = Params(params.substr(1));
        if (v.size() == 3 && v[0] >= 0 && v[1] >= 1 && v[2] >= 1) {
          Mouse(v[0], v[1] - 1, v[2] - 1, final == 'm');
        }
      }
      return Step::kDone;
    }
    if (final == 'M' && params.empty()) {  // X10 mouse: three more bytes
      if (b.size() < i + 4) {
        used = 0;
        return Incomplete();
      }
      // Each byte has 32 added, and columns and rows also count from 1, so 33 is taken off: the
      // bytes ' ', '!', '!' are a left press at 0, 0. Button bits of 3 mean a release, as this
      // format does not tell which button.
      const int cb = At(i + 1) - 32;
      Mouse(cb, At(i + 2) - 33, At(i + 3) - 33, (cb & 3) == 3 && !(cb & 64));
      used = i + 4;
      return Step::kDone;
    }
    const std::vector<int> v = Params(params);
    // The second parameter is the modifier bits plus 1: in ESC [ 1 ; 5 C the 5 gives 4, which is
    // Ctrl, so the key is kbCtrlRight.
    const int mods = v.size() >= 2 && v[1] >= 2 ? v[1] - 1 : 0;
    if (final == '~') {
      if (auto key = TildeKey(v[0])) SpecialKey(*key, mods);
    } else if (final == 'Z') {
      Key(kbShiftTab, kbShift);
    } else if (auto key = FinalKey(final)) {
      SpecialKey(*key, mods);
    }
    return Step::kDone;
  }

  // ESC O x, possibly with a modifier digit before x.
  Step Ss3() {
    if (b.size() < 3) return Incomplete();
    std::size_t i = 2;
    int mods = 0;
    if (b[i] >= '2' && b[i] <= '9') {
      // The digit follows the same rule as in Csi: '5' gives 4, which is Ctrl.
      mods = b[i] - '1';
      ++i;
      if (b.size() <= i) return Incomplete();
    }
    used = i + 1;
    if (b[i] == 'M') {
      Key(kbEnter);
    } else if (auto key = FinalKey(b[i])) {
      SpecialKey(*key, mods);
    }
    return Step::kDone;
  }

  Step Incomplete() {
    used = 0;
    return Step::kIncomplete;
  }

  Step Drop(std::size_t n) {
    used = n;
    return Step::kDone;
  }

  // A UTF-8 character from b[0]. Bad bytes are dropped; a character cut off waits for
  // its rest until the timeout, which drops it.
  Step Utf8() {
    const Utf8Step step = DecodeUtf8At(b, 0);
    if (step.kind == Utf8Step::Kind::kCut) return at_timeout ? Drop(b.size()) : Incomplete();
    if (step.kind == Utf8Step::Kind::kBad) return Drop(step.length);
    used = step.length;
    CharacterKey(step.code);
    return Step::kDone;
  }

  // A typed character, however it came (UTF-8 or the locale's charset): one that code
  // page 437 lacks is typed as its replacement ("„" as '"').
  void CharacterKey(char32_t code) {
    std::string cp437;
    AppendCp437(cp437, code);
    for (char ch : cp437) Key(CharKeyCode(static_cast<std::uint8_t>(ch)));
  }

  // A byte of a single-byte locale charset.
  Step LocaleByte() {
    used = 1;
    if (const char32_t code = charset.high[At(0) - 0x80u]) CharacterKey(code);
    return Step::kDone;
  }

  Step Plain() {
    const std::uint8_t c = At(0);
    used = 1;
    // Enter, Tab and Backspace have to be taken out first, since 0x08, 0x09, 0x0A and 0x0D also
    // lie in the 1 to 26 range of Ctrl+letter, where 3 is Ctrl+C.
    switch (c) {
      case 0x0D:
      case 0x0A:
        Key(kbEnter);
        return Step::kDone;
      case 0x09:
        Key(kbTab);
        return Step::kDone;
      case 0x7F:
      case 0x08:
        Key(kbBack);
        return Step::kDone;
      default:
        break;
    }
    if (c >= 1 && c <= 26) {
      Key(GetCtrlCode(static_cast<std::uint8_t>('a' + c - 1)), kbCtrlShift);
    } else if (c >= 0x20 && c < 0x7F) {
      Key(CharKeyCode(c));
    } else if (c >= 0x80) {
      return charset.utf8 ? Utf8() : LocaleByte();
    }
    return Step::kDone;
  }

  // ESC followed by a key: Alt with that key.
  Step AltPrefixed() {
    // What follows ESC is decoded into a separate list, so its events can be turned into Alt keys
    // before they reach out. used then counts the ESC as well.
    std::vector<TEvent> inner;
    Decoder d{b.substr(1), at_timeout, charset, inner};
    const Step s = d.Plain();
    if (s == Step::kIncomplete) return Incomplete();
    used = 1 + d.used;
    for (TEvent ev : inner) {
      const std::uint16_t alt = GetAltCode(ev.key_down.CharCode());
      // Only events without a scan code, that is typed characters, take the Alt code; others keep
      // their key code and just gain the Alt flag.
      if (alt != 0 && ev.key_down.ScanCode() == 0) {
        ev.key_down.key_code = alt;
      }
      ev.key_down.control_key_state |= kbAltShift;
      out.push_back(ev);
    }
    return Step::kDone;
  }

  Step One() {
    if (b[0] != kEsc) return Plain();
    if (b.size() == 1) {
      if (!at_timeout) return Incomplete();
      Key(kbEsc);
      used = 1;
      return Step::kDone;
    }
    // The first ESC is a key press by itself; the second stays unread, as it may begin a sequence.
    if (b[1] == kEsc) {
      Key(kbEsc);
      used = 1;
      return Step::kDone;
    }
    if (b[1] == '[' || b[1] == 'O') {
      const Step s = b[1] == '[' ? Csi() : Ss3();
      if (s == Step::kDone) return s;
      // Cut short. After the delay, ESC with one character is Alt+character; a longer
      // piece of a sequence is dropped.
      if (!at_timeout) return s;
      // ESC [ and ESC O are also what Alt+[ and Alt+O send, so they count as sequences only if
      // more follows.
      if (b.size() == 2) return AltPrefixed();
      return Drop(b.size());
    }
    return AltPrefixed();
  }
};

}  // namespace

const TInputCharset& TInputCharset::Utf8() {
  static const TInputCharset kUtf8;
  return kUtf8;
}

TDecodedInput DecodeInput(std::string_view bytes, bool at_timeout, const TInputCharset& charset) {
  TDecodedInput result;
  std::size_t i = 0;
  while (i < bytes.size()) {
    Decoder d{bytes.substr(i), at_timeout, charset, result.events};
    // i stays at the start of the incomplete sequence: before the timeout, "a" followed by ESC [
    // gives one event and consumed 1.
    if (d.One() == Step::kIncomplete) break;
    i += d.used;
  }
  result.consumed = i;
  return result;
}

}  // namespace kvn::tv
