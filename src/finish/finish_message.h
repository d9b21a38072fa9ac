// Finishing the message file once the user has chosen.
//
// The message is copied without its first line when that holds "$KVN" (any case), the
// first "$STARDATE" of every later line expanded; every other byte stays as the host
// wrote it, line ends included (up to a Ctrl-Z, which ends the text). A last line
// without a line end gets one, so that the appended lines start on a line of their own.
// Those take the host's form: EOL below is the end of the message's first line (CR LF,
// LF or CR), CR LF when it has none. Then come, each only when its condition holds:
//   1. every line of the chosen signature block, each + EOL;
//   2. UseTagLine and InsertLine: " " + EOL;
//   3. UseTagLine: "..." + body, + EOL only with FreeLine. The body is " " + T, or
//      " " + HighChar + T + HighChar with TagHighLight when T is not empty and neither
//      its first nor its last character is one of ExcludeSign;
//   4. netmail with SetNMOrigin: EOL + " * Origin: " + origin + BoxAddressSuffix;
//   5. netmail: EOL.
// For echomail the chosen origin goes, + EOL, into ORIGIN.KVN in the host directory.
// All of this is CP437, unless the message itself is UTF-8 (text_encoding.h detects it):
// then the appended lines and ORIGIN.KVN are UTF-8 too, made from the same CP437 text.
// MessageCharset, when not Auto, names their encoding instead, whatever the body is.
// A missing choice (no block, no tagline, no origin) leaves its piece out; without an
// origin no ORIGIN.KVN is written.
//
// The finished message is written whole to a temporary file beside it and renamed over
// it; ORIGIN.KVN is replaced the same way. Both are complete on disk before either is
// renamed; ORIGIN.KVN goes first, and when the message cannot follow, the old ORIGIN.KVN
// is put back (or the new one removed where there was none), so that the host never
// finds a new origin beside an unfinished message. On any failure the message file stays
// exactly as the host wrote it, the temporary files are removed and the failure is
// returned for the caller to report.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/mail_type.h"
#include "config/settings.h"
#include "finish/stardate.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "resources/entry_list.h"
#include "resources/signatures.h"

namespace kvn {

// What the selection dialog hands over. The pointers are borrowed for the call; an
// index without value (or out of range) means "nothing focused" in that list.
struct FinishInput {
  const SignatureList* signatures = nullptr;
  std::optional<std::size_t> signature_index;
  const EntryList* taglines = nullptr;
  std::optional<std::size_t> tagline_index;
  const EntryList* origins = nullptr;  // nullptr while the origin list is not shown
  std::optional<std::size_t> origin_index;
  MailType mail_type = MailType::Echomail;
  const Settings* settings = nullptr;  // required
  std::string host_dir;                // $XP, with or without a final "/"
  std::string message_path;            // parameter 1
};

// The encoding of the appended lines and ORIGIN.KVN for the message `original`.
TextEncoding MessageEncoding(std::string_view original, const Settings& settings);

// The end of the message's first line, "\r\n" when it has none: how the appended lines
// and ORIGIN.KVN end theirs.
std::string MessageLineEnd(std::string_view original);

// The message text without its marker line and with the macro expanded; `stardate` is
// called once per line that holds it.
std::string CopyMessageBody(std::string_view original, const StardateProvider& stardate);

// The tagline line without its line end: "..." and the body.
std::string TaglineLine(std::string_view tagline, const Settings& settings);

// Pieces 1 to 5 above, each line ended by `line_end`; `box_address` is called only when
// an origin line is written.
std::string AppendedLines(const FinishInput& input, const std::function<std::string()>& box_address,
                          std::string_view line_end = "\r\n");

// Rewrites the message file and, for echomail, ORIGIN.KVN. Ok when all files are written
// and closed; otherwise the failed operation, under the path the user knows.
[[nodiscard]] IoStatus FinishMessage(const FinishInput& input, const Clock& clock,
                                     Stardate& stardate);

}  // namespace kvn
