/*
 * Maps an option word to the function that runs it. FindEntryOption looks for an exact match in
 * kOptions, and the caller then calls run on the entry it gets.
 */
#include "entry/options.h"

#include <cstdio>

#include "entry/run_modes.h"
#include "entry/setup_check.h"
#include "platform/program_dir.h"

namespace kvn {

namespace {

int PrintUtf8(const std::string& text) {
  std::printf("%s\n", text.c_str());
  return 0;
}

int RunHelp(const CommandLine&, Console&, ExitStyle) {
  return PrintUtf8(UsageText(FindProgramDir().dir));
}

int RunVersion(const CommandLine&, Console&, ExitStyle) {
  return PrintUtf8(VersionText());
}

constexpr EntryOption kOptions[] = {
    {"--help", RunHelp},
    {"--version", RunVersion},
    {"--import-taglines", RunImportTaglines},
    {"--import-origins", RunImportOrigins},
    {"--check-setup", RunCheckSetup},
    {"--init", RunInit},
    {"--signature", RunSignature},
};

}  // namespace

const EntryOption* FindEntryOption(std::string_view word) {
  // Iterates by reference because the returned address must be that of the static table entry, not
  // of a loop copy.
  for (const EntryOption& option : kOptions)
    if (option.name == word) return &option;
  return nullptr;
}

}  // namespace kvn
