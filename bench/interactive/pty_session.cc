/*
 * Runs a child behind a pseudo-terminal, counting and timing its output without keeping the text.
 * ReadSome does one poll and at most one read; ReadUntilQuiet and Wait both loop over it. Wait
 * sets child_ to -1, which tells the destructor that no process is left to kill, so it comes last
 * and only once.
 */
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kvn::bench {

namespace {

// The pointers borrow from `texts`, which must outlive them; execve needs the closing null.
std::vector<char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       int columns, int rows) {
  // Built before the fork: the child only calls async-signal-safe functions.
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> envp = CStrings(env);
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  child_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (child_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (child_ == 0) {
    // execve returns only on failure. _exit skips the stdio buffers copied from the parent, and
    // Wait then reports 127.
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
}

PtySession::~PtySession() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::Send(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(std::string("write to pty: ") + std::strerror(errno));
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtySession::ReadSome(int timeout_ms, PtyOutput& out) {
  pollfd p{master_, POLLIN, 0};
  const int r = poll(&p, 1, timeout_ms);
  if (r < 0 && errno == EINTR) return true;
  // A timeout returns true with `out` unchanged, which ReadUntilQuiet recognises by the equal byte
  // count; a poll error returns false.
  if (r <= 0) return r == 0;
  char buf[65536];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) {
    out.bytes += static_cast<std::size_t>(n);
    out.last_byte = BenchClock::now();
    return true;
  }
  if (n < 0 && errno == EINTR) return true;
  // EIO: every holder of the terminal's slave side has closed it.
  out.ended = true;
  return false;
}

PtyOutput PtySession::ReadUntilQuiet(int quiet_ms) {
  PtyOutput out;
  for (;;) {
    const std::size_t before = out.bytes;
    if (!ReadSome(quiet_ms, out)) break;
    if (out.bytes == before) {
      // Nothing within the quiet time (or an interrupted poll): quiet enough.
      break;
    }
  }
  return out;
}

int PtySession::Wait() {
  PtyOutput out;
  // Draining comes before wait4, since a child blocked on a full terminal buffer would never exit.
  while (ReadSome(-1, out)) {
  }
  int status = 0;
  rusage usage{};
  while (wait4(child_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  child_ = -1;
  peak_rss_kib_ = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kvn::bench
