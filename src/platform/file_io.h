// The low-level file jobs every reader and writer shares: opening a file that must be a
// regular one, reading and writing whole ranges through interrupted calls, and making a
// directory's entries durable.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kvn {

// A file opened for reading with its status, or the reason it was not.
struct RegularFile {
  UniqueFd fd;
  struct stat st {};
  // errno of the failed open or fstat; EISDIR for a directory and EACCES for any other
  // file that is not a regular one (a FIFO, socket or device may never end). 0 when open.
  int error = 0;
  explicit operator bool() const { return static_cast<bool>(fd); }
};

// Opens `path` read-only without blocking (a FIFO under the name must not hang the open)
// and refuses whatever is not a regular file, and a link that platform/link_rule.h does
// not follow (EACCES, as for a file the user may not read).
RegularFile OpenRegularFile(const std::string& path);

// Opens `path` for appending, creating it when nothing is there: only a regular file with
// a single name, reached by the link rule, never through a link at the last step of the
// open, and without blocking (a FIFO must not hang an unattended run). EACCES otherwise.
RegularFile OpenForAppending(const std::string& path);

// Reads up to `n` bytes, fewer only at the end of the file: the count read, or -1 with
// errno set. Interrupted calls are repeated.
ssize_t ReadAll(int fd, char* dst, std::size_t n);
// The same at byte position `offset`, leaving the file position alone.
ssize_t ReadAllAt(int fd, char* dst, std::size_t n, off_t offset);

// Writes all of `data`; false with errno set (EIO when nothing could be written) when
// that fails. Interrupted calls are repeated.
bool WriteAll(int fd, std::string_view data);

// True when the two status records describe the same file (device and inode).
bool SameFile(const struct stat& a, const struct stat& b);

// True when they describe the same file with the same size and modification time: what
// was read from it is still what it holds, as far as its status can tell.
bool SameVersion(const struct stat& a, const struct stat& b);

// True when `path` itself (not followed if it is a link) is the file open as `fd`: a name
// that another process removed or replaced no longer names what this one holds.
bool StillNames(const std::string& path, int fd);

// Makes the entries of directory `dir` durable (a rename into it, say); "" is the
// current directory. Best effort: a directory that cannot be opened is left as it is.
void SyncDir(const std::string& dir);

}  // namespace kvn
