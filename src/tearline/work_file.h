// The work file ~KELVAN.TMP and the final swap of the poll buffer.
//
// Two runs in the same directory share the name ~KELVAN.TMP. Each run makes a fresh work
// file and holds an exclusive flock on it from right after its creation until after it
// has been renamed over the poll buffer or removed, and renames only while the name still
// names the file it wrote: so a run never removes, writes or renames another run's work
// file, and one that nobody holds is a leftover.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/dos_error.h"
#include "platform/unique_fd.h"

namespace kvn {

inline constexpr std::string_view kWorkFileName = "~KELVAN.TMP";

enum class WorkFileStatus {
  kOk,
  kCannotCreate,  // no file can be made there, or the name is the poll buffer itself
  kInUse,         // another run holds it
};

// The work file of this run: open, empty and locked as long as `fd` is open.
struct WorkFile {
  WorkFileStatus status = WorkFileStatus::kCannotCreate;
  std::string path;
  UniqueFd fd;
  explicit operator bool() const { return status == WorkFileStatus::kOk; }
};

// Makes a fresh work file at `path` and locks it. What lies under the name before is
// never written through: an old work file that no run holds (left by a run that ended or
// was killed) is removed whatever its mode, a symbolic link is removed, and a file that
// another run holds is left as it is (kInUse). The new file gets the owner, group and
// permissions of the poll buffer, whose status is `poll`, as it is to take its place.
WorkFile CreateWorkFile(const std::string& path, const struct stat& poll);

// Removes the work file of a run that ends without a complete result in it, while its
// name still names it.
void RemoveWorkFile(const WorkFile& work);

// True while the work file's path still names the file that `work.fd` has open.
bool StillNamesWorkFile(const WorkFile& work);

// Puts the complete, flushed work file in the place of the poll buffer: renamed over it,
// or, across file systems, copied to a temporary file beside it that is flushed and then
// renamed. The poll buffer is never removed first; a symbolic link is followed to the file
// it names. Nothing is renamed when the path no longer names the work file (see
// StillNamesWorkFile), nor over a buffer the user may not write (access denied, as in a
// read-only directory). On failure the poll buffer is as it was and the work file stays.
IoStatus ReplaceWithWorkFile(const WorkFile& work, const std::string& poll_buffer);

}  // namespace kvn
