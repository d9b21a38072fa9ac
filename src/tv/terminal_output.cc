#include "tv/terminal_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tv/cell_diff.h"
#include "tv/terminal_restore.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
// Last: its terminfo names (key_down, lines, columns) are macros.
#include <curses.h>
#include <term.h>

namespace kvn::tv {
namespace {

constexpr const char* kUnknownTerminal = "Terminal unbekannt: die Variable TERM prüfen.";

// Button-event mouse tracking with SGR coordinates.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";

// DOS colour number to the ANSI/curses one (red and blue swap places).
short CursesColor(int dos) {
  static constexpr short kMap[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(kMap[dos & 7] + ((dos & 8) ? 8 : 0));
}

void WriteAll(std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = write(STDOUT_FILENO, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// Whether TERM names a terminal that can place the cursor. A dumb or printing terminal
// cannot show the screen and counts as unknown. Asked before newterm, which cannot be
// undone cleanly once it has failed.
bool CanAddressCursor() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const bool can = !Capability("cup").empty();
  del_curterm(cur_term);
  return can;
}

TPoint CursesSize() {
  return {COLS, LINES};
}

}  // namespace

struct TCursesOutput::Impl {
  termios original{};
  bool mouse = true;
  TGlyphTable glyphs;
  SCREEN* screen = nullptr;
  bool colours = false;
  bool sixteen = false;
  TScreenBuffer shown;  // what the terminal shows
  bool full_redraw = true;
  TCursorState cursor;

  void Start() {
    if (!CanAddressCursor()) throw std::runtime_error(kUnknownTerminal);
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) throw std::runtime_error(kUnknownTerminal);
    set_term(screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    curs_set(0);
    // NO_COLOR (set and not empty) asks every program for no colour at all.
    const char* no_color = std::getenv("NO_COLOR");
    colours = has_colors() == TRUE && (no_color == nullptr || *no_color == '\0');
    if (colours) StartColours();
    const std::string reset = std::string(mouse ? kMouseOff : "") + Capability("sgr0") +
                              Capability("cnorm") + Capability("rmcup");
    InstallFatalSignalRestore(original, reset);
    if (mouse) WriteAll(kMouseOn);
    shown.Resize(CursesSize());
  }

  void StartColours() {
    start_color();
    sixteen = COLORS >= 16 && COLOR_PAIRS >= 257;
    for (int bg = 0; bg < 16; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        if (sixteen) {
          init_pair(static_cast<short>(1 + bg * 16 + fg), CursesColor(fg), CursesColor(bg));
        } else if (bg < 8 && fg < 8 && 1 + bg * 8 + fg < COLOR_PAIRS) {
          init_pair(static_cast<short>(1 + bg * 8 + fg), CursesColor(fg), CursesColor(bg));
        }
      }
    }
  }

  void Stop() {
    if (mouse) {
      std::fflush(stdout);
      WriteAll(kMouseOff);
    }
    curs_set(1);
    // Without an alternate screen (vt100) the dialog would stay on the terminal.
    if (Capability("rmcup").empty()) {
      clear();
      refresh();
    }
    endwin();
    delscreen(screen);
    screen = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &original);
    RemoveFatalSignalRestore();
  }

  void PutCell(int x, int y, TCell cell) {
    const int fg = cell.attr & 0x0F;
    const int bg = (cell.attr >> 4) & 0x0F;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (colours && sixteen) {
      pair = static_cast<short>(1 + bg * 16 + fg);
    } else if (colours) {
      pair = static_cast<short>(1 + (bg & 7) * 8 + (fg & 7));
      if (fg & 8) attrs |= A_BOLD;
    } else {
      // Monochrome: a light background is reverse video, a bright foreground bold.
      if (bg & 7) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
      if ((fg & 7) == 1) attrs |= A_UNDERLINE;
    }
    const TGlyph& glyph = glyphs[cell.ch];
    wchar_t text[2] = {static_cast<wchar_t>(glyph.acs != 0 ? glyph.acs : glyph.code), 0};
    if (glyph.acs != 0) attrs |= A_ALTCHARSET;
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvadd_wch(y, x, &cc);
  }

  void Flush(const TScreenBuffer& buffer, const TCursorState& c) {
    const TPoint size = buffer.Size();
    if (size != CursesSize()) {
      resizeterm(size.y, size.x);
      full_redraw = true;
    }
    if (size != shown.Size()) {
      shown.Resize(size);
      full_redraw = true;
    }
    // After a resize or a stop the terminal's content is unknown: clear and send all.
    if (full_redraw) clearok(curscr, TRUE);
    const std::vector<TCellChange> changes = ChangedCells(shown, buffer, full_redraw);
    for (const TCellChange& change : changes) {
      PutCell(change.x, change.y, change.cell);
      shown.Put(change.x, change.y, change.cell);
    }
    const bool changed = full_redraw || !changes.empty();
    full_redraw = false;
    if (c.visible) move(c.pos.y, c.pos.x);
    if (c != cursor || changed) {
      curs_set(c.visible ? (c.insert_shape ? 2 : 1) : 0);
      cursor = c;
    }
    if (changed || c.visible) refresh();
  }
};

TCursesOutput::TCursesOutput(const termios& original, bool mouse, const TGlyphTable& glyphs)
    : impl_(std::make_unique<Impl>()) {
  impl_->original = original;
  impl_->mouse = mouse;
  impl_->glyphs = glyphs;
  impl_->Start();
}

TCursesOutput::~TCursesOutput() {
  impl_->Stop();
}

bool TCursesOutput::Colours() const {
  return impl_->colours;
}

TPoint TCursesOutput::ShownSize() const {
  return impl_->shown.Size();
}

void TCursesOutput::Flush(const TScreenBuffer& buffer, const TCursorState& cursor) {
  impl_->Flush(buffer, cursor);
}

void TCursesOutput::RedrawAll() {
  impl_->full_redraw = true;
}

void TCursesOutput::Release() {
  if (impl_->mouse) {
    std::fflush(stdout);
    WriteAll(kMouseOff);
  }
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &impl_->original);
}

void TCursesOutput::Resume() {
  reset_prog_mode();
  if (impl_->mouse) WriteAll(kMouseOn);
}

}  // namespace kvn::tv
