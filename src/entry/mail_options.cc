/*
 * Turns the words after parameter 1 into MailOptions, and those into a MailSetup for the run.
 * ParseMailOptions looks at the words alone and LoadMailSetup reads the disk, so a usage mistake
 * can be refused before a file is touched. On failure both write their line on standard error
 * themselves and hand back an empty optional, which leaves the caller only the exit code to
 * return.
 */
#include "entry/mail_options.h"

#include <unistd.h>

#include <cstdio>

#include "cli/options.h"
#include "common/terminal_text.h"
#include "config/config_file.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/program_dir.h"
#include "platform/random.h"

namespace kvn {

namespace {

constexpr std::string_view kBoardPrefix = "--board=";

// Flushing stdout first keeps earlier output ahead of this line when both streams end in the same
// place.
std::optional<MailOptions> Refused(std::string_view text) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", TerminalSafe(text).c_str());
  return std::nullopt;
}

}  // namespace

std::optional<MailOptions> ParseMailOptions(const CommandLine& line, bool takes_file,
                                            const char* mode) {
  MailOptions options;
  // Param(1) is the mode word itself, and Count() is the last valid index, hence <=.
  for (std::size_t i = 2; i <= line.Count(); ++i) {
    const std::string word = line.Param(i);
    if (word == "--net") {
      options.mail_type = MailType::Netmail;
    } else if (word == "--echo") {
      options.mail_type = MailType::Echomail;
    } else if (takes_file && word == "--board-from-headers") {
      options.board_from_headers = true;
    } else if (word.starts_with(kBoardPrefix)) {
      // "--board=" alone stores an empty string, which LoadMailSetup treats like no board. A
      // repeated switch overwrites the earlier one.
      options.board = word.substr(kBoardPrefix.size());
    } else if (takes_file && !options.file && !word.starts_with("-")) {
      // Only the first plain word lands here; a second finds options.file set and falls through to
      // the refusal at the end.
      options.file = word;
    } else if (word.starts_with("-")) {
      return Refused(UnknownOptionLine("kelvan", word));
    } else {
      // Reached by a second file, or by a plain word in a mode that takes none.
      return Refused(std::string("Zu viele Dateien: ") + word + " (Hilfe: kelvan --help)");
    }
  }
  if (takes_file && !options.file)
    return Refused(std::string("kelvan ") + mode +
                   ": keine Datei angegeben (Hilfe: kelvan --help)");
  return options;
}

MailSetupOutcome LoadMailSetup(const MailOptions& options) {
  MailSetupOutcome outcome;
  MailSetup setup;
  setup.program_dir = FindProgramDir().dir;
  if (!LoadConfig(setup.program_dir, setup.settings)) {
    const std::string path = ConfigFilePath(setup.program_dir);
    std::fflush(stdout);
    // Only a file that is absent gets the --init hint; one that is there but cannot be loaded gets
    // the other text. The exit code is the same.
    if (FileExists(path)) {
      std::fprintf(stderr, "Fehler: KELVAN.INI kann nicht gelesen werden: %s\n",
                   TerminalSafe(path).c_str());
    } else {
      std::fprintf(stderr,
                   "Fehler: KELVAN.INI nicht gefunden: %s (kelvan --init legt die Dateien an)\n",
                   TerminalSafe(path).c_str());
    }
    outcome.exit_code = kMailExitSetup;
    return outcome;
  }
  setup.host.mail_type = options.mail_type;
  if (options.board && !options.board->empty()) {
    Result<std::optional<BoardMacro>> board =
        LookupGroupOrBoard(setup.program_dir, setup.settings, *options.board);
    if (!board.ok()) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", TerminalSafe(FormatRuntimeError(board.status())).c_str());
      outcome.exit_code = board.status().error;
      return outcome;
    }
    // A successful lookup can still hold no BoardMacro; setup.board then stays empty and the run
    // goes on.
    setup.board = *board;
  }
  outcome.setup = std::move(setup);
  return outcome;
}

std::uint32_t MailSeed(const DateTime& now) {
  // The unsigned product wraps modulo 2^32. Because the multiplier is odd, different process ids
  // give different products, so two processes with the same time still get different seeds.
  return SeedFromTime(now) ^ (static_cast<std::uint32_t>(::getpid()) * 2654435761u);
}

}  // namespace kvn
