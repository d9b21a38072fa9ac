/*
 * Writes the chosen block itself, then has AppendedLines add the tagline part from an adjusted
 * copy of the input.
 */
#include "finish/mail_signature.h"

namespace kvn {

std::string MailSignatureLines(const FinishInput& input, std::string_view line_end) {
  FinishInput plain = input;
  plain.origins = nullptr;
  plain.mail_type = MailType::Echomail;  // no origin line, no closing empty line
  std::string out;
  if (input.signatures != nullptr && input.signature_index &&
      *input.signature_index < input.signatures->size()) {
    for (const auto& line : (*input.signatures)[*input.signature_index].lines)
      out.append(line == " " ? std::string_view() : std::string_view(line)).append(line_end);
    // Otherwise AppendedLines would write the block a second time.
    plain.signatures = nullptr;
  }
  out += AppendedLines(
      plain, [] { return std::string(); }, line_end);
  // Without FreeLine the tagline line comes back open.
  if (!out.empty() && !out.ends_with(line_end)) out += line_end;
  return out;
}

}  // namespace kvn
