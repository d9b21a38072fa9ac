// KELVAN.HIS: whatever the file holds, every list keeps at most its cap of texts, each one
// line; a file that does not begin with its header line reads as empty; the file written
// for a history reads back as that history; a smaller cap keeps the newest texts of a
// larger one; and a recorded pick goes in front, the list still within its cap. Byte 0 is
// the cap (0..15); the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "resources/pick_history.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kLargeCap = 1 << 20;

bool IsPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cap = data[0] % 16;
  const std::string_view text = kvn::fuzz::AsText(data + 1, size - 1);
  const kvn::PickHistory history = kvn::ParsePickHistory(text, cap);
  const kvn::PickHistory large = kvn::ParsePickHistory(text, kLargeCap);

  const bool header = text.substr(0, text.find_first_of("\r\n")) == "[KELVAN.HIS]";
  if (!header) Check(history == kvn::PickHistory{}, "without its header the file reads as empty");
  for (std::size_t l = 0; l < history.lists.size(); ++l) {
    const std::vector<std::string>& list = history.lists[l];
    Check(list.size() <= cap, "a list keeps at most its cap of texts");
    for (const std::string& entry : list)
      Check(entry.find_first_of("\r\n") == std::string::npos, "a text is one line");
    Check(IsPrefix(list, large.lists[l]), "a smaller cap keeps the newest texts");
  }
  Check(kvn::ParsePickHistory(kvn::PickHistoryText(history), cap) == history,
        "the file written for a history reads back as that history");

  if (cap == 0) return 0;
  // A pick as a list entry gives it: the first line of the text, if any.
  const std::string pick(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
  for (std::vector<std::string> list : history.lists) {
    const std::vector<std::string> before = list;
    kvn::RecordPick(list, pick, cap);
    Check(!list.empty() && list.front() == pick, "a recorded pick goes in front");
    Check(list.size() <= cap, "the list stays within its cap");
    Check(std::equal(list.begin() + 1, list.end(), before.begin()),
          "the older texts follow, oldest dropped first");
  }
  return 0;
}
