/*
 * Wraps the raw descriptor calls so that short transfers and EINTR do not reach the caller. Both
 * reading functions share one loop and differ only in the call they hand it. Failures are reported
 * through errno, so a caller must read it before making another call.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kvn {

namespace {

// `read_once` gets the place, the bytes left and the bytes done. If 60 of 100 bytes arrive, the
// next call asks for 40 at dst + 60.
template <typename ReadOnce>
ssize_t ReadRepeatedly(char* dst, std::size_t n, ReadOnce read_once) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = read_once(dst + done, n - done, done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path) {
  RegularFile file;
  file.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.fd) {
    file.error = errno;
  } else if (::fstat(file.fd.get(), &file.st) != 0) {
    file.error = errno;
  } else if (!S_ISREG(file.st.st_mode)) {
    // The type is checked on the open descriptor, not on the path, so it describes the very file
    // that will be read.
    file.error = S_ISDIR(file.st.st_mode) ? EISDIR : EACCES;
  }
  // Closing here ties the two fields together: a RegularFile with an error never holds a
  // descriptor.
  if (file.error != 0) file.fd.Reset();
  return file;
}

ssize_t ReadAll(int fd, char* dst, std::size_t n) {
  return ReadRepeatedly(
      dst, n, [fd](char* at, std::size_t left, std::size_t) { return ::read(fd, at, left); });
}

ssize_t ReadAllAt(int fd, char* dst, std::size_t n, off_t offset) {
  // pread does not move the file position, so each round must add `done` to the offset itself.
  return ReadRepeatedly(dst, n, [fd, offset](char* at, std::size_t left, std::size_t done) {
    return ::pread(fd, at, left, offset + static_cast<off_t>(done));
  });
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, and the caller would otherwise report a stale one.
      if (n == 0) errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StillNames(const std::string& path, int fd) {
  struct stat named {
  }, opened{};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 && SameFile(named, opened);
}

void SyncDir(const std::string& dir) {
  UniqueFd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

}  // namespace kvn
