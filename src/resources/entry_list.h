// The tagline file KELVAN.TAG and the origin file KELVAN.ORG: one entry per line,
// empty lines included, each read up to 80 characters. With SortEntries the list is in
// byte order and holds each text once; otherwise it keeps file order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/dos_error.h"

namespace kvn {

inline constexpr std::size_t kEntryWidth = 80;

using EntryList = std::vector<std::string>;

// The entries of one file's text, in the order SortEntries asks for.
EntryList ParseEntries(std::string_view text, bool sort_entries);

// Every entry followed by CR LF: the content a save writes.
std::string EntriesFileText(const EntryList& entries);

// The lists of the program directory's TagFile and OriginFile (found case-blind). A
// missing file gives the single default entry ("Tagline created by Kelvane v1.52 Pro",
// "Origin created by Kelvane v1.52 Pro") and is not created; a file that cannot be read
// gives the entries read before the failure. Never reports anything.
EntryList LoadTaglines(const std::string& program_dir, const Settings& settings);
EntryList LoadOrigins(const std::string& program_dir, const Settings& settings);

// Replace the file with the list, through a temporary file and a rename: on failure
// the old file stays as it was and the failure is returned to the caller.
IoStatus SaveTaglines(const std::string& program_dir, const Settings& settings,
                      const EntryList& entries);
IoStatus SaveOrigins(const std::string& program_dir, const Settings& settings,
                     const EntryList& entries);

}  // namespace kvn
