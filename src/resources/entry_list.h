// The tagline file KELVAN.TAG and the origin file KELVAN.ORG: one entry per line,
// empty lines included, each read up to 80 characters. With SortEntries the list is in
// byte order and holds each text once; otherwise it keeps file order.
//
// A file is CP437, UTF-8 or, where Charset says so, a single-byte charset such as Latin-1
// (text_encoding.h); the entries are its CP437 text in every case.
// A save keeps the file as the user wrote it: its encoding, byte-order mark and line
// ends (those of its first line), and the very bytes of every entry whose text nobody changed,
// also when the line was longer than the list shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "common/text_list.h"
#include "config/settings.h"
#include "platform/dos_error.h"

namespace kvn {

inline constexpr std::size_t kEntryWidth = 80;

// The entries of a CP437 file lie in the file's bytes as read (the list's block), so that
// a long list costs little more than its file; any other file's in its CP437 text.
using EntryList = TextList;

// How a list file was read, for the save that writes it back.
struct EntryFile {
  TextFormat format;  // of the file, or the one a new file gets
  // A file that is not CP437, as read or last saved. Empty for a new file and for a CP437
  // file, whose bytes are the entries' block.
  std::string bytes;
  // The block (TextList::BlockId) of the entries that is the CP437 text of `bytes`, from
  // the reading to the first save, so that a save need not decode them again; 0: none.
  std::uint64_t block_of_bytes = 0;
};

struct LoadedEntries {
  EntryList entries;
  EntryFile file;
};

// The entries of one file's CP437 text, in the order SortEntries asks for.
EntryList ParseEntries(std::string text, bool sort_entries);

// The entries of a file's bytes, read as `charset` says.
LoadedEntries ParseEntryFile(std::string bytes, bool sort_entries, Charset charset);

// The content a save writes: every entry and a line end in the file's format; an entry
// whose text is that of an unchanged line of the file (`file.bytes`, or for CP437 the
// list's block) gets that line's bytes (each line serves once, in file order). Without a
// file: CP437 and CR LF.
std::string EntriesFileText(const EntryList& entries, const EntryFile& file = {});

// The lists of the program directory's TagFile and OriginFile (found case-blind). A
// missing file gives the single default entry ("Tagline created by Kelvane v1.52 Pro",
// "Origin created by Kelvane v1.52 Pro") and is not created; a file that cannot be read
// gives the entries read before the failure. Never reports anything.
LoadedEntries LoadTaglines(const std::string& program_dir, const Settings& settings);
LoadedEntries LoadOrigins(const std::string& program_dir, const Settings& settings);

// Replace the file with the list, through a temporary file and a rename: on failure
// the old file stays as it was and the failure is returned to the caller. After a save
// `file` describes the new content.
IoStatus SaveTaglines(const std::string& program_dir, const Settings& settings,
                      const EntryList& entries, EntryFile& file);
IoStatus SaveOrigins(const std::string& program_dir, const Settings& settings,
                     const EntryList& entries, EntryFile& file);

}  // namespace kvn
