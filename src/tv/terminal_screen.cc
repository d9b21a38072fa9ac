#include "tv/terminal_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>

#include "tv/event.h"
#include "tv/keys.h"

namespace kvn::tv {
namespace {
// Before curses.h, whose terminfo names (key_down, lines, columns) are macros.
bool IsSuspendKey(const TEvent& ev) {
  return ev.what == evKeyDown && ev.key_down.key_code == kbCtrlZ;
}
}  // namespace
}  // namespace kvn::tv

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "common/cp437.h"
#include "tv/input_decoder.h"
#include "tv/terminal_charset.h"
#include "tv/terminal_restore.h"

namespace kvn::tv {
namespace {

constexpr const char* kUnknownTerminal = "Terminal unbekannt: die Variable TERM prüfen.";

// Button-event mouse tracking with SGR coordinates.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";

int EnvNumber(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr) return 0;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end != v && *end == '\0' && n > 0 && n < 10000 ? static_cast<int>(n) : 0;
}

// A terminal that reports a size of 0 x 0 (a fresh pty, some serial lines) is taken at
// the size LINES and COLUMNS give, else at 80 x 25.
TPoint UnreportedSize() {
  const int env_x = EnvNumber("COLUMNS");
  const int env_y = EnvNumber("LINES");
  return {env_x > 0 ? env_x : 80, env_y > 0 ? env_y : 25};
}

std::optional<TPoint> SizeOf(int fd) {
  winsize ws{};
  if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &ws) != 0) return std::nullopt;
  if (ws.ws_col > 0 && ws.ws_row > 0) return TPoint{ws.ws_col, ws.ws_row};
  return UnreportedSize();
}

// Set by SIGCONT: after a stop from outside the terminal shows something else.
volatile std::sig_atomic_t g_continued = 0;

extern "C" void NoteContinued(int /*sig*/) {
  g_continued = 1;
}

// Set by a SIGTSTP from outside (kill -TSTP): the next poll stops as Ctrl+Z does, with
// the terminal given back first.
volatile std::sig_atomic_t g_stop_asked = 0;

extern "C" void NoteStopAsked(int /*sig*/) {
  g_stop_asked = 1;
}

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

}  // namespace

bool HasTerminal() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

std::optional<TPoint> QueryTerminalSize() {
  for (int fd : {STDOUT_FILENO, STDIN_FILENO, STDERR_FILENO}) {
    if (auto s = SizeOf(fd)) return s;
  }
  const int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
  if (tty < 0) return std::nullopt;
  auto s = SizeOf(tty);
  close(tty);
  return s;
}

struct TTerminalScreen::Impl {
  TTerminalOptions options;
  SCREEN* screen = nullptr;
  termios original{};
  bool active = false;
  bool colours = false;
  bool sixteen = false;
  TScreenBuffer shown;  // what the terminal shows
  bool full_redraw = true;
  TCursorState cursor;
  std::string pending;  // bytes not yet decoded
  std::deque<TEvent> events;
  TGlyphTable glyphs;
  TInputCharset input_charset;
  struct sigaction previous_cont {};
  struct sigaction previous_tstp {};

