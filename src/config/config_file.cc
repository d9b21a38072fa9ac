#include "config/config_file.h"

#include <new>

#include "common/number.h"
#include "common/text.h"
#include "common/text_reader.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kLineWidth = 255;
constexpr std::size_t kKeyWidth = 32;
constexpr std::size_t kFileNameWidth = 12;
constexpr std::size_t kHighCharWidth = 1;
constexpr std::size_t kExcludeSignWidth = 20;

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
    std::string_view line = TrimLeft(TrimLeft(upper, ' '), '\t');
    if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = TrimRight(TrimRight(line.substr(0, eq), ' '), '\t');
    std::string_view value = line.substr(eq + 1);
    value = TrimRight(TrimRight(TrimLeft(TrimLeft(value, ' '), '\t'), ' '), '\t');
    if (key.empty() || value.empty()) continue;
    entries.push_back({std::string(key), std::string(value)});
  }
  return entries;
}

int ReadConfigFile(const std::string& path, ConfigEntries& entries) {
  ReadResult file = ReadWholeFile(path);
  if (!file.status.ok()) return kConfigCannotOpen;
  try {
    ConfigEntries parsed = ParseConfigText(file.data);
    entries.insert(entries.end(), std::make_move_iterator(parsed.begin()),
                   std::make_move_iterator(parsed.end()));
  } catch (const std::bad_alloc&) {
    return kConfigOutOfMemory;
  }
  return kConfigRead;
}

std::string LookupKey(const ConfigEntries& entries, std::string_view key,
                      std::string_view default_text) {
  const std::string wanted = UpperAZ(key.substr(0, kKeyWidth));
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->key == wanted) return it->value.substr(0, kLineWidth);
  return UpperAZ(default_text);
}

bool ReadYesNo(const ConfigEntries& entries, std::string_view key, bool default_value) {
  const std::string value = LookupKey(entries, key, default_value ? "YES" : "NO");
  return value == "YES";
}

std::int16_t ParseConfigNumber(std::string_view text) {
  // -32768 is the only magnitude beyond the positive range that fits.
  const auto n = ParseSignedNumber(text, 32768);
  if (!n) return 0;
  if (n->negative) return static_cast<std::int16_t>(-static_cast<std::int32_t>(n->magnitude));
  return n->magnitude > 32767 ? 0 : static_cast<std::int16_t>(n->magnitude);
}

std::int16_t ReadNumber(const ConfigEntries& entries, std::string_view key,
                        std::int16_t default_value) {
  const std::int16_t n = ParseConfigNumber(LookupKey(entries, key, std::to_string(default_value)));
  return n < 0 ? default_value : n;
}

void ApplyConfigEntries(const ConfigEntries& entries, Settings& s) {
  auto text = [&](std::string_view key, std::string& value, std::size_t width) {
    value = CutToWidth(LookupKey(entries, key, value), width);
  };
  auto yes_no = [&](std::string_view key, bool& value) { value = ReadYesNo(entries, key, value); };
  auto number = [&](std::string_view key, std::int16_t& value) {
    value = ReadNumber(entries, key, value);
  };
  text("EMSignatur", s.EMSignatur, kFileNameWidth);
  text("NMSignatur", s.NMSignatur, kFileNameWidth);
  text("TagFile", s.TagFile, kFileNameWidth);
  text("OriginFile", s.OriginFile, kFileNameWidth);
  text("MakroFile", s.MakroFile, kFileNameWidth);
  text("Tearline", s.Tearline, kFileNameWidth);
  yes_no("ShuffleNMSig", s.ShuffleNMSig);
  yes_no("ShuffleEMSig", s.ShuffleEMSig);
  yes_no("ShuffleTag", s.ShuffleTag);
  yes_no("ShuffleOrg", s.ShuffleOrg);
  number("MaxNMShuffle", s.MaxNMShuffle);
  number("MaxEMShuffle", s.MaxEMShuffle);
  yes_no("FastRunNM", s.FastRunNM);
  yes_no("FastRunEM", s.FastRunEM);
  yes_no("UseTagLine", s.UseTagLine);
  yes_no("TagHighLight", s.TagHighLight);
  text("HighChar", s.HighChar, kHighCharWidth);
  text("ExcludeSign", s.ExcludeSign, kExcludeSignWidth);
  yes_no("InsertLine", s.InsertLine);
  yes_no("FreeLine", s.FreeLine);
  yes_no("SortEntries", s.SortEntries);
  yes_no("SetNMOrigin", s.SetNMOrigin);
  number("Color", s.Color);
  if (s.Color > 2) s.Color = 2;
  yes_no("ChangeMailer", s.ChangeMailer);
}

bool LoadConfig(const std::string& program_dir, Settings& settings) {
  ConfigEntries entries;
  const int result = ReadConfigFile(ResolveNoCase(program_dir, "KELVAN.INI"), entries);
  if (result != kConfigRead) return false;
  ApplyConfigEntries(entries, settings);
  return true;
}

}  // namespace kvn
