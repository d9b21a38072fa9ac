#include "tearline/mail_log.h"

#include "common/cp437.h"
#include "common/terminal_text.h"

namespace kvn {

namespace {

// Paths on Linux are UTF-8; the log is CP437 and is read on a terminal, so control
// bytes and bytes that are no UTF-8 become "?".
std::string PathForLog(std::string_view path) {
  return Utf8ToCp437(TerminalSafe(path));
}

// Passes CP437 text on with its control bytes (C0 and DEL) as "?": a recipient line of
// the buffer is the sender's text, and the log is read on a terminal.
class ControlsHidden : public ByteSink {
 public:
  explicit ControlsHidden(ByteSink& sink) : sink_(sink) {}
  void Write(std::string_view data) override {
    std::string shown(data);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
    sink_.Write(shown);
  }

 private:
  ByteSink& sink_;
};

}  // namespace

template <class Step>
void MailLog::Guarded(Step step) {
  if (sink_ == nullptr) return;
  try {
    step(*sink_);
  } catch (const WriteFailure& f) {
    GiveUp(f.message);
  }
}

void MailLog::GiveUp(std::string failure) {
  sink_ = nullptr;
  if (!failed_) failure_ = std::move(failure);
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
    ControlsHidden shown(sink);
    in.CopyTo(shown, from, to);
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
