// Command numbers and the set of enabled commands.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace kvn::tv {

// TGroup::Execute takes an end state of 0 as "keep running", so a modal group cannot be ended with
// this value.
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmHelp = 9;
inline constexpr std::uint16_t cmOK = 10;
// Also the result of TGroup::ExecView when it is given no view.
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
inline constexpr std::uint16_t cmDefault = 14;

// Broadcasts. The info pointer names the view that sent them where that matters.
inline constexpr std::uint16_t cmReceivedFocus = 50;
// Doubles as the question TGroup::Valid gets about giving up the focus; it then asks just the
// current view, and only if that has ofValidate.
inline constexpr std::uint16_t cmReleasedFocus = 51;
inline constexpr std::uint16_t cmCommandSetChanged = 52;
inline constexpr std::uint16_t cmScrollBarChanged = 53;
inline constexpr std::uint16_t cmScrollBarClicked = 54;
inline constexpr std::uint16_t cmSelectWindowNum = 55;
inline constexpr std::uint16_t cmListItemSelected = 56;
inline constexpr std::uint16_t cmRecordHistory = 60;
inline constexpr std::uint16_t cmGrabDefault = 61;
inline constexpr std::uint16_t cmReleaseDefault = 62;

// A set over all 65536 command numbers.
class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<std::uint16_t> commands) {
    // A command listed twice does no harm, as setting a bit again changes nothing.
    for (auto c : commands) bits_.set(c);
  }
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  bool Has(std::uint16_t c) const { return bits_.test(c); }
  void Enable(std::uint16_t c) { bits_.set(c); }
  void Disable(std::uint16_t c) { bits_.reset(c); }
  void Enable(const TCommandSet& s) { bits_ |= s.bits_; }
  // Clears just the commands in s; those that were already disabled stay so.
  void Disable(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool Empty() const { return bits_.none(); }

  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  // One bit for each value of a 16-bit number, so no index can be out of range. The bits take 8192
  // bytes inside the object, which each copy of a set carries along.
  std::bitset<65536> bits_;
};

}  // namespace kvn::tv
