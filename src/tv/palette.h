// Palettes. A view's colour number n (from 1) is mapped through its own palette to a
// colour number of its owner, and so on up to the application, whose palette maps to
// the attribute byte. A view without a palette (empty) passes its numbers on unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kvn::tv {

class TPalette {
 public:
  TPalette() = default;
  TPalette(std::initializer_list<std::uint8_t> entries) : entries_(entries) {}
  explicit TPalette(std::vector<std::uint8_t> entries) : entries_(std::move(entries)) {}

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  // Entries count from 1, as colour numbers do.
  std::uint8_t operator[](std::size_t n) const { return entries_[n - 1]; }
  std::uint8_t& operator[](std::size_t n) { return entries_[n - 1]; }

  friend bool operator==(const TPalette&, const TPalette&) = default;

 private:
  std::vector<std::uint8_t> entries_;
};

// The attribute shown for a colour number that no palette maps (blinking white on red,
// easy to spot).
inline constexpr std::uint8_t kErrorAttr = 0xCF;

enum class PaletteKind { kColor, kBlackWhite, kMonochrome };

// The standard 127-entry application palettes: 1 desktop, 2-7 menu and status line,
// 8-15 blue, 16-23 cyan, 24-31 gray window, 32-63 gray, 64-95 blue, 96-127 cyan dialog.
const TPalette& StandardAppPalette(PaletteKind kind);

// The first application entry of a dialog colour group (dialog colour n maps to entry
// base + n - 1).
inline constexpr std::uint8_t kGrayDialogBase = 32;
inline constexpr std::uint8_t kBlueDialogBase = 64;
inline constexpr std::uint8_t kCyanDialogBase = 96;

}  // namespace kvn::tv
