// The work file ~KELVAN.TMP and the final swap of the poll buffer.
//
// Two runs in the same directory share the name ~KELVAN.TMP. Each run holds an exclusive
// flock on its work file from before it is emptied until after it has been renamed over
// the poll buffer, and renames only while the name still names the file it wrote: so a
// run never empties, writes or renames another run's work file.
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

// Opens the work file at `path`, made when missing, and locks it; only then is it
// emptied. Links are never written through: a symbolic link or a name that shares its
// file with another is replaced by a fresh file. It gets the permissions of the poll
// buffer, whose status is `poll`. A file that another run holds is left as it is.
WorkFile CreateWorkFile(const std::string& path, const struct stat& poll);

// True while the work file's path still names the file that `work.fd` has open.
bool StillNamesWorkFile(const WorkFile& work);

// Puts the complete, flushed work file in the place of the poll buffer: renamed over it,
// or, across file systems, copied to a temporary file beside it that is flushed and then
// renamed. The poll buffer is never removed first; a symbolic link is followed to the file
// it names. Nothing is renamed when the path no longer names the work file (see
// StillNamesWorkFile). On failure the poll buffer is as it was and the work file stays.
IoStatus ReplaceWithWorkFile(const WorkFile& work, const std::string& poll_buffer);

}  // namespace kvn
