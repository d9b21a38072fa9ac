// The work file ~KELVAN.TMP and the final swap of the poll buffer.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/dos_error.h"
#include "tearline/unique_fd.h"

namespace kvn {

inline constexpr std::string_view kWorkFileName = "~KELVAN.TMP";

// Creates the work file at `path` afresh: an old one is removed first and the new one is
// made exclusively, so that no symbolic or hard link is ever written through. It gets
// the permissions of the poll buffer, whose status is `poll`. Nothing (an empty fd) when
// it cannot be made, or when `path` is the poll buffer itself.
UniqueFd CreateWorkFile(const std::string& path, const struct stat& poll);

// Puts the complete, flushed work file in the place of the poll buffer: renamed over it,
// or, across file systems, copied to a temporary file beside it that is flushed and then
// renamed. The poll buffer is never removed first; a symbolic link is followed to the file
// it names. On failure the poll buffer is as it was and the work file stays.
IoStatus ReplaceWithWorkFile(const std::string& work_path, const std::string& poll_buffer);

}  // namespace kvn
