// The selection screen's colours: on colour screens the standard palette with the title
// and status line (entries 1 to 7) and the third dialog group (32 to 63, black dialogs)
// replaced; black-and-white and monochrome screens keep the standard palettes.
#pragma once

#include "tv/palette.h"

namespace kvn {

void ApplySelectionPalette(tv::TPalette& palette, tv::PaletteKind kind);

}  // namespace kvn
