#include "tearline/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/held_file.h"

namespace kvn {

namespace {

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
  // The name can change under us (another run made or removed its work file a moment
  // ago): then it is looked at again, a few times at most.
  for (int round = 0; round < 8; ++round) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0) {
      // The buffer itself under this name is never removed.
      if (SameFile(named, poll)) return work;
      if (S_ISLNK(named.st_mode)) {
        // A symbolic link is no run's work file; it is removed, never written through.
        if (::unlink(path.c_str()) != 0) return work;
      } else {
        // An old work file that no run holds is the leftover of a run that ended or was
        // killed: it goes, whatever its mode, and another name sharing its file (a hard
        // link) keeps its content.
        const Removal removal = RemoveUnlessHeld(path);
        if (removal == Removal::kHeld) work.status = WorkFileStatus::kInUse;
        if (removal == Removal::kHeld || removal == Removal::kNotRemoved) return work;
      }
    }
    UniqueFd fd(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!fd) {
      if (errno == EEXIST) continue;
      return work;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      // Another run took it for an old one in the moment before the lock, and removes it.
      if (errno == EWOULDBLOCK) continue;
      ::unlink(path.c_str());
      return work;
    }
    if (!StillNames(path, fd.get())) continue;
    // It takes the buffer's place: the buffer's owner, group and mode (a refused chown
    // is no error; the owner is set first, as it may clear set-id bits).
    [[maybe_unused]] const int chowned = ::fchown(fd.get(), poll.st_uid, poll.st_gid);
    ::fchmod(fd.get(), poll.st_mode & 07777);
    work.fd = std::move(fd);
    work.status = WorkFileStatus::kOk;
    return work;
  }
  return work;
}

void RemoveWorkFile(const WorkFile& work) {
  // Still locked: no other run removes or takes it in between.
  if (StillNamesWorkFile(work)) ::unlink(work.path.c_str());
}

bool StillNamesWorkFile(const WorkFile& work) {
  return work.fd && StillNames(work.path, work.fd.get());
}

IoStatus ReplaceWithWorkFile(const WorkFile& work, const std::string& poll_buffer) {
  // Another file under the work file's name is never put in the buffer's place.
  if (!StillNamesWorkFile(work)) return IoStatus{kDosFileNotFound, kOpRename, work.path};
  const std::string target = ReplacementTarget(poll_buffer);
  // rename() ignores the buffer's own mode: a buffer the user may not write stays, as a
  // read-only directory keeps it (root may, as root may write it).
  if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
    return IoStatus::FromErrno(errno, IoDirection::kWrite, kOpRename, target);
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
