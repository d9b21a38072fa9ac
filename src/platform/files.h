// Files and directories as the program sees them: POSIX paths, DOS file names found
// without regard to case, whole-file reads (atomic replacement: atomic_file_writer.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file_writer.h"
#include "platform/dos_error.h"

namespace kvn {

// True when the path names an existing file or directory.
bool FileExists(const std::string& path);

// True when the path names an existing directory. An empty path is none.
bool DirExists(const std::string& path);

// `dir` and `name` joined by one "/" (none is added when `dir` is empty or ends in "/").
std::string JoinPath(std::string_view dir, std::string_view name);

// The directory part of `path` up to and including its last "/"; empty when none.
std::string DirectoryPart(std::string_view path);

// The file name part of `path` after its last "/".
std::string FileNamePart(std::string_view path);

// The path of DOS file `name` in `dir`: the exact name when that exists, otherwise the
// first file (in byte order) whose name equals it without regard to the case of a-z,
// otherwise the exact name (for a file about to be created).
std::string ResolveNoCase(std::string_view dir, std::string_view name);

// True when `name` matches the DOS wildcard `pattern` ("*" and "?"), case-blind.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The first regular file of `dir` (in byte order of the names, hidden ones included)
// whose name matches `pattern`, as a full path; nothing when none matches.
std::optional<std::string> FindFirstMatch(std::string_view dir, std::string_view pattern);

struct DirListing {
  IoStatus status;
  std::vector<std::string> names;  // of the regular files (links to them too), byte order
};

// The regular files directly in `dir`, hidden ones included.
DirListing ListRegularFiles(std::string_view dir);

struct ReadResult {
  IoStatus status;
  std::string data;
};

// The whole content of the regular file at `path` (a directory fails as unreadable, any
// other non-regular file, and a link the link rule does not follow, as access denied).
ReadResult ReadWholeFile(const std::string& path);

}  // namespace kvn