  void Start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      throw std::runtime_error("Kein Terminal: die Auswahl braucht ein Terminal.");
    }
    if (tcgetattr(STDIN_FILENO, &original) != 0) {
      throw std::runtime_error("Die Einstellungen des Terminals sind nicht lesbar.");
    }
    // Output and typed characters follow the user's locale and its charset.
    std::setlocale(LC_CTYPE, "");
    glyphs = LocaleGlyphTable();
    input_charset = LocaleInputCharset();
    if (!CanAddressCursor()) throw std::runtime_error(kUnknownTerminal);
    // As they were before curses set its own, which go with the screen.
    sigaction(SIGTSTP, nullptr, &previous_tstp);
    sigaction(SIGCONT, nullptr, &previous_cont);
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
      throw std::runtime_error(kUnknownTerminal);
    }
    set_term(screen);
    active = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    curs_set(0);
    colours = has_colors() == TRUE;
    if (colours) {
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
    std::string reset = std::string(options.mouse ? kMouseOff : "") + Capability("sgr0") +
                        Capability("cnorm") + Capability("rmcup");
    InstallFatalSignalRestore(original, reset);
    struct sigaction note {};
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    note.sa_handler = NoteContinued;
    sigaction(SIGCONT, &note, nullptr);
    note.sa_handler = NoteStopAsked;
    sigaction(SIGTSTP, &note, nullptr);
    if (options.mouse) WriteAll(kMouseOn);
    const TPoint s = CursesSize();
    shown.Resize(s);
  }

  void Stop() {
    if (!active) return;
    active = false;
    if (options.mouse) {
      std::fflush(stdout);
      WriteAll(kMouseOff);
    }
    curs_set(1);
    endwin();
    delscreen(screen);
    screen = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &original);
    RemoveFatalSignalRestore();
    sigaction(SIGCONT, &previous_cont, nullptr);
    sigaction(SIGTSTP, &previous_tstp, nullptr);
  }

  // Ctrl+Z (`whole_job`) or a SIGTSTP from outside: the terminal as the shell left it,
  // then the whole job stops as the terminal's own suspend key would stop it, or this
  // process alone; when it goes on (fg), all is drawn anew.
  void Suspend(bool whole_job) {
    if (options.mouse) {
      std::fflush(stdout);
      WriteAll(kMouseOff);
    }
    endwin();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &original);
    struct sigaction stop {};
    struct sigaction previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    g_stop_asked = 0;
    kill(whole_job ? 0 : getpid(), SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
    // Continued: back to the program's modes; the next flush draws everything.
    reset_prog_mode();
    if (options.mouse) WriteAll(kMouseOn);
    g_continued = 1;
  }

  static TPoint CursesSize() { return {COLS, LINES}; }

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
    if (!active) return;
    const TPoint size = buffer.Size();
    if (size != CursesSize()) {
      resizeterm(size.y, size.x);
      full_redraw = true;
    }
    if (size != shown.Size()) {
      shown.Resize(size);
      full_redraw = true;
    }
    if (g_continued) {
      g_continued = 0;
      full_redraw = true;
    }
    // After a resize or a stop the terminal's content is unknown: clear and send all.
    if (full_redraw) clearok(curscr, TRUE);
    bool changed = full_redraw;
    for (int y = 0; y < size.y; ++y) {
      const TCell* row = buffer.Row(y);
      for (int x = 0; x < size.x; ++x) {
        if (!full_redraw && shown.At(x, y) == row[x]) continue;
        PutCell(x, y, row[x]);
        shown.Put(x, y, row[x]);
        changed = true;
      }
    }
    full_redraw = false;
    if (c.visible) {
      move(c.pos.y, c.pos.x);
    }
    if (c != cursor || changed) {
      curs_set(c.visible ? (c.insert_shape ? 2 : 1) : 0);
      cursor = c;
    }
    if (changed || c.visible) refresh();
  }

  bool WaitReadable(int timeout_ms) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int r = poll(&p, 1, timeout_ms);
    return r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
  }

  void ReadAvailable() {
    char buf[512];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      pending.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone: end the program in order.
      throw TTerminalGone();
    }
  }

  void Decode(bool at_timeout) {
    TDecodedInput d = DecodeInput(pending, at_timeout, input_charset);
    pending.erase(0, d.consumed);
    for (const TEvent& ev : d.events) {
      if (IsSuspendKey(ev)) {
        Suspend(true);
      } else {
        events.push_back(ev);
      }
    }
  }

  bool Poll(TEvent& ev, int timeout_ms) {
    if (g_stop_asked) Suspend(false);
    if (events.empty()) {
      if (pending.empty()) {
        if (!WaitReadable(timeout_ms)) {
          if (g_stop_asked) Suspend(false);
          return false;
        }
        ReadAvailable();
      }
      Decode(false);
      // Bytes of a sequence may still be on their way; ESC alone waits its delay.
      while (events.empty() && !pending.empty()) {
        if (WaitReadable(options.esc_delay_ms)) {
          ReadAvailable();
          Decode(false);
        } else {
          Decode(true);
          break;
        }
      }
    }
    if (events.empty()) return false;
    ev = events.front();
    events.pop_front();
    return true;
  }
};

TTerminalScreen::TTerminalScreen(TTerminalOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  try {
    impl_->Start();
  } catch (...) {
    impl_->Stop();
    throw;
  }
}

TTerminalScreen::~TTerminalScreen() {
  impl_->Stop();
}

TPoint TTerminalScreen::Size() const {
  if (auto s = SizeOf(STDOUT_FILENO)) return *s;
  return impl_->shown.Size();
}

PaletteKind TTerminalScreen::DefaultPaletteKind() const {
  if (impl_->options.palette) return *impl_->options.palette;
  return impl_->colours ? PaletteKind::kColor : PaletteKind::kMonochrome;
}

void TTerminalScreen::Flush(const TScreenBuffer& buffer, const TCursorState& cursor) {
  impl_->Flush(buffer, cursor);
}

bool TTerminalScreen::PollEvent(TEvent& ev, int timeout_ms) {
  return impl_->Poll(ev, timeout_ms);
}

}  // namespace kvn::tv
