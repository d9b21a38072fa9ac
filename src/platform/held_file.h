// Files that a running process holds: every temporary and work file of the program is
// locked (flock, exclusive) by the run that writes it, from its creation until it is
// renamed into place or removed. What a killed run left is then told from what a running
// one is writing by whether anyone holds the lock.
#pragma once

#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kvn {

enum class Removal {
  kRemoved,     // it was there, nobody held it, and it is gone
  kGone,        // nothing under the name
  kHeld,        // a running process holds it: left as it is
  kNotRemoved,  // not a regular file, or it could not be checked or removed
};

// Removes the regular file at `path` (never through a symbolic link) unless a running
// process holds its lock, whatever the file's mode.
Removal RemoveUnlessHeld(const std::string& path);

// Locks `fd`, just created under `path`, for the time the returned descriptor (which
// shares the lock) stays open. False when another process took the file in the moment
// between its creation and the lock, or the name no longer names it: the caller then
// creates another. Where the file system offers no locks the file is used unlocked.
bool HoldNewFile(int fd, const std::string& path, UniqueFd& hold);

// Letters and digits at the end of a temporary file's name.
inline constexpr std::size_t kTemporaryRandomPart = 6;

// True when `name` is a name that TempFile::Beside gives a temporary file of the file
// named `target_name`: "." + target_name + "." + six letters or digits.
bool IsTemporaryNameOf(std::string_view name, std::string_view target_name);

// Removes the temporary files in `dir` of the file named `target_name` that no running
// process holds: those a killed run left behind.
void RemoveStaleTemporaries(const std::string& dir, std::string_view target_name);

}  // namespace kvn
