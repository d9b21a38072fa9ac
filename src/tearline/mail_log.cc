#include "tearline/mail_log.h"

#include "common/cp437.h"

namespace kvn {

namespace {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms,
// no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t c = b;
    if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      c = b & 0x07;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      c = b & 0x0F;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      c = b & 0x1F;
    } else if (b >= 0x80) {
      return false;
    }
    if (text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
        (extra == 3 && (c < 0x10000 || c > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

// Paths on Linux are UTF-8; the log is CP437. A path that is no UTF-8 is kept as it is.
std::string PathForLog(std::string_view path) {
  return IsUtf8(path) ? Utf8ToCp437(path) : std::string(path);
}

}  // namespace

template <class Step>
void MailLog::Guarded(Step step) {
  if (sink_ == nullptr) return;
  try {
    step(*sink_);
  } catch (const WriteFailure&) {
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
  sink_ = nullptr;
}

}  // namespace kvn
