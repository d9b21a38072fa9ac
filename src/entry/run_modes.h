// The two run sequences of kelvan and the little extras of the command line.
#pragma once

#include <string>

#include "cli/exit_status.h"
#include "entry/command_line.h"

namespace kvn {

class Console;
class Clock;
class Random;

struct RunContext {
  const CommandLine& line;
  std::string program_dir;
  Console& console;
  const Clock& clock;
  Random& random;
  ExitStyle exit_style = ExitStyle::kClassic;
};

// The exit style of this run: KELVAN_EXIT_STATUS, or ExitStatus in the KELVAN.INI of the
// program directory, read quietly (a missing or unreadable file counts as classic).
ExitStyle ExitStyleOfThisRun();

// "Kelvane 1.52 Pro Tearlinemodul by ..." (CP437).
std::string BannerText();

// Banner, switches, then the poll buffer rewrite. Returns the exit code.
int RunTearlineSequence(const RunContext& ctx);

// XP and marker, KELVAN.INI, seeding, then the selection screen. Returns the exit code.
int RunInteractiveSequence(const RunContext& ctx);

// kelvan --import-taglines / --import-origins FILE... [--max-length N] [--dry-run]: adds
// the entries of fortune files and plain lists to KELVAN.TAG or KELVAN.ORG and reports
// in German on standard output. Ends through FailWithIoError when an input cannot be
// read or the list cannot be written; the list then stays as it was.
int RunImportTaglines(const CommandLine& line, Console& console, ExitStyle style);
int RunImportOrigins(const CommandLine& line, Console& console, ExitStyle style);

// kelvan --init [DIR]: the program directory (DIR, or the one the usual rules choose;
// a folder made gets mode 0700) with KELVAN.INI and the sample signature, tagline,
// origin and tearline files, each written only where no file of its name exists (in
// any case), then the next steps. 0, 64 for more than one DIR, or the DOS number of a
// file that could not be written (reported on standard error): always the detailed
// codes, as a new mode has no classic ones to keep.
int RunInit(const CommandLine& line, Console& console, ExitStyle style);

// kelvan --signature [--net|--echo] [--board=NAME]: the signature block and the tagline
// line a fast run would append, on standard output in the locale's character set with
// LF, and nothing else; KELVAN.HIS records the pick. No terminal, no XP, no wait.
int RunSignature(const CommandLine& line, Console& console, ExitStyle style);

// kelvan --draft FILE [--net|--echo] [--board=NAME]: the selection dialog (or a fast
// run) for a mail or news program's plain draft, which gets "-- " and the chosen lines
// (finish/mail_draft.h). 0 written, 1 closed without writing, 64, 78, or the DOS number
// of a file error.
int RunDraft(const CommandLine& line, Console& console);

// The German usage text naming the program directory, and the version line (UTF-8).
std::string UsageText(const std::string& program_dir);
std::string VersionText();

// The one line for a start by hand without any parameter, pointing to --help and
// --check-setup (UTF-8).
std::string StartedByHandLine();

}  // namespace kvn
