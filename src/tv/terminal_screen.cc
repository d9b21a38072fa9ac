#include "tv/terminal_screen.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "tv/terminal_charset.h"
#include "tv/terminal_input.h"
#include "tv/terminal_output.h"

namespace kvn::tv {
namespace {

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

// The terminal's modes before the screen; checked before anything is taken over.
termios OriginalModes() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("Kein Terminal: die Auswahl braucht ein Terminal.");
  }
  termios original{};
  if (tcgetattr(STDIN_FILENO, &original) != 0) {
    throw std::runtime_error("Die Einstellungen des Terminals sind nicht lesbar.");
  }
  // Output and typed characters follow the user's locale and its charset.
  std::setlocale(LC_CTYPE, "");
  return original;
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

// Members in the order of the start, so that they go in reverse: the signal
// dispositions before curses are saved first and put back last.
struct TTerminalScreen::Impl {
  explicit Impl(const TTerminalOptions& o)
      : options(o),
        original(OriginalModes()),
        output(original, o.mouse, LocaleGlyphTable()),
        input(o.esc_delay_ms, LocaleInputCharset(), [this](bool whole_job) {
          // The terminal as the shell left it, then the stop; when the job goes on
          // (fg), all is drawn anew.
          output.Release();
          job_control.StopJob(whole_job);
          output.Resume();
        }) {
    job_control.Install();
  }

  TTerminalOptions options;
  termios original;
  TJobControl job_control;
  TCursesOutput output;
  TTerminalInput input;
};

TTerminalScreen::TTerminalScreen(TTerminalOptions options)
    : impl_(std::make_unique<Impl>(options)) {}

TTerminalScreen::~TTerminalScreen() = default;

TPoint TTerminalScreen::Size() const {
  if (auto s = SizeOf(STDOUT_FILENO)) return *s;
  return impl_->output.ShownSize();
}

PaletteKind TTerminalScreen::DefaultPaletteKind() const {
  if (impl_->options.palette) return *impl_->options.palette;
  return impl_->output.Colours() ? PaletteKind::kColor : PaletteKind::kMonochrome;
}

void TTerminalScreen::Flush(const TScreenBuffer& buffer, const TCursorState& cursor) {
  if (TJobControl::TakeContinued()) impl_->output.RedrawAll();
  impl_->output.Flush(buffer, cursor);
}

bool TTerminalScreen::PollEvent(TEvent& ev, int timeout_ms) {
  return impl_->input.Poll(ev, timeout_ms);
}

}  // namespace kvn::tv
