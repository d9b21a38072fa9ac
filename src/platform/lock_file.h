// A lock file: an exclusive flock on a file of its own beside the files it guards, held
// for as long as the LockFile lives. The file is opened as a regular file only, never
// through a link and without blocking (a FIFO there must not hang the run); it is created
// when missing and never removed, so that every run locks the same file.
#pragma once

#include <chrono>
#include <string>

#include "platform/unique_fd.h"

namespace kvn {

class LockFile {
 public:
  // Takes the lock on `path`, trying for at most `patience`. False, with nothing held,
  // when the file is not a regular one or the lock stays taken.
  bool Acquire(const std::string& path, std::chrono::milliseconds patience);
  bool held() const { return static_cast<bool>(fd_); }

 private:
  UniqueFd fd_;
};

}  // namespace kvn
