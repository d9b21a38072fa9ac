// KELVAN.LOG: one block per run, appended. A header naming the poll buffer and the time,
// its underline of 0xC4, an empty line, two lines per stamped mail, an empty line at the
// end. All CP437, every line ended by CR LF.
//
// A log that cannot be written is given up: the run goes on without it, and failed()
// tells the caller to say so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tearline/byte_io.h"
#include "tearline/poll_reader.h"

namespace kvn {

class MailLog {
 public:
  // No log.
  MailLog() = default;
  // Appends to `sink`, which must outlive the log.
  explicit MailLog(ByteSink& sink) : sink_(&sink) {}

  bool active() const { return sink_ != nullptr; }
  bool failed() const { return failed_; }
  // The "Fehler: ..." line of the first failure (UTF-8); empty when none named one.
  const std::string& failure() const { return failure_; }

  // "Änderungen im Pollpaket <path> am <stamp>", its underline and an empty line. The
  // path (UTF-8, as given) is written in CP437, so that the underline matches it.
  void WriteHeader(std::string_view poll_buffer, std::string_view stamp);
  // "An" followed by the recipient line from its colon on, bytes [from, to) of `in`.
  void MailBegins(PollReader& in, std::uint64_t from, std::uint64_t to);
  // Four blanks and `text`: the new tearline or what happened instead.
  void MailEnds(std::string_view text);
  // The last line of a run that failed (CP437): four blanks and the console's "Fehler:
  // ... - Puffer bleibt unverändert", so that the block tells that none of the changes
  // it lists were made. The lines stay streamed, never held back for the end.
  void RunFailed(std::string_view failure);
  // The closing empty line; the log is done. The sink is not flushed here.
  void Finish();
  // Called when the sink failed outside of this class (on flush or close), with the
  // failure's "Fehler: ..." line.
  void GiveUp(std::string failure = "");

 private:
  template <class Step>
  void Guarded(Step step);
  void WriteLine(std::string_view text);

  ByteSink* sink_ = nullptr;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace kvn
