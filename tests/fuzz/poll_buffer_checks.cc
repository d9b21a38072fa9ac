/*
 * Runs the mail rewrite on a buffer held in memory and compares its output with what ReadMails
 * finds in the input. The output is parsed again by the same model and the mails are paired by
 * position. Passed-through mails must match byte for byte, while stamped ones may differ in the
 * MAILER lines, the LEN line and the tearline. The new tearlines go back to the caller in mail
 * order.
 */
#include "poll_buffer_checks.h"

#include <string>

#include "fuzz_check.h"
#include "tearline/byte_io.h"
#include "tearline/mail_log.h"
#include "tearline/poll_reader.h"
#include "tearline/tearline_choice.h"

namespace kvn::fuzz {

MemoryRun RewriteInMemory(const std::string& buffer, std::size_t window, RewriteHooks& hooks,
                          bool change_mailer) {
  StringSource source(buffer);
  PollReader in(source, window);
  StringSink out;
  MailLog no_log;
  try {
    RewriteMails(in, out, no_log, hooks, RewriteRules{change_mailer});
  } catch (const TearlineFailure&) {
    // A refusal is a result here, with the text written so far kept; an exception of another type
    // still leaves the function.
    return {false, out.text};
  }
  return {true, out.text};
}

namespace {

std::string MailerWithToken(const std::string& line, bool change_mailer) {
  const std::string token = "KVN " + std::string(MakeVersionLabel());
  // A line that already holds the token is expected unchanged, even when change_mailer is set.
  if (line.find(token) != std::string::npos) return line;
  // Never cut: the host's whole text (or none) and the whole token.
  return (change_mailer ? std::string("MAILER:") : line) + " " + token;
}

// Returns the new tearline, or nothing when the body stayed as it was.
std::optional<std::string> CheckStampedMail(std::string_view in, const MailModel& a,
                                            std::string_view out, const MailModel& b,
                                            bool change_mailer) {
  Check(b.stamped && b.recipient == a.recipient, "stamped mail keeps its recipient line");
  Check(b.header.size() == a.header.size(), "stamped mail keeps its header lines");
  for (std::size_t i = 0; i < a.header.size(); ++i) {
    const std::string& line = a.header[i];
    const bool mailer = line.rfind("MAILER:", 0) == 0;
    Check(b.header[i] == (mailer ? MailerWithToken(line, change_mailer) : line),
          "header line kept, MAILER with the token");
  }
  // The offsets of a count in the input and those of b in the output, since a longer header shifts
  // the body.
  const std::string_view body_in = in.substr(a.body_from, a.end - a.body_from);
  const std::string_view body_out = out.substr(b.body_from, b.end - b.body_from);
  Check(b.last_header_line == "LEN: " + std::to_string(body_out.size()),
        "LEN comes last and counts the body");
  const auto tearline = a.keep_body ? std::nullopt : FindTearlineIn(body_in);
  if (!tearline) {
    Check(body_out == body_in, "a body without tearline stays as it was");
    return std::nullopt;
  }
  const std::string_view before = body_in.substr(0, tearline->from);
  const std::string_view after = body_in.substr(tearline->to);
  // The size test comes first: in a body that is too short the kept text before and after could
  // overlap, and the length computed for fresh below would wrap around.
  Check(body_out.size() >= before.size() + after.size() &&
            body_out.substr(0, before.size()) == before &&
            body_out.substr(body_out.size() - after.size()) == after,
        "only the tearline of the body changes");
  const std::string_view fresh =
      body_out.substr(before.size(), body_out.size() - before.size() - after.size());
  Check(fresh.rfind("---", 0) == 0 && fresh.size() <= kTearlineWidth &&
            fresh.find_first_of("\r\n") == std::string_view::npos,
        "the new tearline is one line of at most 50 characters");
  // In the body "Hi\r--- old\r" the old tearline spans 3 to 10; with "--- new one" in its place
  // the search must give 3 to 14.
  const auto again = FindTearlineIn(body_out);
  Check(again && again->from == before.size() && again->to == before.size() + fresh.size(),
        "the new tearline is the body's only one at its place");
  return std::string(fresh);
}

}  // namespace

std::vector<StampedLog> CheckRewrite(std::string_view in, const std::vector<MailModel>& mails,
                                     std::string_view out, bool change_mailer) {
  std::vector<StampedLog> stamped;
  const auto again = ReadMails(out);
  Check(again.has_value(), "the output parses again");
  Check(again->size() == mails.size(), "the output holds the same mails");
  for (std::size_t i = 0; i < mails.size(); ++i) {
    const MailModel& a = mails[i];
    const MailModel& b = (*again)[i];
    if (a.stamped) {
      stamped.push_back({a.recipient, CheckStampedMail(in, a, out, b, change_mailer)});
    } else {
      // The ranges run from the recipient line to the body's end, so empty lines dropped between
      // mails make no difference.
      Check(
          !b.stamped && out.substr(b.start, b.end - b.start) == in.substr(a.start, a.end - a.start),
          "a passed-through mail is copied byte for byte");
    }
  }
  return stamped;
}

}  // namespace kvn::fuzz
