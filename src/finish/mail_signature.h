// The signature for mail and news programs: what the signature command prints and what
// a plain draft gets after its delimiter. The lines are those a fast run appends to a
// message, without origin: the chosen signature block (a line stored as one blank is
// written empty, as mail programs write an empty line), the blank line of InsertLine and
// the tagline line; every line ends, the tagline line too.
#pragma once

#include <string>
#include <string_view>

#include "finish/finish_message.h"

namespace kvn {

// The block and the tagline line in CP437, each line ended by `line_end`.
std::string MailSignatureLines(const FinishInput& input, std::string_view line_end);

}  // namespace kvn
