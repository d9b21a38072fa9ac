#include "tearline/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/file_io.h"
#include "platform/files.h"

namespace kvn {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

IoStatus CopyBeside(int work_fd, const std::string& work_path, const std::string& target) {
  AtomicFileWriter out;
  if (IoStatus s = out.Open(target); !s.ok()) return s;
  auto chunk = std::make_unique_for_overwrite<char[]>(1 << 20);
  for (off_t at = 0;;) {
    const ssize_t n = ReadAllAt(work_fd, chunk.get(), 1 << 20, at);
    if (n < 0) return IoStatus::FromErrno(errno, IoDirection::kRead, kOpRead, work_path);
    if (n == 0) break;
    if (IoStatus s = out.Write({chunk.get(), static_cast<std::size_t>(n)}); !s.ok()) return s;
    at += n;
  }
  return out.Commit();
}

}  // namespace

WorkFile CreateWorkFile(const std::string& path, const struct stat& poll) {
  WorkFile work;
  work.path = path;
  // The name can change under us (a run that ended renamed it away, a link was replaced):
  // then it is opened again, a few times at most.
  for (int round = 0; round < 8; ++round) {
    // Neither truncated nor followed: another run may be writing this very file.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!fd) {
      // A symbolic link is no run's work file; it is removed, never written through.
      struct stat link {};
      if (errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
          ::unlink(path.c_str()) == 0)
        continue;
      return work;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || SameFile(opened, poll))
      return work;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) work.status = WorkFileStatus::kInUse;
      return work;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !SameFile(named, opened)) continue;
    if (named.st_nlink > 1) {
      // Another name shares this file (a hard link): it keeps its content, ours is new.
      if (::unlink(path.c_str()) != 0) return work;
      continue;
    }
    if (::ftruncate(fd.get(), 0) != 0) return work;
    ::fchmod(fd.get(), poll.st_mode & 07777);
    work.fd = std::move(fd);
    work.status = WorkFileStatus::kOk;
    return work;
  }
  return work;
}

bool StillNamesWorkFile(const WorkFile& work) {
  struct stat named {
  }, opened{};
  return work.fd && ::lstat(work.path.c_str(), &named) == 0 &&
         ::fstat(work.fd.get(), &opened) == 0 && SameFile(named, opened);
}

IoStatus ReplaceWithWorkFile(const WorkFile& work, const std::string& poll_buffer) {
  // Another file under the work file's name is never put in the buffer's place.
  if (!StillNamesWorkFile(work)) return IoStatus{kDosFileNotFound, kOpRename, work.path};
  const std::string target = ReplacementTarget(poll_buffer);
  if (::rename(work.path.c_str(), target.c_str()) == 0) {
    SyncDir(DirectoryPart(target));
    return IoStatus::Ok();
  }
  if (errno != EXDEV) return IoStatus::FromErrno(errno, IoDirection::kWrite, kOpRename, target);
  IoStatus copied = CopyBeside(work.fd.get(), work.path, target);
  if (copied.ok() && StillNamesWorkFile(work)) ::unlink(work.path.c_str());
  return copied;
}

}  // namespace kvn
