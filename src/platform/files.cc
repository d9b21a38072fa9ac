/*
 * Lists, finds, reads and replaces files through POSIX calls and reports failures as IoStatus. The
 * case-blind and the wildcard search both walk one sorted listing, so their choice does not depend
 * on the order in which readdir delivers names. An AtomicFileWriter is opened, written to as often
 * as needed and committed; its data passes through a buffer into a temporary file, and only the
 * final rename changes what the target's name refers to.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/text.h"
#include "platform/file_io.h"
#include "platform/held_file.h"

namespace kvn {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
  return true;
}

// Drops the status: to the searches, a directory that cannot be read looks like an empty one.
std::vector<std::string> SortedFileNames(std::string_view dir) {
  return ListRegularFiles(dir).names;
}

constexpr std::size_t kWriteBuffer = 1 << 16;

}  // namespace

DirListing ListRegularFiles(std::string_view dir) {
  DirListing listing;
  const std::string dir_path = dir.empty() ? std::string(".") : std::string(dir);
  DIR* d = opendir(dir_path.c_str());
  if (d == nullptr) {
    listing.status = IoStatus::FromErrno(errno, IoDirection::kRead, kOpOpen, dir_path);
    return listing;
  }
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows links, so a link to a regular file is listed and a dangling one is skipped.
    if (stat(JoinPath(dir, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      listing.names.push_back(std::move(name));
  }
  closedir(d);
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

std::string ReplacementTarget(const std::string& path) {
  struct stat lst {};
  if (lstat(path.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved = real;
  // realpath allocated the buffer, so it is freed here after the copy.
  std::free(real);
  struct stat st {};
  return stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? resolved : path;
}

// stat follows links, so a link that names nothing counts as missing.
bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool DirExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

std::string DirectoryPart(std::string_view path) {
  const auto slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly: "a/b/C" gives "a/b/", and "C"
  // gives "", the current directory.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// With both "BRETTER.DB1" and "bretter.db1" present, a request for "Bretter.db1" gets the first,
// as capitals sort before small letters.
std::string ResolveNoCase(std::string_view dir, std::string_view name) {
  std::string exact = JoinPath(dir, name);
  if (FileExists(exact)) return exact;
  for (const auto& candidate : SortedFileNames(dir))
    if (EqualNoCase(candidate, name)) return JoinPath(dir, candidate);
  return exact;
}

// Greedy match that backtracks to the latest "*" only. `star` is its position and `mark` the place
// in `name` where the text after it was last tried. "A*B" on "AXBB": the star first takes nothing,
// then "X", after which "B" matches but a letter is left over; it then takes "XB", and the last
// "B" completes the match.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldAZ(pattern[p]) == FoldAZ(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<std::string> FindFirstMatch(std::string_view dir, std::string_view pattern) {
  for (const auto& name : SortedFileNames(dir))
    if (WildcardMatch(pattern, name)) return JoinPath(dir, name);
  return std::nullopt;
}

ReadResult ReadWholeFile(const std::string& path) {
  ReadResult result;
  RegularFile file = OpenRegularFile(path);
  if (!file) {
    // A directory opens, but its reading fails; anything else fails on opening.
    result.status = IoStatus::FromErrno(file.error, IoDirection::kRead,
                                        file.error == EISDIR ? kOpRead : kOpOpen, path);
    return result;
  }
  // Straight into the result, the size the file has now in one read; one byte more tells
  // the end from a file that grew meanwhile, which then reads on.
  std::string& data = result.data;
  // For a file of 100 bytes this makes 101: the first read can bring all 100, and the next has
  // room left to return the 0 that marks the end.
  data.resize(static_cast<std::size_t>(file.st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == data.size()) data.resize(have + (1 << 16));
    const ssize_t n = ::read(file.fd.get(), data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = IoStatus::FromErrno(errno, IoDirection::kRead, kOpRead, path);
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  // Cuts off the unused space; after a read error, `data` keeps the bytes that came before it.
  data.resize(have);
  return result;
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

IoStatus AtomicFileWriter::Open(const std::string& target) {
  // Lets one writer serve several targets in turn: an unfinished temporary is dropped first, and
  // the failure kept from the last target is cleared below.
  Abandon();
  target_ = ReplacementTarget(target);
  failed_ = IoStatus::Ok();
  const std::string dir = DirectoryPart(target_);
  // The temporary lies in the target's own directory because rename cannot cross file systems.
  const std::string templ = dir + "." + FileNamePart(target_) + ".XXXXXX";
  struct stat old {};
  const bool replaces = ::stat(target_.c_str(), &old) == 0;
  // rename() ignores the file's own mode: a file the user may not write is refused here,
  // as its directory would refuse a new file (root may, as root may write it).
  if (replaces && ::access(target_.c_str(), W_OK) != 0 && errno != ENOENT)
    return IoStatus::FromErrno(errno, IoDirection::kWrite, kOpCreate, templ);
  RemoveStaleTemporaries(dir, FileNamePart(target_));
  // Another writer's clean-up may lock or remove the new file before it is locked here; a fresh
  // name is then tried. The ninth file (round 8) is used even if it could not be held.
  for (int round = 0;; ++round) {
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    // mkostemp creates the file with O_EXCL: an existing name or link is never followed.
    fd_ = UniqueFd(mkostemp(name.data(), O_CLOEXEC));
    if (!fd_) return IoStatus::FromErrno(errno, IoDirection::kWrite, kOpCreate, templ);
    temp_path_ = name.data();
    // Held until it is renamed or removed, so that no later writer takes it for a
    // leftover of a killed run.
    if (HoldNewFile(fd_.get(), temp_path_, hold_) || round == 8) break;
    fd_.Reset();
    temp_path_.clear();
  }
  mode_t mode = 0;
  if (replaces) {
    // Owner and group first: a change of owner may clear set-id bits of the mode. Where
    // the process may not give the file away, it stays its own: no error.
    [[maybe_unused]] const int chowned = fchown(fd_.get(), old.st_uid, old.st_gid);
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so the old value is put back at once. With 022 a new
    // file gets 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // Needed in both cases, since mkostemp creates the file with mode 0600.
  fchmod(fd_.get(), mode);
  buffer_.reserve(kWriteBuffer);
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::FlushBuffer() {
  if (!failed_.ok()) return failed_;
  if (!buffer_.empty() && !WriteAll(fd_.get(), buffer_))
    failed_ = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpWrite, temp_path_);
  // Emptied after a failure too: part of it may already be in the file, and a second attempt would
  // write those bytes twice.
  buffer_.clear();
  return failed_;
}

IoStatus AtomicFileWriter::Write(std::string_view data) {
  if (!failed_.ok()) return failed_;
  if (!fd_) return IoStatus{kDosWriteError, kOpWrite, target_};
  // With 60000 bytes waiting, 10000 more would pass 65536, so the buffer is flushed and then takes
  // the new data. A piece of 65536 bytes or more that does not fit goes straight to the file after
  // the flush, which keeps the order of the bytes.
  if (buffer_.size() + data.size() > kWriteBuffer) {
    if (!FlushBuffer().ok()) return failed_;
    if (data.size() >= kWriteBuffer) {
      if (!WriteAll(fd_.get(), data))
        failed_ = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpWrite, temp_path_);
      return failed_;
    }
  }
  buffer_.append(data);
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::Prepare() {
  if (prepared_) return IoStatus::Ok();
  // Reached without an Open, after Abandon or after a finished Commit; an earlier write failure is
  // reported in preference to the general 101.
  if (!fd_) return failed_.ok() ? IoStatus{kDosWriteError, kOpWrite, target_} : failed_;
  if (!FlushBuffer().ok()) {
    IoStatus s = failed_;
    Abandon();
    return s;
  }
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an incomplete file.
  if (fsync(fd_.get()) != 0) {
    IoStatus s = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpWrite, temp_path_);
    Abandon();
    return s;
  }
  // Closing can still report a write error, so it is checked before the file counts as complete.
  // `hold_` keeps the lock from here on.
  if (fd_.Close() != 0) {
    IoStatus s = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpClose, temp_path_);
    Abandon();
    return s;
  }
  prepared_ = true;
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::Commit() {
  if (IoStatus s = Prepare(); !s.ok()) return s;
  if (::rename(temp_path_.c_str(), target_.c_str()) != 0) {
    IoStatus s = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpRename, target_);
    Abandon();
    return s;
  }
  // The temporary name no longer exists; with the path cleared, a later Abandon or the destructor
  // has nothing to unlink.
  temp_path_.clear();
  prepared_ = false;
  hold_.Reset();
  // Make the rename itself durable.
  SyncDir(DirectoryPart(target_));
  return IoStatus::Ok();
}

// Harmless when nothing is open. The name is removed before `hold_` lets go of the lock, so the
// file is never left unlocked under its temporary name.
void AtomicFileWriter::Abandon() {
  prepared_ = false;
  fd_.Reset();
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
  hold_.Reset();
  buffer_.clear();
}

IoStatus WriteFileAtomically(const std::string& path, std::string_view data) {
  AtomicFileWriter writer;
  if (IoStatus s = writer.Open(path); !s.ok()) return s;
  // An early return leaves the clean-up to the writer's destructor.
  if (IoStatus s = writer.Write(data); !s.ok()) return s;
  return writer.Commit();
}

}  // namespace kvn
