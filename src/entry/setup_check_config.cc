// The KELVAN.INI part of the setup check.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "common/number.h"
#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "config/config_file.h"
#include "config/config_keys.h"
#include "entry/setup_check.h"

namespace kvn {

namespace {

// The limit decides only whether NearestConfigKey offers a name; an unknown key is a problem
// either way.
constexpr std::size_t kMaxKeyDistance = 2;

// A key or value of KELVAN.INI as UTF-8, its control bytes still control bytes: the
// printed line shows them as "?", as every value that comes from outside.
std::string ShownSetting(std::string_view cp437) {
  return EncodeText(cp437, TextEncoding::kUtf8);
}

// Edit distance (insert, delete, replace one letter) between two upper-case texts.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row is enough: before round i it holds the distances from the first i - 1 letters of `a`
  // to every prefix of `b`. "CHARST" against "CHARSET" ends at 1, for the one inserted letter.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// `upper_key` must already be upper case, since only the table's names are converted here. nullptr
// means the key is unknown.
const ConfigKey* KnownKey(std::string_view upper_key) {
  for (const ConfigKey& key : ConfigKeys())
    if (UpperAZ(key.name) == upper_key) return &key;
  return nullptr;
}

// The key and value of `line` as the user wrote them (the parsed ones are upper case).
struct RawEntry {
  std::string key, value;
};
// Positions found in the upper-case copy are used on `line` itself, so UpperAZ must keep the
// length. For " Charset = utf-8" the key is found at 1, "=" at 9 and the value at 11, which gives
// back "Charset" and "utf-8". An empty value is found right after "=" and stays empty.
RawEntry AsWritten(std::string_view line, const ConfigEntry& entry) {
  const std::string upper = UpperAZ(line);
  const std::size_t eq = upper.find('=');
  const std::size_t key_pos = upper.rfind(entry.key, eq);
  const std::size_t value_pos = upper.find(entry.value, eq + 1);
  return {std::string(line.substr(key_pos, entry.key.size())),
          std::string(line.substr(value_pos, entry.value.size()))};
}

// What a value is read as, when that differs from what it seems to say; nothing when
// it is read as written.
std::optional<std::string> MisreadValue(const ConfigKey& key, const ConfigEntry& entry) {
  const Settings defaults;
  return std::visit(
      [&](auto member) -> std::optional<std::string> {
        using Value = std::remove_cvref_t<decltype(defaults.*member)>;
        if constexpr (std::is_same_v<Value, bool>) {
          if (entry.value == "YES" || entry.value == "NO") return std::nullopt;
          return "gilt als Nein (Ja ist nur Yes)";
        } else if constexpr (std::is_same_v<Value, std::string>) {
          if (key.name == "Charset" || key.name == "MessageCharset") {
            if (CharsetNamed(entry.value)) return std::nullopt;
            return std::string(
                "gilt als Auto (möglich: Auto, CP437, UTF-8, Latin-1, Latin-9, Windows-1252)");
          }
          if (entry.value.size() <= key.width) return std::nullopt;
          return "gilt als " + ShownSetting(CutToWidth(entry.value, key.width)) + " (höchstens " +
                 std::to_string(key.width) + " Zeichen)";
        } else {
          const auto n = ParseSignedNumber(entry.value, 32768);
          if (!n || (!n->negative && n->magnitude > 32767)) return std::string("gilt als 0");
          if (n->negative && n->magnitude != 0)
            return "gilt als die Vorgabe " + std::to_string(defaults.*member);
          if (key.name == "Color" && n->magnitude > 2) return std::string("gilt als 2");
          return std::nullopt;
        }
      },
      key.setting);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A line without "=" that begins with a key ("FastRunEM Yes", "ShuffleTag: yes") is a
// setting the loader passes over; comment and section lines are none.
void CheckLineWithoutEquals(std::string_view line, SetupFindings& findings) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') return;
  if (line.find('=') != std::string_view::npos) return;
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != ':') ++end;
  if (KnownKey(UpperAZ(line.substr(0, end))))
    findings.Problem("Zeile ohne '=': " + ShownSetting(line));
}

}  // namespace

std::optional<std::string_view> NearestConfigKey(std::string_view key) {
  const std::string upper = UpperAZ(key);
  std::optional<std::string_view> nearest;
  // Starting one above the limit rejects every key that is three or more edits away. The strict
  // comparison below keeps the earlier table entry when two are equally close.
  std::size_t best = kMaxKeyDistance + 1;
  for (const ConfigKey& known : ConfigKeys()) {
    const std::size_t d = Distance(upper, UpperAZ(known.name));
    if (d < best) {
      best = d;
      nearest = known.name;
    }
  }
  return nearest;
}

void CheckConfigText(std::string_view text, std::string_view name, SetupFindings& findings) {
  TextReader reader(text);
  for (std::size_t number = 1; !reader.AtEnd(); ++number) {
    const std::string line = reader.ReadLine();
    // One line at a time through the loader's own parser: the same comments, the same
    // trimming, the same skipped lines.
    const ConfigEntries entries = ParseConfigText(line);
    if (entries.empty()) {
      CheckLineWithoutEquals(line, findings);
      continue;
    }
    const ConfigEntry& entry = entries.front();
    const RawEntry raw = AsWritten(line, entry);
    const std::string where = std::string(name) + " Zeile " + std::to_string(number) + ": ";
    const ConfigKey* key = KnownKey(entry.key);
    if (!key) {
      std::string problem = where + "unbekannter Schlüssel " + ShownSetting(raw.key);
      if (const auto nearest = NearestConfigKey(entry.key))
        problem += " (gemeint ist wohl " + std::string(*nearest) + ")";
      findings.Problem(problem);
    } else if (const auto misread = MisreadValue(*key, entry)) {
      findings.Problem(where + std::string(key->name) + " = " + ShownSetting(raw.value) + " " +
                       *misread);
    }
  }
}

}  // namespace kvn
