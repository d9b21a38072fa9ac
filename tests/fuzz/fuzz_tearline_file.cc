// The tearline file KELVAN.TEA: entries of at most 255 characters without line ends,
// strictly ascending in byte order, the file's lines each once; its tearlines are "--- "
// and each entry, at most 50 characters. A pick draws once below 200 * n - 1 and gives
// the tearline of its draw div 200, so that the first and the last draw reach the first
// and the last entry. Bytes 0-1 are the draw. When the chooser reads the file again is
// the unit tests' affair.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_reader.h"
#include "fuzz_check.h"
#include "platform/random.h"
#include "scripted_random.h"
#include "tearline/tearline_choice.h"

namespace {

using kvn::fuzz::Check;

struct Picked {
  std::size_t index = 0;
  std::uint64_t bound = 0;
};

Picked Pick(std::size_t n, std::uint64_t draw) {
  kvn::ScriptedRandom random;
  random.Push(draw);
  const std::size_t index = kvn::PickTearlineIndex(n, random);
  Check(random.picks == 1 && random.seeds == 0, "one draw per pick, no seeding");
  Check(index < n, "the pick is one of the entries");
  return {index, random.last_bound};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint64_t draw = std::uint64_t{data[0]} << 8 | data[1];
  // The file as its reader takes it: CP437, or UTF-8 turned into CP437.
  const std::string decoded = kvn::fuzz::ReadAsUserFile(kvn::fuzz::AsText(data + 2, size - 2));
  const std::string_view text = decoded;
  const std::vector<std::string> entries = kvn::ReadTearlineEntries(text);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Check(entries[i].size() <= kvn::kTearlineFileWidth, "entry within 255 characters");
    Check(kvn::fuzz::IsOneLine(entries[i]), "no line end inside an entry");
    if (i > 0) Check(entries[i - 1] < entries[i], "strictly ascending");
  }
  // Strictly ascending, holding every line of the file and nothing else: the file's
  // lines, each once, in byte order. A line like the one before it is found alike.
  std::vector<bool> found(entries.size());
  std::string_view before;
  bool first = true;
  for (kvn::TextReader reader(text); !reader.AtEnd();) {
    const std::string_view line = reader.ReadLineView(kvn::kTearlineFileWidth);
    if (!first && line == before) continue;
    first = false;
    before = line;
    const auto at = std::lower_bound(entries.begin(), entries.end(), line);
    Check(at != entries.end() && *at == line, "every line of the file is an entry");
    found[static_cast<std::size_t>(at - entries.begin())] = true;
  }
  Check(std::find(found.begin(), found.end(), false) == found.end(),
        "every entry is a line of the file");

  // What the chooser picks from: TearlinesOfText is TearlinesOfEntries of these entries.
  const std::vector<std::string> tearlines = kvn::TearlinesOfEntries(entries);
  Check(tearlines.size() == entries.size(), "one tearline per entry");
  for (std::size_t i = 0; i < tearlines.size(); ++i) {
    Check(tearlines[i] == kvn::CutToWidth("--- " + entries[i], kvn::kTearlineWidth),
          "a tearline is \"--- \" and its entry, cut at 50");
    Check(kvn::fuzz::IsOneLine(tearlines[i]), "a tearline is one line");
  }
  if (entries.empty()) return 0;
  const std::uint64_t n = entries.size();
  const Picked picked = Pick(entries.size(), draw);
  Check(picked.bound == 200 * n - 1, "the draw is below 200 * n - 1");
  Check(picked.index == (draw % picked.bound) / 200, "the draw picks entry draw div 200");
  Check(Pick(entries.size(), 0).index == 0, "the first draw reaches the first entry");
  Check(Pick(entries.size(), 200 * n - 2).index == entries.size() - 1,
        "the last draw reaches the last entry");
  return 0;
}
