#include "tearline/mail_rewriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/cp437.h"
#include "tearline/tearline_choice.h"

namespace kvn {

namespace {

constexpr std::size_t kMaxLenLine = 4096;  // far beyond any 64-bit number with blanks

// One line of the buffer: its text is [start, end), the next line begins at `next`.
struct Line {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t next = 0;
  bool last = false;          // no text follows: the end of the buffer, or a Ctrl-Z after
                              // which only Ctrl-Z, CR and LF follow
  bool stray_ctrl_z = false;  // a Ctrl-Z ends the line, but more of the buffer follows it
  bool cr_lf = false;         // ended by CR LF, as the rewrite writes every line it changes
  bool empty() const { return start == end; }
};

struct Header {
  std::optional<std::uint64_t> length;
  bool keep_body = false;  // TYP:, CRYPT: or SIGNED:
  std::uint64_t end = 0;   // first byte after the header and its empty line
  bool text_ended = false;
};

enum class Key { kOther, kLen, kMailer, kKeepsBody };

struct Range {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

class MailRewriter {
 public:
  MailRewriter(PollReader& in, ByteSink& out, MailLog& log, RewriteHooks& hooks,
               const RewriteRules& rules)
      : in_(in),
        out_(out),
        log_(log),
        hooks_(hooks),
        rules_(rules),
        token_(" KVN " + std::string(MakeVersionLabel())),
        no_tearline_(Utf8ToCp437("(keine Tearline)")),
        body_kept_(Utf8ToCp437("(Text unverändert)")) {}

  MailCounts Run() {
    std::uint64_t pos = 0;
    for (;;) {
      const Line line = ReadLine(pos);
      if (line.stray_ctrl_z) {
        if (Begins(line, "EMP:")) NotUnderstood(CtrlZInHeader());
        NotUnderstood("Strg-Z " + BetweenMails() + " mitten im Puffer");
      }
      if (line.empty()) {
        if (line.last) break;
        pos = line.next;
        continue;
      }
      if (!Begins(line, "EMP:")) NotUnderstood(LineOutsideMail());
      pos = in_.Contains(line.start, line.end, "@") ? PassMail(line) : StampMail(line);
      ++counts_.total;
    }
    FlushRun();
    return counts_;
  }

 private:
  Line ReadLine(std::uint64_t pos) {
    const std::uint64_t size = in_.size();
    if (pos >= size) return {size, size, size, true};
    const std::uint64_t stop = in_.FindLineEnd(pos, size, true);
    if (stop == size) return {pos, stop, stop, true};
    const std::string_view ends = in_.Peek(stop, 2);
    if (ends[0] == '\x1A') {
      // A Ctrl-Z ends the buffer only where nothing but line ends and Ctrl-Z follow; a
      // mail after it would be lost otherwise.
      if (OnlyEndBytesFrom(stop)) return {pos, stop, stop, true};
      return {pos, stop, stop, false, true};
    }
    const bool cr_lf = ends[0] == '\r' && ends.size() > 1 && ends[1] == '\n';
    return {pos, stop, stop + (cr_lf ? 2 : 1), false, false, cr_lf};
  }

  bool OnlyEndBytesFrom(std::uint64_t pos) {
    const std::uint64_t size = in_.size();
    while (pos < size) {
      const std::string_view bytes = in_.Peek(pos);
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), size - pos));
      if (bytes.substr(0, n).find_first_not_of("\x1A\r\n") != std::string_view::npos) return false;
      pos += n;
    }
    return true;
  }

  bool Begins(const Line& line, std::string_view prefix) {
    return in_.StartsWith(line.start, line.end, prefix);
  }

  // Bytes [from, to) of the buffer go out unchanged. They are gathered while they follow
  // each other in the buffer (the unchanged lines of a header, a body and the mails after
  // it), so that a run of them is copied at once.
  void CopyRun(std::uint64_t from, std::uint64_t to) {
    if (from != run_.to) {
      FlushRun();
      run_.from = from;
    }
    run_.to = to;
  }

  void FlushRun() {
    if (run_.from != run_.to) in_.CopyTo(out_, run_.from, run_.to);
    run_ = {};
  }

