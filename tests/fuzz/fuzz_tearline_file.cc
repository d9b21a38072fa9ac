// The tearline file KELVAN.TEA: entries of at most 255 characters without line ends,
// strictly ascending in byte order, the file's lines each once. A pick from the file seeds
// the generator once from the time of day and draws once below 200 * n - 1, and gives
// "--- " and the entry of its draw, at most 50 characters, so that the first and the
// last draw reach the first and the last entry; without entries it gives the default
// tearline and draws nothing. Bytes 0-1 are the draw.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_reader.h"
#include "fuzz_check.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tearline/tearline_choice.h"
#include "test_support.h"

namespace {

using kvn::fuzz::Check;

constexpr kvn::DateTime kMoment{1997, 3, 5, 9, 4, 7, 12};

struct Picked {
  std::string tearline;
  std::uint64_t bound = 0;
};

Picked Pick(const std::string& path, std::uint64_t draw, bool has_entries) {
  const kvn::FixedClock clock(kMoment);
  kvn::ScriptedRandom random;
  random.Push(draw);
  kvn::TearlineChooser chooser(path, clock, random);
  Picked picked{std::string(chooser.ChooseTearline()), 0};
  picked.bound = random.last_bound;
  Check(random.picks == (has_entries ? 1 : 0), "one draw per pick, none without entries");
  Check(random.seeds == (has_entries ? 1 : 0) &&
            (!has_entries || random.last_seed == kvn::SeedFromTime(kMoment)),
        "seeded once from the time of day before the draw");
  return picked;
}

std::string TearlineOf(const std::string& entry) {
  return kvn::CutToWidth("--- " + entry, kvn::kTearlineWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint64_t draw = std::uint64_t{data[0]} << 8 | data[1];
  const std::string_view text = kvn::fuzz::AsText(data + 2, size - 2);
  const std::vector<std::string> entries = kvn::ReadTearlineEntries(text);

  std::vector<std::string> lines = kvn::SplitTextLines(text, kvn::kTearlineFileWidth);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  Check(entries == lines, "the file's lines, each once, in byte order");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Check(entries[i].size() <= kvn::kTearlineFileWidth, "entry within 255 characters");
    Check(kvn::fuzz::IsOneLine(entries[i]), "no line end inside an entry");
    if (i > 0) Check(entries[i - 1] < entries[i], "strictly ascending");
  }

  const kvn::test::TempDir dir;
  const std::string path = dir / "KELVAN.TEA";
  kvn::test::WriteFile(path, std::string(text));
  const Picked picked = Pick(path, draw, !entries.empty());
  Check(picked.tearline.size() <= kvn::kTearlineWidth && picked.tearline.rfind("---", 0) == 0 &&
            kvn::fuzz::IsOneLine(picked.tearline),
        "a tearline is one line of at most 50 characters starting with ---");
  if (entries.empty()) {
    Check(picked.tearline == kvn::DefaultTearline(), "no entry gives the default tearline");
    return 0;
  }
  const std::uint64_t n = entries.size();
  Check(picked.bound == 200 * n - 1, "the draw is below 200 * n - 1");
  const auto index = static_cast<std::size_t>((draw % picked.bound) / 200);
  Check(picked.tearline == TearlineOf(entries[index]), "the draw picks entry draw div 200");
  Check(Pick(path, 0, true).tearline == TearlineOf(entries.front()),
        "the first draw reaches the first entry");
  Check(Pick(path, 200 * n - 2, true).tearline == TearlineOf(entries.back()),
        "the last draw reaches the last entry");
  return 0;
}
