#include "tearline/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/files.h"

namespace kvn {

namespace {

// The file the poll buffer path names, through any symbolic links.
std::string RealTarget(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

void SyncDirectoryOf(const std::string& path) {
  const std::string dir = DirectoryPart(path);
  UniqueFd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

IoStatus CopyBeside(const std::string& work_path, const std::string& target) {
  UniqueFd in(::open(work_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!in) return IoStatus::FromErrno(errno, IoDirection::kRead, "Öffnen", work_path);
  AtomicFileWriter out;
  if (IoStatus s = out.Open(target); !s.ok()) return s;
  auto chunk = std::make_unique_for_overwrite<char[]>(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in.get(), chunk.get(), 1 << 20);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoStatus::FromErrno(errno, IoDirection::kRead, "Lesen", work_path);
    if (n == 0) break;
    if (IoStatus s = out.Write({chunk.get(), static_cast<std::size_t>(n)}); !s.ok()) return s;
  }
  return out.Commit();
}

}  // namespace

UniqueFd CreateWorkFile(const std::string& path, const struct stat& poll) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0) {
    if (old.st_dev == poll.st_dev && old.st_ino == poll.st_ino) return UniqueFd();
    if (::unlink(path.c_str()) != 0) return UniqueFd();
  }
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd) ::fchmod(fd.get(), poll.st_mode & 07777);
  return fd;
}

IoStatus ReplaceWithWorkFile(const std::string& work_path, const std::string& poll_buffer) {
  const std::string target = RealTarget(poll_buffer);
  if (::rename(work_path.c_str(), target.c_str()) == 0) {
    SyncDirectoryOf(target);
    return IoStatus::Ok();
  }
  if (errno != EXDEV) return IoStatus::FromErrno(errno, IoDirection::kWrite, "Umbenennen", target);
  IoStatus copied = CopyBeside(work_path, target);
  if (copied.ok()) ::unlink(work_path.c_str());
  return copied;
}

}  // namespace kvn
