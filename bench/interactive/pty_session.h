// One program run in a pseudo-terminal of our own: the bench is the terminal, so it sees
// every byte the program sends to the screen, and it types keys by writing to the master
// side. The child is killed and reaped when the session goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvn::bench {

using BenchClock = std::chrono::steady_clock;

struct PtyOutput {
  std::size_t bytes = 0;
  BenchClock::time_point last_byte;  // meaningful only when bytes > 0
  bool ended = false;                // the child closed the terminal
};

class PtySession {
 public:
  // Starts `argv` (argv[0] is the path) with exactly `env` as environment in a terminal of
  // `columns` x `rows`; throws std::runtime_error when that fails.
  PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& env, int columns,
             int rows);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types `keys`.
  void Send(std::string_view keys);
  // Reads what the program shows until nothing more came for `quiet_ms` or the child
  // closed the terminal.
  PtyOutput ReadUntilQuiet(int quiet_ms);
  // Reads to the end of the output and reaps the child; its exit code, or -1 when it
  // died from a signal.
  int Wait();
  // The child's peak resident memory in KiB, known once Wait() has reaped it.
  long peak_rss_kib() const { return peak_rss_kib_; }

 private:
  // Reads what is there within `timeout_ms`; false at the end of the output.
  bool ReadSome(int timeout_ms, PtyOutput& out);

  int master_ = -1;
  pid_t child_ = -1;
  long peak_rss_kib_ = 0;
};

}  // namespace kvn::bench
