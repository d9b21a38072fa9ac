#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/file_io.h"
#include "platform/held_file.h"

namespace kvn {

namespace {

constexpr int kCreate = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
// The name can change under us (another run made or removed its file a moment ago): then
// it is looked at again, a few times at most.
constexpr int kRounds = 8;

std::string RandomPart() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string part(kTemporaryRandomPart, '\0');
  for (char& c : part) c = kLetters[pick(device)];
  return part;
}

UniqueFd DuplicateFd(int fd) {
  return UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

}  // namespace

bool TempFile::Hold(UniqueFd fd) {
  fd_ = std::move(fd);
  if (HoldNewFile(fd_.get(), path(), hold_)) {
    status_ = Status::kOk;
    return true;
  }
  fd_.Reset();
  return false;
}

TempFile TempFile::Beside(int dir_fd, const std::string& dir, std::string_view target_name) {
  TempFile temp;
  temp.dir_fd_ = DuplicateFd(dir_fd);
  temp.dir_ = dir;
  RemoveStaleTemporaries(dir, target_name);
  for (int round = 0; round < kRounds; ++round) {
    temp.name_ = "." + std::string(target_name) + "." + RandomPart();
    UniqueFd fd(::openat(temp.dir_fd_.get(), temp.name_.c_str(), kCreate, 0600));
    if (!fd && errno == EEXIST) continue;
    if (!fd) {
      temp.error_ = errno;
      break;
    }
    if (temp.Hold(std::move(fd))) return temp;
  }
  if (temp.error_ == 0) temp.error_ = EEXIST;
  temp.name_.clear();
  return temp;
}

TempFile TempFile::Named(int dir_fd, const std::string& dir, const std::string& name,
                         const struct stat& keep) {
  TempFile temp;
  temp.dir_fd_ = DuplicateFd(dir_fd);
  temp.dir_ = dir;
  temp.name_ = name;
  for (int round = 0; round < kRounds; ++round) {
    struct stat named {};
    if (::fstatat(temp.dir_fd_.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0) {
      if (SameFile(named, keep)) return temp;
      if (S_ISLNK(named.st_mode)) {
        // A link is no run's file; it is removed, never written through.
        if (::unlinkat(temp.dir_fd_.get(), name.c_str(), 0) != 0) {
          temp.error_ = errno;
          return temp;
        }
      } else {
        // Another name sharing an old file's content (a hard link) keeps it.
        const Removal removal = RemoveUnlessHeld(temp.path());
        if (removal == Removal::kHeld) temp.status_ = Status::kInUse;
        // A folder or another user's file under the name: not ours to remove.
        if (removal == Removal::kNotRemoved) temp.error_ = EACCES;
        if (removal == Removal::kHeld || removal == Removal::kNotRemoved) return temp;
      }
    }
    UniqueFd fd(::openat(temp.dir_fd_.get(), name.c_str(), kCreate, 0600));
    if (!fd && errno == EEXIST) continue;
    if (!fd) {
      temp.error_ = errno;
      return temp;
    }
    if (temp.Hold(std::move(fd))) return temp;
  }
  return temp;
}

bool TempFile::StillNamed() const {
  struct stat named {
  }, opened{};
  const int fd = read_fd();
  return fd >= 0 && !name_.empty() &&
         ::fstatat(dir_fd_.get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &opened) == 0 && SameFile(named, opened);
}

int TempFile::SyncAndClose() {
  if (::fsync(fd_.get()) != 0) return errno;
  return fd_.Close() != 0 ? errno : 0;
}

void TempFile::Renamed() {
  fd_.Reset();
  hold_.Reset();
  name_.clear();
  status_ = Status::kCannotCreate;
}

void TempFile::Remove() {
  // Still locked: no other run removes or takes it in between.
  if (StillNamed()) ::unlinkat(dir_fd_.get(), name_.c_str(), 0);
  Renamed();
}

}  // namespace kvn
