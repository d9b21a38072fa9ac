// What the application needs of a screen and keyboard: the size, whether colours
// exist, showing the cell buffer, and input events. The terminal backend and the
// headless test backend implement it; views never see it.
#pragma once

#include "tv/event.h"
#include "tv/palette.h"
#include "tv/screen_buffer.h"

namespace kvn::tv {

class TScreenBackend {
 public:
  virtual ~TScreenBackend() = default;

  // The current size; it may change between polls (terminal resize).
  virtual TPoint Size() const = 0;
  // The palette that suits the screen (colour, or monochrome without colours).
  virtual PaletteKind DefaultPaletteKind() const = 0;
  // Shows `buffer` (of Size()) and the cursor; backends send only what changed.
  virtual void Flush(const TScreenBuffer& buffer, const TCursorState& cursor) = 0;
  // Waits up to `timeout_ms` for one mouse or key event; false when none came.
  virtual bool PollEvent(TEvent& ev, int timeout_ms) = 0;
};

}  // namespace kvn::tv
