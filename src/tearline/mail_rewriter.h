// The poll buffer, mail by mail.
//
// A mail is its recipient line ("EMP:" in the first column), the header lines up to the
// first empty line, and a body of exactly LEN bytes. A recipient without "@" makes a
// stamped mail: " KVN <label>" is added to its MAILER line, the last body line that begins
// with "---" gets a fresh tearline, and the LEN header is written last with the new
// length. Every other mail is copied byte for byte. Empty lines between mails are dropped.
// A Ctrl-Z outside a body ends the buffer when only Ctrl-Z, CR and LF follow it; anywhere
// else outside a body it makes the buffer not understood, since the mails after it would
// be lost.
//
// Bodies are bytes, not lines: long lines, lone CR or LF, Ctrl-Z and binary data pass
// unchanged, and only the text of the tearline up to its line end is replaced. A mail
// whose header has TYP:, CRYPT: or SIGNED: keeps its body and LEN, since changing a line
// would break the file, the encryption or the signature. Header lines of a stamped mail
// are written whole with CR LF, a MAILER line with the whole token after its whole text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tearline/byte_io.h"
#include "tearline/mail_log.h"
#include "tearline/poll_reader.h"

namespace kvn {

struct MailCounts {
  std::uint64_t stamped = 0;  // stamped mails begun
  std::uint64_t total = 0;    // mails written completely
};

// What a stamped mail asks of the rest of the run.
class RewriteHooks {
 public:
  virtual ~RewriteHooks() = default;
  // A stamped mail begins; `stamped` counts it already.
  virtual void StampedMailBegins(std::uint64_t stamped) = 0;
  // The new tearline (CP437, at most 50 characters) for the mail at hand; it stays valid
  // until the next call.
  virtual std::string_view NextTearline() = 0;
};

struct RewriteRules {
  bool change_mailer = false;  // MAILER becomes "MAILER: KVN <label>"
};

// The value of a LEN header (the text after "LEN:"): blanks, decimal digits, blanks.
// Nothing for anything else or a number beyond 64 bits.
std::optional<std::uint64_t> ParseLenValue(std::string_view text);

// Rewrites every mail of `in` to `out`. Throws TearlineFailure (what is wrong, naming the
// mail) for a buffer that is not understood, ReadFailure or WriteFailure when a file
// fails; what was written so far stays in `out`.
MailCounts RewriteMails(PollReader& in, ByteSink& out, MailLog& log, RewriteHooks& hooks,
                        const RewriteRules& rules);

}  // namespace kvn
