// The terminal backend on ncursesw. Output: CP437 cells as UTF-8, attributes as colour
// pairs of the 16 DOS colours (bright backgrounds where the terminal has 16 colours,
// else bold for bright foregrounds), only changed cells are sent. Input: bytes read
// from the terminal, decoded by DecodeInput with an ESC delay; xterm mouse reports;
// resize by the window size; Ctrl+Z restores the terminal, stops the job and redraws
// all when it goes on. Characters follow the locale's charset (terminal_charset.h).
// The terminal is restored when the object is destroyed
// (normal end and exception unwinding) and by the fatal-signal handlers, which then
// re-raise the signal. The output side lives in terminal_output.h, the input and job
// control in terminal_input.h; this joins them.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "tv/screen_backend.h"

namespace kvn::tv {

struct TTerminalOptions {
  int esc_delay_ms = 60;  // how long ESC waits for the rest of a sequence
  bool mouse = true;
  // Forces a palette; by default colour when the terminal has colours.
  std::optional<PaletteKind> palette;
};

// Whether standard input and output are a terminal, as the screen needs them.
bool HasTerminal();

// The size of the controlling terminal (standard output, input, or /dev/tty), without
// starting the screen; nothing when it cannot be told. A terminal that reports 0 x 0
// counts as LINES x COLUMNS from the environment, else as 80 x 25.
std::optional<TPoint> QueryTerminalSize();

// Thrown from PollEvent when the terminal has gone (hang-up, end of input): the
// program cannot go on and should unwind in order.
struct TTerminalGone : std::exception {
  const char* what() const noexcept override { return "Das Terminal ist nicht mehr da"; }
};

class TTerminalScreen : public TScreenBackend {
 public:
  // Takes over the terminal; throws std::runtime_error with a German reason (UTF-8)
  // when standard input and output are no usable terminal.
  explicit TTerminalScreen(TTerminalOptions options = {});
  ~TTerminalScreen() override;
  TTerminalScreen(const TTerminalScreen&) = delete;
  TTerminalScreen& operator=(const TTerminalScreen&) = delete;

  TPoint Size() const override;
  PaletteKind DefaultPaletteKind() const override;
  void Flush(const TScreenBuffer& buffer, const TCursorState& cursor) override;
  bool PollEvent(TEvent& ev, int timeout_ms) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvn::tv
