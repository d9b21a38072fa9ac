// The tearline file KELVAN.TEA: entries of at most 255 characters without line ends,
// strictly ascending in byte order, the file's lines each once; a pick draws below
// 200 * n - 1 and gives "--- " and the entry of its draw, at most 50 characters, so that
// the first and the last draw reach the first and the last entry. Bytes 0-1 are the draw.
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
#include "tearline/tearline_choice.h"

namespace {

using kvn::fuzz::Check;

std::string Pick(const std::vector<std::string>& entries, std::uint64_t draw,
                 std::uint64_t& bound) {
  kvn::ScriptedRandom random;
  random.Push(draw);
  const std::string tearline = kvn::PickTearline(entries, random);
  bound = random.last_bound;
  Check(random.picks == (entries.empty() ? 0 : 1), "one draw per pick, none without entries");
  return tearline;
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

  std::uint64_t bound = 0;
  const std::string tearline = Pick(entries, draw, bound);
  Check(tearline.size() <= kvn::kTearlineWidth && tearline.rfind("---", 0) == 0 &&
            kvn::fuzz::IsOneLine(tearline),
        "a tearline is one line of at most 50 characters starting with ---");
  if (entries.empty()) {
    Check(tearline == kvn::DefaultTearline(), "no entry gives the default tearline");
    return 0;
  }
  const std::uint64_t n = entries.size();
  Check(bound == 200 * n - 1, "the draw is below 200 * n - 1");
  const std::size_t index = static_cast<std::size_t>((draw % bound) / 200);
  Check(tearline == kvn::CutToWidth("--- " + entries[index], kvn::kTearlineWidth),
        "the draw picks entry draw div 200");
  Check(Pick(entries, 0, bound) == kvn::CutToWidth("--- " + entries.front(), kvn::kTearlineWidth),
        "the first draw reaches the first entry");
  Check(Pick(entries, 200 * n - 2, bound) ==
            kvn::CutToWidth("--- " + entries.back(), kvn::kTearlineWidth),
        "the last draw reaches the last entry");
  return 0;
}
