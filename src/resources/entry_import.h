// Importing taglines and origins: fortune files (entries between lines that hold only
// "%") and plain lists (one entry per line, for a file without such a line), CP437 or
// UTF-8 by the usual detection, or the charset that the Charset key or the importer's
// --charset forces.
//
// An entry's text: its lines joined by one blank, every run of blanks and tabs made one
// blank, both ends trimmed ("\t\t-- Sprichwort" joins as " -- Sprichwort"), in CP437.
// An entry is added when that text is not empty, fits the width and is neither in the
// target file nor earlier in the import; new entries go after the existing ones in the
// order read, and the target is written back as a list save writes it (entry_list.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/text_encoding.h"
#include "resources/entry_list.h"

namespace kvn {

inline constexpr std::size_t kTaglineImportWidth = 75;
inline constexpr std::size_t kOriginImportWidth = 80;

struct ImportedEntry {
  std::string text;       // CP437, as above
  bool replaced = false;  // the replacement table changed a character of it
};

// False for what is no text file: a file with a NUL byte (such as a fortune index).
bool LooksLikeText(std::string_view bytes);

// The entries of one input file.
std::vector<ImportedEntry> ImportedEntries(std::string_view bytes, Charset charset);

struct ImportCounts {
  std::size_t files = 0;     // input files read
  std::size_t read = 0;      // entries in them
  std::size_t added = 0;     // new entries
  std::size_t present = 0;   // in the target already, or twice in the import
  std::size_t too_long = 0;  // wider than the width
  std::size_t replaced = 0;  // new entries with a replaced character
};

class EntryImport {
 public:
  // `target`: the target file's bytes (empty for a missing file; `exists` tells which).
  EntryImport(std::string target, bool exists, Charset charset, std::size_t width);

  // Takes the entries of one input file.
  void Add(const std::vector<ImportedEntry>& entries);

  const ImportCounts& Counts() const { return counts_; }
  // The target's new content.
  std::string FileText() const;

 private:
  std::size_t width_;
  LoadedEntries target_;
  std::unordered_set<std::string> known_;
  ImportCounts counts_;
};

}  // namespace kvn
