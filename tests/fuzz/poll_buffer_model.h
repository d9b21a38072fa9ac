// An independent reading of a poll buffer into its mails, for the checks of the rewrite.
// It knows only the format: a mail is its recipient line ("EMP:" in the first column),
// header lines up to an empty line, and a body of exactly LEN bytes; empty lines between
// mails are dropped, a Ctrl-Z outside a body ends the buffer when only Ctrl-Z, CR and LF
// follow it, and a buffer that does not fit this (a Ctrl-Z outside a body with anything
// else after it, too) is not understood.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvn::fuzz {

struct MailModel {
  std::size_t start = 0;      // the recipient line
  std::size_t body_from = 0;  // after the empty line that ends the header
  std::size_t end = 0;        // after the body
  bool stamped = false;       // the recipient line holds no "@"
  bool keep_body = false;     // TYP:, CRYPT: or SIGNED: in the header
  std::string recipient;
  std::vector<std::string> header;  // the lines after the recipient, LEN lines left out
  std::string last_header_line;     // the LEN line, when it came last
};

// The mails of `buffer`, or nothing when it is not understood.
std::optional<std::vector<MailModel>> ReadMails(std::string_view buffer);

// The tearline of a body: from the last "---" at a line start to its line end.
struct TearlineModel {
  std::size_t from = 0;
  std::size_t to = 0;
};
std::optional<TearlineModel> FindTearlineIn(std::string_view body);

}  // namespace kvn::fuzz
