// Key codes: the classic 16-bit PC codes, scan code in the high byte and character
// code in the low byte. A plain character key carries its CP437 byte as the character
// code (scan code 0); compare such keys by key_down.CharCode(), special keys by the whole code.
#pragma once

#include <cstdint>

namespace kvn::tv {

// The code of a plain character key.
inline constexpr std::uint16_t CharKeyCode(std::uint8_t ch) {
  return ch;
}

inline constexpr std::uint16_t kbNoKey = 0x0000;
inline constexpr std::uint16_t kbEsc = 0x011B;
inline constexpr std::uint16_t kbBack = 0x0E08;
inline constexpr std::uint16_t kbTab = 0x0F09;
inline constexpr std::uint16_t kbShiftTab = 0x0F00;
inline constexpr std::uint16_t kbEnter = 0x1C0D;
inline constexpr std::uint16_t kbSpace = 0x0020;
// Ctrl+C and Ctrl+Z as the decoder gives them (raw mode: the terminal sends no signal).
inline constexpr std::uint16_t kbCtrlC = 0x2E03;
inline constexpr std::uint16_t kbCtrlZ = 0x2C1A;

inline constexpr std::uint16_t kbHome = 0x4700;
inline constexpr std::uint16_t kbUp = 0x4800;
inline constexpr std::uint16_t kbPgUp = 0x4900;
inline constexpr std::uint16_t kbLeft = 0x4B00;
inline constexpr std::uint16_t kbRight = 0x4D00;
inline constexpr std::uint16_t kbEnd = 0x4F00;
inline constexpr std::uint16_t kbDown = 0x5000;
inline constexpr std::uint16_t kbPgDn = 0x5100;
inline constexpr std::uint16_t kbIns = 0x5200;
inline constexpr std::uint16_t kbDel = 0x5300;

inline constexpr std::uint16_t kbCtrlLeft = 0x7300;
inline constexpr std::uint16_t kbCtrlRight = 0x7400;
inline constexpr std::uint16_t kbCtrlEnd = 0x7500;
inline constexpr std::uint16_t kbCtrlPgDn = 0x7600;
inline constexpr std::uint16_t kbCtrlHome = 0x7700;
inline constexpr std::uint16_t kbCtrlPgUp = 0x8400;
inline constexpr std::uint16_t kbCtrlIns = 0x0400;
inline constexpr std::uint16_t kbShiftIns = 0x0500;
inline constexpr std::uint16_t kbCtrlDel = 0x0600;
inline constexpr std::uint16_t kbShiftDel = 0x0700;

inline constexpr std::uint16_t kbF1 = 0x3B00;
inline constexpr std::uint16_t kbF2 = 0x3C00;
inline constexpr std::uint16_t kbF3 = 0x3D00;
inline constexpr std::uint16_t kbF4 = 0x3E00;
inline constexpr std::uint16_t kbF5 = 0x3F00;
inline constexpr std::uint16_t kbF6 = 0x4000;
inline constexpr std::uint16_t kbF7 = 0x4100;
inline constexpr std::uint16_t kbF8 = 0x4200;
inline constexpr std::uint16_t kbF9 = 0x4300;
inline constexpr std::uint16_t kbF10 = 0x4400;
inline constexpr std::uint16_t kbF11 = 0x8500;
inline constexpr std::uint16_t kbF12 = 0x8600;
// Shift+F1 .. Shift+F10 are 5400..5D00, Ctrl+F1 .. 5E00..6700, Alt+F1 .. 6800..7100.
inline constexpr std::uint16_t kbShiftF1 = 0x5400;
inline constexpr std::uint16_t kbCtrlF1 = 0x5E00;
inline constexpr std::uint16_t kbAltF1 = 0x6800;

inline constexpr std::uint16_t kbAltA = 0x1E00;
inline constexpr std::uint16_t kbAltB = 0x3000;
inline constexpr std::uint16_t kbAltC = 0x2E00;
inline constexpr std::uint16_t kbAltD = 0x2000;
inline constexpr std::uint16_t kbAltE = 0x1200;
inline constexpr std::uint16_t kbAltF = 0x2100;
inline constexpr std::uint16_t kbAltG = 0x2200;
inline constexpr std::uint16_t kbAltH = 0x2300;
inline constexpr std::uint16_t kbAltI = 0x1700;
inline constexpr std::uint16_t kbAltJ = 0x2400;
inline constexpr std::uint16_t kbAltK = 0x2500;
inline constexpr std::uint16_t kbAltL = 0x2600;
inline constexpr std::uint16_t kbAltM = 0x3200;
inline constexpr std::uint16_t kbAltN = 0x3100;
inline constexpr std::uint16_t kbAltO = 0x1800;
inline constexpr std::uint16_t kbAltP = 0x1900;
inline constexpr std::uint16_t kbAltQ = 0x1000;
inline constexpr std::uint16_t kbAltR = 0x1300;
inline constexpr std::uint16_t kbAltS = 0x1F00;
inline constexpr std::uint16_t kbAltT = 0x1400;
inline constexpr std::uint16_t kbAltU = 0x1600;
inline constexpr std::uint16_t kbAltV = 0x2F00;
inline constexpr std::uint16_t kbAltW = 0x1100;
inline constexpr std::uint16_t kbAltX = 0x2D00;
inline constexpr std::uint16_t kbAltY = 0x1500;
inline constexpr std::uint16_t kbAltZ = 0x2C00;
// Alt+1 .. Alt+9 are 7800..8000, Alt+0 is 8100.
inline constexpr std::uint16_t kbAlt1 = 0x7800;
inline constexpr std::uint16_t kbAlt0 = 0x8100;

// Shift states reported with a key (TEvent::key_down.control_key_state).
inline constexpr std::uint8_t kbShift = 0x03;
inline constexpr std::uint8_t kbCtrlShift = 0x04;
inline constexpr std::uint8_t kbAltShift = 0x08;

// The Alt code of a letter (either case) or digit; 0 for any other character.
std::uint16_t GetAltCode(std::uint8_t ch);
// The code of Ctrl with a letter (either case): the letter's scan code with the
// control character 1..26; 0 for any other character.
std::uint16_t GetCtrlCode(std::uint8_t ch);

}  // namespace kvn::tv
