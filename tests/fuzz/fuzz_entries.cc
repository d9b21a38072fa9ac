// Tagline and origin files: every entry within 80 bytes and free of line ends; with
// SortEntries the list is strictly ascending in byte order (so free of repeats) and holds
// the same texts as the file order; a save's text read back gives the same list. Bit 0
// of the first byte is SortEntries; the rest is the file. The same bytes, split at LF,
// also make an entry list of their own that must survive a save and a read. The real
// files are fuzz_entries_file's affair.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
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

void CheckSaveAndRead(const kvn::EntryList& entries, bool sort) {
  Check(kvn::ParseEntries(kvn::EntriesFileText(entries), sort) == entries,
        "a saved list reads back the same");
}

// Entries as an editor might leave them: pieces between LF, those with CR or Ctrl-Z
// left out, each cut to 80.
kvn::EntryList EditedEntries(std::string_view text) {
  kvn::EntryList entries;
  if (text.empty()) return entries;
  for (std::size_t from = 0;;) {
    const std::size_t lf = text.find('\n', from);
    const std::string_view piece = text.substr(from, lf - from);
    if (piece.find_first_of("\r\x1a") == std::string_view::npos)
      entries.push_back(piece.substr(0, kvn::kEntryWidth));
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
  return entries;
}

// The file as read (CP437 or UTF-8), saved unchanged and read again: the same entries;
// and a second save of that changes no byte.
void CheckSaveKeepsTheFile(const kvn::LoadedEntries& loaded, bool sort) {
  const kvn::Charset reading = loaded.file.format.encoding == kvn::TextEncoding::kUtf8
                                   ? kvn::Charset::kUtf8
                                   : kvn::Charset::kCp437;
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
  // The reading itself is fuzz_text_encoding's affair (ReadAsUserFile's checks).
  const std::string decoded = kvn::DecodeText(std::string(bytes)).text;
  const std::string_view text = decoded;

  // The list as the program reads the file, which decodes it as above.
  const kvn::LoadedEntries loaded =
      kvn::ParseEntryFile(std::string(bytes), sort, kvn::Charset::kAuto);
  const kvn::EntryList& entries = loaded.entries;
  CheckEntries(entries);
  if (sort) {
    for (std::size_t i = 1; i < entries.size(); ++i)
      Check(entries[i - 1] < entries[i], "sorted list strictly ascending in byte order");
    const kvn::EntryList file_order = kvn::ParseEntries(std::string(text), false);
    std::vector<std::string_view> in_file_order(file_order.begin(), file_order.end());
    std::sort(in_file_order.begin(), in_file_order.end());
    in_file_order.erase(std::unique(in_file_order.begin(), in_file_order.end()),
                        in_file_order.end());
    Check(std::equal(entries.begin(), entries.end(), in_file_order.begin(), in_file_order.end()),
          "sorted list holds the file's texts, each once");
  }
  CheckSaveAndRead(entries, sort);
  CheckSaveAndRead(EditedEntries(text), false);
  CheckSaveKeepsTheFile(loaded, sort);
  return 0;
}
