// KELVAN.INI: key = value lines, read into a short-lived entry list, then looked up
// into the settings.
//
// Every line is upper-cased (a-z only) before it is examined; leading blanks, then
// leading tabs are removed; "#", ";" and "[" start comments. The first "=" splits key
// and value, each trimmed of blanks and then tabs. The last line of a key wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/result.h"

namespace kvn {

struct ConfigEntry {
  std::string key;
  std::string value;
};

// Entries in file order; lookups search from the back so that the last line wins.
using ConfigEntries = std::vector<ConfigEntry>;

// The entries of one file's text.
ConfigEntries ParseConfigText(std::string_view text);

// The entries of the file at `path`, or the failure of its reading.
Result<ConfigEntries> ReadConfigFile(const std::string& path);

// The value of `key` (cut to 32 and upper-cased), or `default_text` upper-cased.
std::string LookupKey(const ConfigEntries& entries, std::string_view key,
                      std::string_view default_text);

// True for the value "YES", false for any other value, `default_value` when absent.
bool ReadYesNo(const ConfigEntries& entries, std::string_view key, bool default_value);

// A 16-bit number: optional sign, then decimal digits or "$" and hex digits. Text that
// is no such number, or lies outside -32768..32767, counts as 0.
std::int16_t ParseConfigNumber(std::string_view text);

// The number of `key`; a negative number gives `default_value`.
std::int16_t ReadNumber(const ConfigEntries& entries, std::string_view key,
                        std::int16_t default_value);

// Looks every known key up into `settings` (keeping a setting where its key is absent).
void ApplyConfigEntries(const ConfigEntries& entries, Settings& settings);

// Where KELVAN.INI of `program_dir` is looked for (found without regard to case).
std::string ConfigFilePath(const std::string& program_dir);

// Reads KELVAN.INI from the program directory into `settings`. Returns false, with
// every setting untouched, when the file cannot be read or is too large to hold.
bool LoadConfig(const std::string& program_dir, Settings& settings);

}  // namespace kvn
