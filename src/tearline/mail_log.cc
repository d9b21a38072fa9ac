/*
 * Streams the log block to the sink piece by piece, all of it through Guarded, where the first
 * WriteFailure drops the sink so that later writes do nothing.
 */
#include "tearline/mail_log.h"

#include "common/cp437.h"
#include "common/utf8.h"

namespace kvn {

namespace {

// Paths on Linux are UTF-8; the log is CP437. A path that is no UTF-8 is kept as it is.
std::string PathForLog(std::string_view path) {
  return IsWellFormedUtf8(path) ? Utf8ToCp437(path) : std::string(path);
}

}  // namespace

template <class Step>
void MailLog::Guarded(Step step) {
  if (sink_ == nullptr) return;
  try {
    step(*sink_);
  } catch (const WriteFailure&) {
    // Only a failing sink is absorbed; a ReadFailure while MailBegins copies from the poll buffer
    // reaches the caller.
    GiveUp();
  }
}

void MailLog::GiveUp() {
  sink_ = nullptr;
  failed_ = true;
}

void MailLog::WriteHeader(std::string_view poll_buffer, std::string_view stamp) {
  const std::string header = Utf8ToCp437("Änderungen im Pollpaket ") + PathForLog(poll_buffer) +
                             " am " + std::string(stamp);
  Guarded([&](ByteSink& sink) {
    sink.Write(header + "\r\n");
    // One 0xC4 per header byte fits because the header is CP437 already; in UTF-8 the Ä alone
    // takes two bytes.
    sink.Write(std::string(header.size(), '\xC4') + "\r\n");
    sink.Write("\r\n");
  });
}

void MailLog::MailBegins(PollReader& in, std::uint64_t from, std::uint64_t to) {
  Guarded([&](ByteSink& sink) {
    sink.Write("An");
    in.CopyTo(sink, from, to);
    sink.Write("\r\n");
  });
}

void MailLog::MailEnds(std::string_view text) {
  Guarded([&](ByteSink& sink) {
    sink.Write("    ");
    sink.Write(text);
    sink.Write("\r\n");
  });
}

void MailLog::RunFailed(std::string_view failure) {
  MailEnds(failure);
}

void MailLog::WriteLine(std::string_view text) {
  Guarded([&](ByteSink& sink) {
    sink.Write(text);
    sink.Write("\r\n");
  });
}

void MailLog::Finish() {
  WriteLine("");
  // Unlike GiveUp, this leaves failed_ as it was.
  sink_ = nullptr;
}

}  // namespace kvn
