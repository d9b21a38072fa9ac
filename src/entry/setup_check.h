// kelvan --check-setup: what the program would find at its start, told in German, one
// line per finding, then a summary. It only reads: it writes and creates nothing.
//
// Problems are the things that make the program behave otherwise than the user most
// likely means: no usable XP, no KELVAN.INI, unknown keys and values read as something
// else than they seem, macro lines not understood or pointing beyond their lists,
// entries too long for their line, entries twice, characters of a UTF-8 file that
// CP437 lacks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "config/settings.h"
#include "entry/command_line.h"
#include "platform/program_dir.h"

namespace kvn {

class Console;

// The lines of a check (UTF-8) and how many of them are problems.
class SetupFindings {
 public:
  void Note(std::string line) { lines_.push_back(std::move(line)); }
  void Problem(std::string_view line) {
    lines_.push_back("Problem: " + std::string(line));
    ++problems_;
  }
  const std::vector<std::string>& lines() const { return lines_; }
  std::size_t problems() const { return problems_; }

 private:
  std::vector<std::string> lines_;
  std::size_t problems_ = 0;
};

struct SetupInputs {
  ProgramDirChoice program_dir;
  std::optional<std::string> xp;
};

// Every finding, the summary last.
SetupFindings CheckSetup(const SetupInputs& in);

// The checks of one file's text, for the lines that name the file as `name`.

// KELVAN.INI (raw bytes, as the loader reads them): unknown keys, with the nearest
// known key when one is close; values read as something else than they seem.
void CheckConfigText(std::string_view text, std::string_view name, SetupFindings& findings);

// The known key closest to `key` (any case) when it differs by at most two letters.
std::optional<std::string_view> NearestConfigKey(std::string_view key);

// How many entries each list of the selection screen holds, for the macro numbers.
struct ListSizes {
  std::size_t em_signatures = 0, nm_signatures = 0, taglines = 0, origins = 0;
  std::string em_name, nm_name, tag_name, org_name;
};

// KELVAN.MAK (CP437 text): lines with "A=" that the reader takes otherwise than they
// read, numbers beyond their lists, boards twice.
void CheckMacroText(std::string_view text, std::string_view name, const ListSizes& sizes,
                    SetupFindings& findings);

enum class EntryKind { Tagline, Origin, Tearline };

// KELVAN.TAG / KELVAN.ORG / KELVAN.TEA (CP437 text): entries twice; taglines and origins
// too long; for origins also the origin line with `address_suffix` (" (2:240/5.1)")
// beyond 79 columns.
void CheckEntryText(std::string_view text, std::string_view name, EntryKind kind,
                    const std::optional<std::string>& address_suffix, SetupFindings& findings);

// The characters of a UTF-8 file's `bytes` that CP437 lacks and the table replaces:
// one finding per character, with its count ("€ wird EUR (17 mal)").
void CheckReplacedCharacters(std::string_view bytes, std::string_view name,
                             SetupFindings& findings);

// A file detected as CP437 although valid UTF-8 multi-byte characters come before its
// first byte that is no UTF-8 (an editor's slip, or a stray Latin-1 byte): one finding
// naming that byte's line. True when it was found, so that no other guess at the file's
// encoding is added.
bool CheckHalfUtf8(std::string_view bytes, SetupFindings& findings);

// True when CP437 `bytes` look like Latin-1 German: one of ä ö ü ß Ä Ö Ü in Latin-1
// (E4 F6 FC DF C4 D6 DC) stands between two ASCII letters, and no other byte of B0..DF,
// where CP437 keeps its frames and Latin-1 its capitals, occurs.
bool LooksLikeLatin1(std::string_view bytes);

// The option's entry: prints the findings and returns 0 without a problem, 1 otherwise.
int RunCheckSetup(const CommandLine& line, Console& console, ExitStyle style);

}  // namespace kvn
