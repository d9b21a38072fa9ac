/*
 * Turns the text of an INI file into a list of upper-cased key and value pairs and copies them
 * into a Settings object. LoadConfig chains the steps: the file is read whole, decoded and parsed
 * before the first setting is touched. ApplyConfigEntries then walks the key table and lets the
 * type of each target member choose the lookup. Text, yes/no and number lookups all end in
 * LookupKey, with the setting's present value as the default, so the object must hold its defaults
 * beforehand.
 */
#include "config/config_file.h"

#include <new>
#include <type_traits>
#include <utility>

#include "common/number.h"
#include "common/text.h"
#include "common/text_reader.h"
#include "config/config_keys.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kLineWidth = 255;
constexpr std::size_t kKeyWidth = 32;

// One pass over one character kind: "\t  x" loses its tab but keeps the blanks.
std::string_view TrimLeft(std::string_view s, char c) {
  while (!s.empty() && s.front() == c) s.remove_prefix(1);
  return s;
}
std::string_view TrimRight(std::string_view s, char c) {
  while (!s.empty() && s.back() == c) s.remove_suffix(1);
  return s;
}

}  // namespace

ConfigEntries ParseConfigText(std::string_view text) {
  ConfigEntries entries;
  TextReader reader(text);
  while (!reader.AtEnd()) {
    const std::string upper = UpperAZ(reader.ReadLine(kLineWidth));
    // The order matters: " \tKEY=1" gives the key "KEY", but "\t KEY=1" keeps its blank, becomes
    // the key " KEY" and is found by no lookup.
    std::string_view line = TrimLeft(TrimLeft(upper, ' '), '\t');
    if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = TrimRight(TrimRight(line.substr(0, eq), ' '), '\t');
    std::string_view value = line.substr(eq + 1);
    value = TrimRight(TrimRight(TrimLeft(TrimLeft(value, ' '), '\t'), ' '), '\t');
    // "KEY=" leaves no entry at all, so an earlier line of the same key, or else the default,
    // still holds.
    if (key.empty() || value.empty()) continue;
    entries.push_back({std::string(key), std::string(value)});
  }
  return entries;
}

Result<ConfigEntries> ReadConfigFile(const std::string& path) {
  ReadResult file = ReadWholeFile(path);
  if (!file.status.ok()) return file.status;
  // KELVAN.INI is always detected: it holds the key that would force a reading.
  return ParseConfigText(DecodeText(std::move(file.data)).text);
}

std::string LookupKey(const ConfigEntries& entries, std::string_view key,
                      std::string_view default_text) {
  // Only the wanted name is cut: a key in the file that is longer than 32 bytes never matches.
  const std::string wanted = UpperAZ(key.substr(0, kKeyWidth));
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->key == wanted) return it->value.substr(0, kLineWidth);
  return UpperAZ(default_text);
}

bool ReadYesNo(const ConfigEntries& entries, std::string_view key, bool default_value) {
  // The default goes in as the word a file would hold. A present value such as "ON" or "1" is not
  // "YES" and so gives false, even where the default is true.
  const std::string value = LookupKey(entries, key, default_value ? "YES" : "NO");
  return value == "YES";
}

std::int16_t ParseConfigNumber(std::string_view text) {
  // -32768 is the only magnitude beyond the positive range that fits.
  const auto n = ParseSignedNumber(text, 32768);
  if (!n) return 0;
  // The sign is applied in 32 bits, where 32768 still fits; the result -32768 then fits 16 bits.
  if (n->negative) return static_cast<std::int16_t>(-static_cast<std::int32_t>(n->magnitude));
  // The limit above lets 32768 through for the negative case; without a sign it has no 16-bit
  // value.
  if (n->magnitude > 32767) return 0;
  return static_cast<std::int16_t>(n->magnitude);
}

std::int16_t ReadNumber(const ConfigEntries& entries, std::string_view key,
                        std::int16_t default_value) {
  // Text that is no number gives 0, not the default: "abc" yields 0, while "-5" yields
  // default_value.
  const std::int16_t n = ParseConfigNumber(LookupKey(entries, key, std::to_string(default_value)));
  return n < 0 ? default_value : n;
}

void ApplyConfigEntries(const ConfigEntries& entries, Settings& s) {
  for (const ConfigKey& key : ConfigKeys()) {
    std::visit(
        [&](auto member) {
          // The value read here is the default of its own lookup, so it must not be cleared first.
          // The last branch takes whatever is neither text nor yes/no, which for the table's
          // variant means the 16-bit numbers.
          auto& value = s.*member;
          using Value = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>)
            value = CutToWidth(LookupKey(entries, key.name, value), key.width);
          else if constexpr (std::is_same_v<Value, bool>)
            value = ReadYesNo(entries, key.name, value);
          else
            value = ReadNumber(entries, key.name, value);
        },
        key.setting);
  }
  // ReadNumber has already replaced negative numbers by the default, so only the upper end needs a
  // bound: 7 becomes 2.
  if (s.Color > 2) s.Color = 2;
}

std::string ConfigFilePath(const std::string& program_dir) {
  return ResolveNoCase(program_dir, "KELVAN.INI");
}

bool LoadConfig(const std::string& program_dir, Settings& settings) {
  try {
    const Result<ConfigEntries> entries = ReadConfigFile(ConfigFilePath(program_dir));
    if (!entries.ok()) return false;
    ApplyConfigEntries(*entries, settings);
    return true;
  } catch (const std::bad_alloc&) {
    return false;  // a file too large to hold counts as one that cannot be read
  }
}

}  // namespace kvn
