#include "platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/link_rule.h"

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

namespace {

// What `fd` has open is the file `checked` that the link walk ended at: a name swapped in
// the moment between the two is refused.
int CheckOpened(const RegularFile& file, const struct stat& checked) {
  if (!S_ISREG(file.st.st_mode)) return S_ISDIR(file.st.st_mode) ? EISDIR : EACCES;
  return SameFile(file.st, checked) ? 0 : EACCES;
}

// A link at the last step where the walk saw none is a swap: refused like a foreign link.
// A FIFO without a reader (ENXIO on a write-only open that may not wait) is no file.
int OpenError(int err) {
  return err == ELOOP || err == ENXIO ? EACCES : err;
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path) {
  RegularFile file;
  const LinkChainEnd end = FollowTrustedLinks(path);
  if (end.error != 0) {
    file.error = end.error;
    return file;
  }
  file.fd = UniqueFd(::open(end.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!file.fd) {
    file.error = OpenError(errno);
  } else if (::fstat(file.fd.get(), &file.st) != 0) {
    file.error = errno;
  } else {
    file.error = CheckOpened(file, end.st);
  }
  if (file.error != 0) file.fd.Reset();
  return file;
}

RegularFile OpenForAppending(const std::string& path) {
  RegularFile file;
  // A file that another run creates in the same moment is opened on the next round.
  for (int round = 0; round < 3; ++round) {
    const LinkChainEnd end = FollowTrustedLinks(path);
    const bool missing = end.error == ENOENT && (end.dangling || !end.through_link);
    if (end.error != 0 && !missing) {
      file.error = end.error;
      return file;
    }
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    file.fd = UniqueFd(::open(end.path.c_str(), kFlags | (missing ? O_CREAT | O_EXCL : 0), 0666));
    if (!file.fd && missing && errno == EEXIST) continue;
    if (!file.fd) {
      file.error = OpenError(errno);
    } else if (::fstat(file.fd.get(), &file.st) != 0) {
      file.error = errno;
    } else if (!missing) {
      file.error = CheckOpened(file, end.st);
    }
    // A second name of the file may be anybody's: appending would write into that one too.
    if (file.error == 0 && file.st.st_nlink != 1) file.error = EACCES;
    if (file.error != 0) file.fd.Reset();
    return file;
  }
  file.error = EACCES;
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

bool SameVersion(const struct stat& a, const struct stat& b) {
  return SameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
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
