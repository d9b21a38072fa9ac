// The signature files KELVAN.NMS (netmail) and KELVAN.SIG (echomail).
//
// A block starts at any line that contains "#SIGNATUR" (any case, anywhere); its name
// is that line without its first character, cut to 15. The block's lines follow up to
// a line that contains "#END" (not part of the block) or the end of the file; inside a
// block no further header is recognised. Lines outside blocks are comments, read up to
// 255 characters. A content line is kept whole (ASCII art, long links), its first
// "$STARDATE" becomes the stardate, and an empty line is kept as one blank, so no stored
// line is ever empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_list.h"
#include "config/mail_type.h"
#include "config/settings.h"
#include "resources/stardate_macro.h"

namespace kvn {

inline constexpr std::size_t kSignatureNameWidth = 15;

struct SignatureBlock {
  std::string name;  // at most 15 characters
  // In file order, none empty; the lines of a file's blocks lie in its text, which they
  // share.
  TextRun lines;
  // What the signature list shows: the header after its word "SIGNATUR" (found
  // case-blind), blanks and tabs after the word skipped; empty when nothing follows, and the
  // list then shows the name.
  std::string title = {};
};

// The header text the signature list shows for `block`: its title, else its name.
const std::string& ListText(const SignatureBlock& block);

// In the order of the headers in the file; never sorted, equal names allowed.
using SignatureList = std::vector<SignatureBlock>;

// The blocks of one signature file's text.
SignatureList ParseSignatures(std::string text, const StardateProvider& stardate);

// The one block shown while the signature file does not exist.
SignatureList DefaultSignatures();

// The signature file of `mail_type` (NMSignatur for netmail, EMSignatur otherwise) in
// the program directory, found case-blind. A missing file gives DefaultSignatures() and
// is not created; a file that cannot be read gives the blocks read before the failure.
// Never reports anything.
SignatureList LoadSignatures(const std::string& program_dir, const Settings& settings,
                             MailType mail_type, const StardateProvider& stardate);

}  // namespace kvn
