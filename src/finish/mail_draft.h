// The signature in a mail or news program's plain draft (header lines if the program
// passes them, an empty line, the body, perhaps quoted text).
//
// The lines of mail_signature.h follow the delimiter "-- ". Signatures never pile up: when the last
// "-- " line of the body is followed by one of the user's signature blocks (with or
// without a tagline line after it: what an earlier run wrote), or by at most 4 lines,
// everything from that delimiter on is replaced; otherwise the new block is appended
// and the older signature stays. Quoted lines ("> -- ") are body. Every byte of the
// draft before the new lines stays as it was; the new lines end as the draft's first
// line does (LF when it has none), in the draft's character set (DraftCharset), or in
// the one MessageCharset names when it names one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finish/finish_message.h"
#include "finish/mail_signature.h"
#include "platform/output_charset.h"

namespace kvn {

inline constexpr std::size_t kShortSignatureLines = 4;

// The set the new lines of `draft` are written in: UTF-8 when the draft is UTF-8 by the
// detection rule; the locale's set when it is plain ASCII; for other 8-bit text the
// locale's set when that is an 8-bit one, else Latin-1.
OutputCharset DraftCharset(std::string_view draft, const OutputCharset& locale);

// The end of the draft's first line; LF when it has none.
std::string DraftLineEnd(std::string_view draft);

// `draft` with `lines` (encoded, each ended) after a new delimiter, by the rule above.
// `own_blocks` are the user's signature blocks as the draft would hold them (encoded,
// unexpanded: a "$STARDATE" stands for any text).
struct DraftEdit {
  std::string text;
  bool older_signature_kept = false;
};
DraftEdit PlaceSignature(std::string_view draft, std::string_view lines,
                         const std::vector<std::vector<std::string>>& own_blocks);

// The board a draft's headers name (the lines before the first empty line, when the
// first looks like "Name: value"; names case-blind, folded lines unfolded): the first
// group of Newsgroups:, else the address of To: (the part in angle brackets, or the
// whole when there are none); nothing without either.
std::optional<std::string> BoardFromHeaders(std::string_view draft);

// What a run on a draft needs beside the choice, and what it did.
struct DraftJob {
  std::string path;
  std::string program_dir;  // where the signature files lie
  OutputCharset locale;
  bool written = false;
  bool older_signature_kept = false;
};

// Reads the draft, places the lines of `input`'s choice and replaces the draft through
// a temporary file beside it; on any failure it stays as it was and the failure, named
// by the draft's path, is returned.
[[nodiscard]] IoStatus FinishDraft(const FinishInput& input, DraftJob& job);

}  // namespace kvn
