// Tagline and origin files: every entry within 80 bytes and free of line ends; with
// SortEntries the list is strictly ascending in byte order (so free of repeats) and holds
// the same texts as the file order; a save's text read back gives the same list, and
// saving that changes no byte. Bit 0 of the first byte is SortEntries; the rest is the
// file. Saves of new files, on real files, are fuzz_entries_file's affair.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "fuzz_check.h"
#include "resources/entry_list.h"

namespace {

using kvn::fuzz::Check;

void CheckEntries(const kvn::EntryList& entries) {
  for (const std::string_view entry : entries) {
    Check(entry.size() <= kvn::kEntryWidth, "entry within 80 bytes");
    Check(kvn::fuzz::IsOneLine(entry), "no line end inside an entry");
  }
}

// The file as read (CP437 or UTF-8), saved unchanged and read again: the same entries;
// and a second save of that changes no byte.
void CheckSaveKeepsTheFile(const kvn::LoadedEntries& loaded, bool sort) {
  const kvn::Charset reading = kvn::CharsetOf(loaded.file.format.encoding);
  const std::string saved = kvn::EntriesFileText(loaded.entries, loaded.file);
  const kvn::LoadedEntries again = kvn::ParseEntryFile(saved, sort, reading);
  Check(again.entries == loaded.entries, "a save keeps every entry");
  Check(kvn::EntriesFileText(again.entries, again.file) == saved,
        "saving a saved file changes no byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sort = (data[0] & 1) != 0;
  const std::string_view bytes = kvn::fuzz::AsText(data + 1, size - 1);
  const kvn::LoadedEntries loaded =
      kvn::ParseEntryFile(std::string(bytes), sort, kvn::Charset::kAuto);
  const kvn::EntryList& entries = loaded.entries;
  // The list's block is the file's CP437 text: its bytes, or their decoding (the reading
  // itself is fuzz_text_encoding's affair).
  const std::string_view text = entries.Block();
  CheckEntries(entries);
  if (sort) {
    for (std::size_t i = 1; i < entries.size(); ++i)
      Check(entries[i - 1] < entries[i], "sorted list strictly ascending in byte order");
    // Ascending, so each text once; every line of the file is one of them and every one
    // a line of the file: the same texts.
    std::unordered_map<std::string_view, bool> hit;
    hit.reserve(entries.size());
    for (const std::string_view entry : entries) hit.emplace(entry, false);
    for (const std::string_view line : kvn::SplitTextLineViews(text, kvn::kEntryWidth)) {
      const auto it = hit.find(line);
      Check(it != hit.end(), "every line of the file is in the sorted list");
      it->second = true;
    }
    Check(std::all_of(hit.begin(), hit.end(), [](const auto& h) { return h.second; }),
          "every entry of the sorted list is a line of the file");
  }
  CheckSaveKeepsTheFile(loaded, sort);
  return 0;
}
