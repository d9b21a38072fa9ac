#include "tv/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "tv/keys.h"
#include "tv/terminal_screen.h"

namespace kvn::tv {
namespace {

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

bool IsSuspendKey(const TEvent& ev) {
  return ev.what == evKeyDown && ev.key_down.key_code == kbCtrlZ;
}

}  // namespace

TJobControl::TJobControl() {
  sigaction(SIGTSTP, nullptr, &previous_tstp_);
  sigaction(SIGCONT, nullptr, &previous_cont_);
}

TJobControl::~TJobControl() {
  sigaction(SIGCONT, &previous_cont_, nullptr);
  sigaction(SIGTSTP, &previous_tstp_, nullptr);
}

void TJobControl::Install() {
  struct sigaction note {};
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART;
  note.sa_handler = NoteContinued;
  sigaction(SIGCONT, &note, nullptr);
  note.sa_handler = NoteStopAsked;
  sigaction(SIGTSTP, &note, nullptr);
}

bool TJobControl::StopAsked() {
  return g_stop_asked != 0;
}

bool TJobControl::TakeContinued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

void TJobControl::StopJob(bool whole_job) {
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  g_stop_asked = 0;
  kill(whole_job ? 0 : getpid(), SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  g_continued = 1;  // the next flush draws everything
}

TTerminalInput::TTerminalInput(int esc_delay_ms, TInputCharset charset,
                               std::function<void(bool whole_job)> suspend)
    : esc_delay_ms_(esc_delay_ms), charset_(charset), suspend_(std::move(suspend)) {}

bool TTerminalInput::WaitReadable(int timeout_ms) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  const int r = poll(&p, 1, timeout_ms);
  return r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

void TTerminalInput::ReadAvailable() {
  char buf[512];
  const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    pending_.append(buf, static_cast<std::size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone: end the program in order.
    throw TTerminalGone();
  }
}

void TTerminalInput::Decode(bool at_timeout) {
  TDecodedInput d = DecodeInput(pending_, at_timeout, charset_);
  pending_.erase(0, d.consumed);
  for (const TEvent& ev : d.events) {
    if (IsSuspendKey(ev)) {
      suspend_(true);
    } else {
      events_.push_back(ev);
    }
  }
}

bool TTerminalInput::Poll(TEvent& ev, int timeout_ms) {
  if (TJobControl::StopAsked()) suspend_(false);
  if (events_.empty()) {
    if (pending_.empty()) {
      if (!WaitReadable(timeout_ms)) {
        if (TJobControl::StopAsked()) suspend_(false);
        return false;
      }
      ReadAvailable();
    }
    Decode(false);
    // Bytes of a sequence may still be on their way; ESC alone waits its delay.
    while (events_.empty() && !pending_.empty()) {
      if (WaitReadable(esc_delay_ms_)) {
        ReadAvailable();
        Decode(false);
      } else {
        Decode(true);
        break;
      }
    }
  }
  if (events_.empty()) return false;
  ev = events_.front();
  events_.pop_front();
  return true;
}

}  // namespace kvn::tv
