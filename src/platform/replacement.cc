/*
 * Prepares and carries out the replacement of one file by another through a rename. Resolve must
 * come first: it follows the permitted links, opens the target's folder and remembers the old
 * file's stat. The later steps work on the name relative to that open folder, so they stay in the
 * same folder even if its path is renamed meanwhile. RenameOver puts the new file in place, and
 * SyncFolder follows it.
 */
#include "platform/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/link_rule.h"

namespace kvn {

namespace {

IoStatus CreateFailure(int err, const std::string& path) {
  return IoStatus::FromErrno(err, IoDirection::kWrite, kOpCreate, path);
}

}  // namespace

IoStatus FileReplacement::Resolve(const std::string& path) {
  path_ = path;
  exists_ = false;
  expected_.reset();
  const LinkChainEnd end = FollowTrustedLinks(path);
  std::string final_path = path;
  // Only an existing regular file moves the target to the end of the chain. For a missing name or
  // a dangling link the target stays `path` itself, so the rename would replace the link, not
  // create what it points to.
  if (end.error == 0 && S_ISREG(end.st.st_mode)) {
    final_path = end.path;
    exists_ = true;
    old_ = end.st;
  } else if (end.error != 0 && !end.dangling && !(end.error == ENOENT && !end.through_link)) {
    return CreateFailure(end.error == ELOOP ? EACCES : end.error, path);
  }
  const auto slash = final_path.rfind('/');
  // "a/b" splits into "a/" and "b"; a bare "b" leaves the folder empty, which is opened as ".".
  dir_ = slash == std::string::npos ? std::string() : final_path.substr(0, slash + 1);
  name_ = final_path.substr(dir_.size());
  dir_fd_ = UniqueFd(::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd_) return CreateFailure(errno, path);
  // The folder opened is the one the walk looked into.
  struct stat now {};
  if (exists_ && (::fstatat(dir_fd_.get(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
                  !SameFile(now, old_)))
    return CreateFailure(EACCES, path);
  return IoStatus::Ok();
}

FileReplacement FileReplacement::Duplicate() const {
  FileReplacement copy;
  copy.path_ = path_;
  copy.dir_ = dir_;
  copy.name_ = name_;
  // The copy gets its own descriptor for the same folder, so closing one leaves the other usable.
  copy.dir_fd_ = UniqueFd(::fcntl(dir_fd_.get(), F_DUPFD_CLOEXEC, 0));
  copy.exists_ = exists_;
  copy.old_ = old_;
  copy.expected_ = expected_;
  return copy;
}

RegularFile FileReplacement::OpenForReading() const {
  RegularFile file;
  if (!exists_) {
    file.error = ENOENT;
    return file;
  }
  // O_NONBLOCK keeps a FIFO put under the name from hanging the open. A link there fails with
  // ELOOP through O_NOFOLLOW and is reported as EACCES.
  file.fd = UniqueFd(
      ::openat(dir_fd_.get(), name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  // fstatat for the descriptor as for the name in Unchanged: one call for both, so that a
  // library that reworks file times (faketime does) reworks both alike.
  if (!file.fd) {
    file.error = errno == ELOOP ? EACCES : errno;
  } else if (::fstatat(file.fd.get(), "", &file.st, AT_EMPTY_PATH) != 0) {
    file.error = errno;
  } else if (!SameFile(file.st, old_)) {
    file.error = EACCES;
  }
  if (file.error != 0) file.fd.Reset();
  return file;
}

IoStatus FileReplacement::CheckWritable() const {
  // A rename needs rights on the folder only, so a write-protected file would be replaced without
  // this test. One that has vanished meanwhile is no obstacle.
  if (exists_ && ::faccessat(dir_fd_.get(), name_.c_str(), W_OK, 0) != 0 && errno != ENOENT)
    return CreateFailure(errno, path_);
  return IoStatus::Ok();
}

IoStatus FileReplacement::GiveOwnerAndMode(int fd) const {
  const auto ignored = [](int err) { return err == EPERM || err == ENOTSUP; };
  mode_t mode = 0;
  if (exists_) {
    // Owner and group first: a change of owner may clear set-id bits of the mode. Where
    // the process may not give the file away, it stays its own.
    if (::fchown(fd, old_.st_uid, old_.st_gid) != 0 && !ignored(errno))
      return CreateFailure(errno, path_);
    // Keeps the permission and set-id bits and drops the file type: 0100644 becomes 0644.
    mode = old_.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With 022 a new file gets
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 && !ignored(errno)) return CreateFailure(EACCES, path_);
  return IoStatus::Ok();
}

// A name that is gone counts as changed too.
bool FileReplacement::Unchanged(const struct stat& read) const {
  struct stat now {};
  return ::fstatat(dir_fd_.get(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameVersion(now, read);
}

int FileReplacement::RenameOver(int from_dir_fd, const std::string& from_name) const {
  // With an expected version set, a changed target yields ESTALE and nothing is renamed.
  if (expected_ && !Unchanged(*expected_)) return ESTALE;
  return ::renameat(from_dir_fd, from_name.c_str(), dir_fd_.get(), name_.c_str()) == 0 ? 0 : errno;
}

// Belongs after RenameOver: the rename changes the folder's entries, and syncing the file alone
// does not cover those.
void FileReplacement::SyncFolder() const {
  ::fsync(dir_fd_.get());
}

}  // namespace kvn
