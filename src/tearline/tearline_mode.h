// The tearline mode after its banner: the poll buffer is rewritten, the console shows
// the progress and the summary, and with /LOG the changes are appended to KELVAN.LOG.
#pragma once

#include <string>

#include "common/text_encoding.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"

namespace kvn {

struct TearlineOptions {
  std::string poll_buffer{};  // parameter 1 as written
  bool log = false;           // /LOG
  bool check = false;         // /CHECK: the result stays in ~KELVAN.TMP, the buffer as it is
  std::string program_dir{};  // with trailing "/"
  std::string tearline_file = "KELVAN.TEA";  // KELVAN.INI's Tearline when present
  bool change_mailer = false;                // KELVAN.INI's ChangeMailer
  Charset charset = Charset::kAuto;          // KELVAN.INI's Charset, for the tearline file
  std::size_t no_repeat = 0;                 // KELVAN.INI's NoRepeat: tearlines kept in KELVAN.HIS
};

// Rewrites the poll buffer through ~KELVAN.TMP in the current directory. Every failure is
// a "Fehler: ..." line on the console; the poll buffer is then exactly as it was. Nothing
// is thrown for a failure of the run; the program's exit code stays 0.
// True when the run did its job: the buffer replaced, or under /CHECK the complete result
// in ~KELVAN.TMP; false when the buffer was left as it was because of a failure.
bool RewritePollBuffer(const TearlineOptions& options, Console& console, const Clock& clock,
                       Random& random);

}  // namespace kvn
