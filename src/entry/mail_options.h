// What the modes for mail and news programs share: their switches, KELVAN.INI and the
// board named on the command line.
#pragma once

#include <optional>
#include <string>

#include "config/host.h"
#include "config/settings.h"
#include "entry/command_line.h"
#include "platform/clock.h"
#include "resources/board_macro.h"

namespace kvn {

// The exit codes of these modes (sysexits.h, which no DOS error number uses).
inline constexpr int kMailExitCancelled = 1;  // the dialog was closed without writing
inline constexpr int kMailExitUsage = 64;     // EX_USAGE
inline constexpr int kMailExitSetup = 78;     // EX_CONFIG

struct MailOptions {
  MailType mail_type = MailType::Netmail;  // --net (the default) or --echo
  std::optional<std::string> board;        // --board=NAME, NAME taken literally
  std::optional<std::string> file;         // the draft, where the mode takes one
  // --board-from-headers (kelvan-edit --draft): the board the draft's headers name,
  // unless --board= names one.
  bool board_from_headers = false;
};

// The words after parameter 1. `takes_file`: one word that is no option names a file.
// On a word it does not know, one German line on standard error and nothing.
std::optional<MailOptions> ParseMailOptions(const CommandLine& line, bool takes_file,
                                            const char* mode);

// What a run needs before it chooses: the program directory, its settings, the mail
// type and the board.
struct MailSetup {
  std::string program_dir;
  Settings settings;
  HostState host;
  std::optional<BoardMacro> board;
};

// Reads KELVAN.INI and looks the board up. On a problem one German line on standard
// error names the file and the reason, and the exit code is returned instead: 78 when
// the program directory or KELVAN.INI is missing or unreadable, the DOS number when the
// group or macro file cannot be read.
struct MailSetupOutcome {
  std::optional<MailSetup> setup;
  int exit_code = 0;
};
MailSetupOutcome LoadMailSetup(const MailOptions& options);

// A seed for the mail modes: the time of day mixed with the process id, so that two
// calls in the same hundredth of a second (a script, a mail program sending a batch)
// draw differently.
std::uint32_t MailSeed(const DateTime& now);

}  // namespace kvn
