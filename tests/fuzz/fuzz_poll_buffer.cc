// The poll buffer rewrite in memory, through a small and a large window. Properties:
// - a buffer is rewritten exactly when it is understood (an independent reading of the
//   format says which), and the window size changes nothing;
// - the output parses again into the same mails, in order: a passed-through mail
//   (recipient with "@") byte for byte, a stamped one with its header lines kept (MAILER
//   whole, with the whole token), the LEN line last and equal to its body, and the body
//   changed only in its tearline;
// - each stamped mail with a tearline draws exactly one new tearline, which stands where
//   the old one stood; a mail without one draws none.
// The real run on files is fuzz_poll_buffer_file's affair. Byte 0: bit 2 ChangeMailer,
// bits 4-7 the first tearline handed out; byte 1 the small window; the rest is the poll
// buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "fuzz_check.h"
#include "poll_buffer_checks.h"
#include "poll_buffer_model.h"
#include "tearline/mail_rewriter.h"
#include "tearline/tearline_choice.h"

namespace {

using kvn::fuzz::Check;

// New tearlines as a tearline file may give them: short, with umlauts, exactly 50.
const std::vector<std::string>& Tearlines() {
  static const std::vector<std::string> tearlines = {
      "---", "--- Kelvane-Punkt", kvn::Utf8ToCp437("--- Grüße aus Köln"),
      "--- " + std::string(46, 'x'), kvn::DefaultTearline()};
  return tearlines;
}

class CountingHooks : public kvn::RewriteHooks {
 public:
  explicit CountingHooks(std::size_t first) : next_(first) {}
  void StampedMailBegins(std::uint64_t) override {}
  // The text is kept here, so that it lasts until the next pick whatever form the hook
  // hands it on in.
  auto NextTearline() -> decltype(std::declval<kvn::RewriteHooks&>().NextTearline()) override {
    handed_out.push_back(Tearlines()[next_++ % Tearlines().size()]);
    return handed_out.back();
  }
  std::vector<std::string> handed_out;

 private:
  std::size_t next_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool change_mailer = (data[0] & 4) != 0;
  const std::size_t first = data[0] >> 4;
  const std::size_t window = 16 + data[1] % 48;
  const std::string buffer(kvn::fuzz::AsText(data + 2, size - 2));

  const auto mails = kvn::fuzz::ReadMails(buffer);
  CountingHooks small_hooks(first);
  CountingHooks large_hooks(first);
  const kvn::fuzz::MemoryRun small =
      kvn::fuzz::RewriteInMemory(buffer, window, small_hooks, change_mailer);
  // A window that holds the whole buffer.
  const kvn::fuzz::MemoryRun large =
      kvn::fuzz::RewriteInMemory(buffer, buffer.size() + 16, large_hooks, change_mailer);
  Check(small.understood == mails.has_value(), "rewritten exactly when understood");
  Check(small.understood == large.understood && small.out == large.out,
        "the window size changes nothing");
  if (!mails) return 0;
  const std::vector<kvn::fuzz::StampedLog> stamped =
      kvn::fuzz::CheckRewrite(buffer, *mails, small.out, change_mailer);
  std::size_t drawn = 0;
  for (const kvn::fuzz::StampedLog& mail : stamped) {
    if (!mail.tearline) continue;
    Check(drawn < small_hooks.handed_out.size() && *mail.tearline == small_hooks.handed_out[drawn],
          "the new tearline is the one drawn for its mail");
    ++drawn;
  }
  Check(drawn == small_hooks.handed_out.size(), "exactly one tearline per stamped mail");
  return 0;
}
