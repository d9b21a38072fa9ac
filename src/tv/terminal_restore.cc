/*
 * Keeps a process-wide record of terminal modes and a reset sequence, so that a signal handler can
 * restore the terminal before the process dies. Install fills the record and hooks the signals,
 * and Remove puts the earlier handlers back. The installed flag tells the handler whether to
 * restore.
 */
#include "tv/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace kvn::tv {
namespace {

constexpr std::array<int, 9> kFatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                              SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// A signal handler can reach nothing else, so this one record is process-wide. It is
// written only while no handler is installed.
struct RestoreState {
  termios modes{};
  std::array<char, 256> reset{};
  std::size_t reset_len = 0;
  std::array<struct sigaction, kFatalSignals.size()> previous{};
  volatile std::sig_atomic_t installed = 0;
};

RestoreState& State() {
  static RestoreState state;
  return state;
}

extern "C" void RestoreAndReraise(int sig) {
  RestoreState& s = State();
  if (s.installed) {
    // Cleared first, so another fatal signal during the restore goes straight to the default
    // action.
    s.installed = 0;
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, s.reset.data(), s.reset_len);
    tcsetattr(STDIN_FILENO, TCSANOW, &s.modes);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallFatalSignalRestore(const termios& modes, std::string_view reset) {
  RestoreState& s = State();
  // A second call changes nothing: the first modes and sequence stay until Remove.
  if (s.installed) return;
  s.modes = modes;
  s.reset_len = std::min(reset.size(), s.reset.size());
  std::memcpy(s.reset.data(), reset.data(), s.reset_len);
  struct sigaction action {};
  action.sa_handler = RestoreAndReraise;
  sigemptyset(&action.sa_mask);
  // Leaves the signal unblocked in its own handler, so raise acts at once instead of waiting for
  // the handler to return.
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &action, &s.previous[i]);
  }
  s.installed = 1;
}

void RemoveFatalSignalRestore() {
  RestoreState& s = State();
  if (!s.installed) return;
  s.installed = 0;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &s.previous[i], nullptr);
  }
}

}  // namespace kvn::tv
