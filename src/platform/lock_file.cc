/*
 * Opens or creates the lock file, then polls for an exclusive flock until it is granted or the
 * patience runs out.
 */
#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <thread>

namespace kvn {

namespace {

constexpr auto kRetry = std::chrono::milliseconds(10);

UniqueFd OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd fd(::open(path.c_str(), O_RDWR | kFlags, 0666));
  // Another user's lock file may be readable only: a lock needs no more.
  if (!fd && errno == EACCES) fd = UniqueFd(::open(path.c_str(), O_RDONLY | kFlags, 0666));
  struct stat st {};
  // Checked on the open descriptor, so the file tested is the very one that gets locked.
  if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.Reset();
  return fd;
}

}  // namespace

bool LockFile::Acquire(const std::string& path, std::chrono::milliseconds patience) {
  fd_ = OpenLockFile(path);
  if (!fd_) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    // The deadline is tested only after a failed try, so a patience of 0 still makes one attempt.
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      // Closed on failure, so that held() answers false.
      fd_.Reset();
      return false;
    }
    std::this_thread::sleep_for(kRetry);
  }
  return true;
}

}  // namespace kvn
