// Files and directories as the program sees them: POSIX paths, DOS file names found
// without regard to case, whole-file reads and atomic replacement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/unique_fd.h"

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

// The file whose content replacing `path` changes: the regular file that a symbolic link
// at `path` finally names, so that a file kept as a link (say, into a dotfiles folder)
// stays one; `path` itself otherwise, also for a link that names nothing or no regular
// file, which is then replaced by a file of its own.
std::string ReplacementTarget(const std::string& path);

// The whole content of the regular file at `path` (a directory fails as unreadable, any
// other non-regular file as access denied).
ReadResult ReadWholeFile(const std::string& path);

// Writes a file that replaces another: everything goes to a temporary file beside the
// target (".NAME.XXXXXX"), which is flushed and renamed over the target on Commit. Until
// then the target is untouched; a writer destroyed without a successful Commit removes
// its temporary file. The temporary is locked while in use, and Open removes the
// temporaries of the same target that a killed run left (those nobody holds). A new
// file gets the mode, owner and group of the file it replaces (0666 less the umask and
// the process's own for a new one; owner and group only where the process may set
// them). A file the user may not write is not replaced.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // Creates the temporary file for `target` (never following a symbolic link). Fails
  // with 5 ("Anlegen", naming the temporary) for a target the user may not write, as a
  // read-only directory fails.
  IoStatus Open(const std::string& target);
  // Buffered; a failure sticks and is reported again by Commit.
  IoStatus Write(std::string_view data);
  // Flushes, syncs and closes the temporary file, which is then complete on disk; the
  // target is still untouched. Lets a caller write several files before renaming any.
  IoStatus Prepare();
  // Prepares (unless done) and renames over the target.
  IoStatus Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();

  const std::string& temp_path() const { return temp_path_; }

 private:
  IoStatus FlushBuffer();

  UniqueFd fd_;
  UniqueFd hold_;  // shares the temporary's lock, which outlives fd_ until the rename
  bool prepared_ = false;
  std::string target_;
  std::string temp_path_;
  std::string buffer_;
  IoStatus failed_;
};

// `data` as the new content of `path`, through AtomicFileWriter.
IoStatus WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace kvn
