// The input and job-control side of the terminal backend: bytes read from the terminal,
// decoded by DecodeInput with an ESC delay; Ctrl+Z and a SIGTSTP from outside stop the
// job, SIGCONT tells that the terminal shows something else now. Knows nothing of curses.
#pragma once

#include <csignal>
#include <deque>
#include <functional>
#include <string>

#include "tv/event.h"
#include "tv/input_decoder.h"

namespace kvn::tv {

// SIGTSTP and SIGCONT while the screen runs. Curses sets its own handlers when it
// starts, so the ones before it are saved first and Install comes after curses.
class TJobControl {
 public:
  TJobControl();   // saves the dispositions of SIGTSTP and SIGCONT
  ~TJobControl();  // and puts them back
  TJobControl(const TJobControl&) = delete;
  TJobControl& operator=(const TJobControl&) = delete;

  // Notes a SIGTSTP from outside and a SIGCONT instead of acting on them.
  void Install();
  // A SIGTSTP from outside waits to be acted on.
  static bool StopAsked();
  // True once after the job went on (SIGCONT or a stop of our own).
  static bool TakeContinued();
  // Stops the whole job (Ctrl+Z, as the terminal's own suspend key would) or this
  // process alone (a SIGTSTP from outside); returns when it goes on.
  void StopJob(bool whole_job);

 private:
  struct sigaction previous_cont_ {};
  struct sigaction previous_tstp_ {};
};

class TTerminalInput {
 public:
  // `suspend(whole_job)` is called for Ctrl+Z (true) and for a SIGTSTP from outside
  // (false); it gives the terminal back, stops and takes the terminal again.
  TTerminalInput(int esc_delay_ms, TInputCharset charset,
                 std::function<void(bool whole_job)> suspend);

  // The next event within `timeout_ms`; throws TTerminalGone when the terminal has gone.
  bool Poll(TEvent& ev, int timeout_ms);

 private:
  bool WaitReadable(int timeout_ms);
  void ReadAvailable();
  void Decode(bool at_timeout);

  int esc_delay_ms_;
  TInputCharset charset_;
  std::function<void(bool)> suspend_;
  std::string pending_;  // bytes not yet decoded
  std::deque<TEvent> events_;
};

}  // namespace kvn::tv
