// The output side of the terminal backend, the one file that includes curses: curses
// takes the terminal over, cells go out as the locale's characters (terminal_charset.h)
// in colour pairs of the 16 DOS colours (bright backgrounds where the terminal has 16
// colours, else bold for bright foregrounds), and only the cells that changed are sent.
// The terminal is given back when the object goes and by the fatal-signal handlers.
#pragma once

#include <termios.h>

#include <memory>

#include "tv/screen_buffer.h"
#include "tv/terminal_charset.h"

namespace kvn::tv {

class TCursesOutput {
 public:
  // Takes the terminal over; `original` are its modes before, given back at the end.
  // Throws std::runtime_error with a German reason (UTF-8) when TERM names no terminal
  // that can place the cursor.
  TCursesOutput(const termios& original, bool mouse, const TGlyphTable& glyphs);
  ~TCursesOutput();
  TCursesOutput(const TCursesOutput&) = delete;
  TCursesOutput& operator=(const TCursesOutput&) = delete;

  bool Colours() const;
  // The size of what the terminal shows as far as this side knows.
  TPoint ShownSize() const;
  void Flush(const TScreenBuffer& buffer, const TCursorState& cursor);
  // The terminal's content is unknown (it went on after a stop): the next Flush sends all.
  void RedrawAll();
  // Before the job stops: the terminal as the shell left it, mouse reports off.
  void Release();
  // When it goes on: the program's modes and the mouse again.
  void Resume();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvn::tv