  // Text of the rewrite's own goes out after the gathered run.
  void Write(std::string_view text) {
    FlushRun();
    out_.Write(text);
  }

  void WriteLine(const Line& line) {
    if (line.cr_lf) {
      CopyRun(line.start, line.next);
      return;
    }
    CopyRun(line.start, line.end);
    Write("\r\n");
  }

  std::uint64_t MailNumber() const { return counts_.total + 1; }

  [[noreturn]] void NotUnderstood(const std::string& what) {
    FlushRun();
    throw TearlineFailure(what);
  }

  std::string BetweenMails() const {
    return counts_.total == 0 ? "vor Mail 1" : "nach Mail " + std::to_string(counts_.total);
  }

  std::string LineOutsideMail() const {
    return "Unbekannte Zeile " + BetweenMails() + " (kein \"EMP:\" am Zeilenanfang)";
  }

  std::string CtrlZInHeader() const {
    return "Mail " + std::to_string(MailNumber()) + ": Strg-Z im Kopf mitten im Puffer";
  }

  // The one key of a header line that matters here, from its first characters.
  Key KeyOf(const Line& line) {
    const std::string_view head =
        in_.Peek(line.start, 7)
            .substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(7, line.end - line.start)));
    const auto is = [head](std::string_view key) { return head.starts_with(key); };
    switch (head.empty() ? '\0' : head[0]) {
      case 'L':
        return is("LEN:") ? Key::kLen : Key::kOther;
      case 'M':
        return is("MAILER:") ? Key::kMailer : Key::kOther;
      case 'T':
        return is("TYP:") ? Key::kKeepsBody : Key::kOther;
      case 'C':
        return is("CRYPT:") ? Key::kKeepsBody : Key::kOther;
      case 'S':
        return is("SIGNED:") ? Key::kKeepsBody : Key::kOther;
      default:
        return Key::kOther;
    }
  }

  // Walks the header after `recipient` up to its empty line. Every line but LEN goes to
  // `on_line` with its key; the LEN lines give the body length (the last one counts).
  template <class OnLine>
  Header ScanHeader(const Line& recipient, OnLine on_line) {
    Header header;
    Line line = recipient;
    while (!line.last) {
      line = ReadLine(line.next);
      if (line.stray_ctrl_z) NotUnderstood(CtrlZInHeader());
      if (line.empty()) break;
      const Key key = KeyOf(line);
      if (key == Key::kLen) {
        header.length = ReadLen(line);
      } else {
        on_line(line, key);
        if (key == Key::kKeepsBody) header.keep_body = true;
      }
    }
    header.end = line.next;
    header.text_ended = line.last;
    return header;
  }

  std::uint64_t ReadLen(const Line& line) {
    const std::uint64_t from = line.start + 4;
    std::optional<std::uint64_t> value;
    if (line.end - from <= kMaxLenLine) value = ParseLenValue(in_.Bytes(from, line.end, scratch_));
    // A sign, a negative number or any other character makes no length.
    if (!value)
      NotUnderstood("Mail " + std::to_string(MailNumber()) + ": LEN ist keine gültige Länge");
    return *value;
  }

  Range BodyOf(const Header& header) {
    const auto mail = [this] { return "Mail " + std::to_string(MailNumber()); };
    if (!header.length) NotUnderstood(mail() + " hat keine LEN-Zeile");
    const std::uint64_t available = header.text_ended ? 0 : in_.size() - header.end;
    if (*header.length > available)
      NotUnderstood(mail() + ": LEN reicht über das Ende des Puffers hinaus");
    return {header.end, header.end + *header.length};
  }

  std::uint64_t PassMail(const Line& recipient) {
    const Range body = BodyOf(ScanHeader(recipient, [](const Line&, Key) {}));
    CopyRun(recipient.start, body.to);
    return body.to;
  }

  std::uint64_t StampMail(const Line& recipient) {
    hooks_.StampedMailBegins(++counts_.stamped);
    WriteLine(recipient);
    log_.MailBegins(in_, recipient.start + 3, recipient.end);
    const Header header = ScanHeader(recipient, [this](const Line& line, Key key) {
      if (key == Key::kMailer)
        WriteMailer(line);
      else
        WriteLine(line);
    });
    const Range body = BodyOf(header);
    const std::optional<Range> tearline = header.keep_body ? std::nullopt : FindTearline(body);
    if (!tearline) {
      WriteLen(body.to - body.from);
      CopyRun(body.from, body.to);
      log_.MailEnds(header.keep_body ? body_kept_ : no_tearline_);
      return body.to;
    }
    const std::string_view fresh = hooks_.NextTearline();
    WriteLen(body.to - body.from - (tearline->to - tearline->from) + fresh.size());
    CopyRun(body.from, tearline->from);
    Write(fresh);
    CopyRun(tearline->to, body.to);
    log_.MailEnds(fresh);
    return body.to;
  }

  void WriteMailer(const Line& line) {
    if (in_.Contains(line.start, line.end, std::string_view(token_).substr(1))) {
      WriteLine(line);
      return;
    }
    // The host's text stays whole, however long, and the token is never cut.
    if (rules_.change_mailer)
      Write("MAILER:");
    else
      CopyRun(line.start, line.end);
    Write(token_);
    Write("\r\n");
  }

  void WriteLen(std::uint64_t length) {
    char text[40] = "LEN: ";
    char* end = std::to_chars(text + 5, text + sizeof text - 4, length).ptr;
    std::memcpy(end, "\r\n\r\n", 4);
    Write({text, static_cast<std::size_t>(end + 4 - text)});
  }

  // The last line of the body that begins with "---", from its start to its line end.
  // Sought from the end backwards: a tearline stands near the end, so a long body is
  // only read as far back as its tearline, and the rest of it is copied unread.
  std::optional<Range> FindTearline(const Range& body) {
    const std::uint64_t chunk = in_.window() - 3;
    std::uint64_t high = body.to;  // starts from here on have been looked at
    while (high > body.from) {
      const std::uint64_t low = high - std::min(high - body.from, chunk);
      // One byte before `low` tells whether a line starts there; a start just below
      // `high` needs two bytes beyond it.
      const std::uint64_t base = low == body.from ? low : low - 1;
      const std::uint64_t end = std::min(high + 2, body.to);
      const std::string_view bytes =
          in_.Peek(base, static_cast<std::size_t>(end - base)).substr(0, end - base);
      // Every "-" from the end backwards (memrchr skips text fast): is it the third of a
      // "---" that begins a line?
      for (std::size_t n = bytes.size(); n >= 3;) {
        const void* dash = ::memrchr(bytes.data(), '-', n);
        if (dash == nullptr) break;
        const std::size_t third =
            static_cast<std::size_t>(static_cast<const char*>(dash) - bytes.data());
        if (third < 2 || base + third - 2 < low) break;
        const std::size_t at = third - 2;
        if (bytes[at] == '-' && bytes[at + 1] == '-' &&
            (base + at == body.from || bytes[at - 1] == '\r' || bytes[at - 1] == '\n'))
          return Range{base + at, in_.FindLineEnd(base + at, body.to, false)};
        n = third;
      }
      high = low;
    }
    return std::nullopt;
  }

  PollReader& in_;
  ByteSink& out_;
  MailLog& log_;
  RewriteHooks& hooks_;
  const RewriteRules& rules_;
  const std::string token_;  // " KVN <label>"
  const std::string no_tearline_;
  const std::string body_kept_;
  std::string scratch_;  // a text that does not fit in the window
  Range run_;            // unchanged bytes not yet copied to `out_`
  MailCounts counts_;
};

}  // namespace

std::optional<std::uint64_t> ParseLenValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::size_t digits = i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
    // Nineteen digits always fit; only a longer number is checked for overflow.
    if (i - digits < 19) {
      value = value * 10 + digit;
    } else if (__builtin_mul_overflow(value, 10, &value) ||
               __builtin_add_overflow(value, digit, &value)) {
      return std::nullopt;
    }
  }
  if (i == digits) return std::nullopt;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  return value;
}

MailCounts RewriteMails(PollReader& in, ByteSink& out, MailLog& log, RewriteHooks& hooks,
                        const RewriteRules& rules) {
  return MailRewriter(in, out, log, hooks, rules).Run();
}

}  // namespace kvn
