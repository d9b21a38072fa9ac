#include "ui/app_palette.h"

#include <array>
#include <cstdint>

namespace kvn {

namespace {

// Entries 1 to 7: desktop; title and status line (normal, disabled, hot key, selected,
// selected disabled, selected hot key).
constexpr std::array<std::uint8_t, 7> kScreenEntries = {0x08, 0x03, 0x08, 0x0E, 0x0F, 0x07, 0x0F};

// Entries 32 to 63, the black dialog group: frame (3), scroll bar (2), static text,
// label (3), button (5), shadow, cluster (3), input line (3), history (2), history
// scroll bar (2), list viewer (4), info pane, reserved (2).
constexpr std::array<std::uint8_t, 32> kBlackDialogEntries = {
    0x08, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x0F, 0x0E, 0x17, 0x1F, 0x1F, 0x18, 0x1F, 0x70, 0x30,
    0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x07, 0x3F, 0x0F, 0x31, 0x13, 0x38, 0x00};

}  // namespace

void ApplySelectionPalette(tv::TPalette& palette, tv::PaletteKind kind) {
  if (kind != tv::PaletteKind::kColor) return;
  for (std::size_t i = 0; i < kScreenEntries.size(); ++i) palette[1 + i] = kScreenEntries[i];
  for (std::size_t i = 0; i < kBlackDialogEntries.size(); ++i)
    palette[32 + i] = kBlackDialogEntries[i];
}

}  // namespace kvn
