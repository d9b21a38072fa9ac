#include "resources/entry_list.h"

#include "common/line_list.h"
#include "common/text_reader.h"
#include "common/version.h"
#include "platform/files.h"

namespace kvn {

namespace {

EntryList LoadEntries(const std::string& program_dir, const std::string& file_name,
                      bool sort_entries, std::string_view default_text) {
  const std::string path = ResolveNoCase(program_dir, file_name);
  if (!FileExists(path)) return {std::string(default_text) + std::string(kVersionLabel)};
  // A read failure keeps what was read before it, silently.
  return ParseEntries(ReadWholeFile(path).data, sort_entries);
}

IoStatus SaveEntries(const std::string& program_dir, const std::string& file_name,
                     const EntryList& entries) {
  return WriteFileAtomically(ResolveNoCase(program_dir, file_name), EntriesFileText(entries));
}

}  // namespace

EntryList ParseEntries(std::string_view text, bool sort_entries) {
  return sort_entries ? SortedUniqueLines(text, kEntryWidth) : SplitTextLines(text, kEntryWidth);
}

std::string EntriesFileText(const EntryList& entries) {
  std::string out;
  for (const auto& entry : entries) AppendCrLfLine(out, entry);
  return out;
}

EntryList LoadTaglines(const std::string& program_dir, const Settings& settings) {
  return LoadEntries(program_dir, settings.TagFile, settings.SortEntries,
                     "Tagline created by Kelvane v");
}

EntryList LoadOrigins(const std::string& program_dir, const Settings& settings) {
  return LoadEntries(program_dir, settings.OriginFile, settings.SortEntries,
                     "Origin created by Kelvane v");
}

IoStatus SaveTaglines(const std::string& program_dir, const Settings& settings,
                      const EntryList& entries) {
  return SaveEntries(program_dir, settings.TagFile, entries);
}

IoStatus SaveOrigins(const std::string& program_dir, const Settings& settings,
                     const EntryList& entries) {
  return SaveEntries(program_dir, settings.OriginFile, entries);
}

}  // namespace kvn
