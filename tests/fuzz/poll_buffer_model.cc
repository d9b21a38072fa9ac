/*
 * Splits a poll buffer into mails by plain searches over the whole buffer. ReadMails walks forward
 * with LineAt, takes the body's length from the header through LenValue and jumps over the body by
 * that count, so line ends and Ctrl-Z inside a body have no meaning. One misfit anywhere gives
 * nothing for the whole buffer, not the mails read so far. FindTearlineIn works on a body alone,
 * with offsets relative to it.
 */
#include "poll_buffer_model.h"

#include <cstdint>
#include <limits>

namespace kvn::fuzz {

namespace {

// A LEN value text longer than this is refused outright.
constexpr std::size_t kMaxLenText = 4096;

struct LineModel {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t next = 0;
  bool last = false;    // nothing follows: end of the buffer, or Ctrl-Z and line ends only
  bool broken = false;  // a Ctrl-Z with more of the buffer after it
};

LineModel LineAt(std::string_view buffer, std::size_t pos) {
  const std::size_t n = buffer.size();
  if (pos >= n) return {n, n, n, true};
  const std::size_t stop = buffer.find_first_of("\r\n\x1a", pos);
  if (stop == std::string_view::npos) return {pos, n, n, true};
  // The next position stays on the Ctrl-Z instead of passing it, so reading again from there gives
  // an empty last line, which ends ReadMails.
  if (buffer[stop] == '\x1a') {
    const bool at_end = buffer.find_first_not_of("\r\n\x1a", stop) == std::string_view::npos;
    return {pos, stop, stop, at_end, !at_end};
  }
  std::size_t next = stop + 1;
  if (buffer[stop] == '\r' && next < n && buffer[next] == '\n') ++next;
  return {pos, stop, next, false};
}

std::optional<std::uint64_t> LenValue(std::string_view text) {
  if (text.size() > kMaxLenText) return std::nullopt;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const std::size_t first_digit = i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tests before multiplying, as unsigned overflow would wrap silently: after
    // 1844674407370955161 a digit 5 still fits into 64 bits, a 6 is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (i == first_digit) return std::nullopt;
  while (i < text.size() && blank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  return value;
}

bool Begins(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::vector<MailModel>> ReadMails(std::string_view buffer) {
  std::vector<MailModel> mails;
  std::size_t pos = 0;
  for (;;) {
    const LineModel first = LineAt(buffer, pos);
    if (first.broken) return std::nullopt;
    const std::string_view first_text = buffer.substr(first.start, first.end - first.start);
    if (first_text.empty()) {
      if (first.last) return mails;
      pos = first.next;
      continue;
    }
    if (!Begins(first_text, "EMP:")) return std::nullopt;
    MailModel mail;
    mail.start = first.start;
    mail.recipient = std::string(first_text);
    mail.stamped = first_text.find('@') == std::string_view::npos;
    std::optional<std::uint64_t> length;
    LineModel line = first;
    while (!line.last) {
      line = LineAt(buffer, line.next);
      if (line.broken) return std::nullopt;
      const std::string_view text = buffer.substr(line.start, line.end - line.start);
      if (text.empty()) break;
      mail.last_header_line = std::string(text);
      if (Begins(text, "LEN:")) {
        // A later LEN line replaces an earlier one, but each must be valid by itself or the whole
        // buffer is refused.
        length = LenValue(text.substr(4));
        if (!length) return std::nullopt;
        continue;
      }
      mail.header.emplace_back(text);
      if (Begins(text, "TYP:") || Begins(text, "CRYPT:") || Begins(text, "SIGNED:"))
        mail.keep_body = true;
    }
    if (!length) return std::nullopt;
    mail.body_from = line.next;
    // A header that runs into the end of the buffer or a final Ctrl-Z has no body, so only a
    // length of 0 passes. Comparing before the cast keeps the end of the mail inside the buffer.
    const std::size_t available = line.last ? 0 : buffer.size() - line.next;
    if (*length > available) return std::nullopt;
    mail.end = mail.body_from + static_cast<std::size_t>(*length);
    pos = mail.end;
    mails.push_back(std::move(mail));
  }
}

std::optional<TearlineModel> FindTearlineIn(std::string_view body) {
  std::optional<std::size_t> found;
  // The last match at a line start wins: "a\r--- x\r--- y\r" gives 8 to 13, without the closing
  // CR.
  for (std::size_t at = body.find("---"); at != std::string_view::npos;
       at = body.find("---", at + 1))
    if (at == 0 || body[at - 1] == '\r' || body[at - 1] == '\n') found = at;
  if (!found) return std::nullopt;
  const std::size_t end = body.find_first_of("\r\n", *found);
  return TearlineModel{*found, end == std::string_view::npos ? body.size() : end};
}

}  // namespace kvn::fuzz
