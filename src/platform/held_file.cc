#include "platform/held_file.h"

#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace kvn {

namespace {

// A file that this process may not open at all: whether a lock is held on it is read
// from the kernel's table of locks ("1: FLOCK  ADVISORY  WRITE 123 08:01:4567 0 EOF").
bool ListedAsLocked(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  if (!locks) return true;  // unknown: treated as held
  std::ostringstream id;
  id << std::hex;
  // width applies to the next output only and is set again for the minor number, while the fill
  // character stays.
  id.width(2);
  id.fill('0');
  id << major(st.st_dev) << ':';
  id.width(2);
  id << minor(st.st_dev) << ':' << std::dec << st.st_ino;
  const std::string wanted = id.str();
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string field;
    // Leaves the sixth field, the device and inode, in `field`; in the line shown above that is
    // "08:01:4567".
    for (int i = 0; i < 6 && fields >> field; ++i) {
    }
    if (field == wanted) return true;
  }
  return false;
}

}  // namespace

Removal RemoveUnlessHeld(const std::string& path) {
  // A symbolic link fails to open and is left alone, and a FIFO cannot block the scan.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | kFlags));
  // Either access mode will do, because flock does not depend on how the file was opened.
  if (!fd && errno == EACCES) fd = UniqueFd(::open(path.c_str(), O_WRONLY | kFlags));
  if (!fd) {
    if (errno == ENOENT) return Removal::kGone;
    struct stat st {};
    // Neither readable nor writable for this user: only the kernel's list tells.
    if (errno != EACCES || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return Removal::kNotRemoved;
    if (ListedAsLocked(st)) return Removal::kHeld;
    return ::unlink(path.c_str()) == 0 ? Removal::kRemoved : Removal::kNotRemoved;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Removal::kNotRemoved;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? Removal::kHeld : Removal::kNotRemoved;
  // Locked by us now: nobody else removes or takes it until the unlink.
  if (!StillNames(path, fd.get())) return Removal::kGone;
  return ::unlink(path.c_str()) == 0 ? Removal::kRemoved : Removal::kNotRemoved;
}

bool HoldNewFile(int fd, const std::string& path, UniqueFd& hold) {
  // Only a lock held elsewhere counts as failure. Where locking fails for another reason, the
  // result is true with `hold` unchanged, and the file is used without a lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  if (!StillNames(path, fd)) return false;
  // The duplicate shares the open file description and with it the lock, which therefore survives
  // the closing of `fd`.
  hold = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  return true;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target_name) {
  if (name.size() != target_name.size() + 2 + kTemporaryRandomPart || name.front() != '.' ||
      name.substr(1, target_name.size()) != target_name || name[target_name.size() + 1] != '.')
    return false;
  for (char c : name.substr(name.size() - kTemporaryRandomPart))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Best effort: results are ignored, and an unreadable directory is passed over.
void RemoveStaleTemporaries(const std::string& dir, std::string_view target_name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  const std::size_t dir_length = path.size();
  while (const dirent* e = ::readdir(d)) {
    if (!IsTemporaryNameOf(e->d_name, target_name)) continue;
    // Cuts the previous name off again, so one string serves all entries.
    path.resize(dir_length);
    path.append(e->d_name);
    RemoveUnlessHeld(path);
  }
  ::closedir(d);
}

}  // namespace kvn
