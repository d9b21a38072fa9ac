// What the poll buffer targets share: the rewrite run in memory, and the checks of its
// output against the independent reading of the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "poll_buffer_model.h"
#include "tearline/mail_rewriter.h"

namespace kvn::fuzz {

struct MemoryRun {
  bool understood = false;
  std::string out;  // what was written before a refusal, too
};

MemoryRun RewriteInMemory(const std::string& buffer, std::size_t window, RewriteHooks& hooks,
                          bool change_mailer);

// What the output says of a stamped mail: its new tearline, or nothing when the body
// stayed as it was.
struct StampedLog {
  std::string recipient;
  std::optional<std::string> tearline;
};

// Checks `out` against the mails of `in` and returns one entry per stamped mail.
std::vector<StampedLog> CheckRewrite(std::string_view in, const std::vector<MailModel>& mails,
                                     std::string_view out, bool change_mailer);

}  // namespace kvn::fuzz
