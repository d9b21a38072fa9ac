#include "tearline/file_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kDirectoryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                           IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF |
                                           IN_MOVE_SELF;

bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

FileWatch::FileWatch(std::string path) : path_(std::move(path)) {
  if (IsSymbolicLink(path_)) return;
  inotify_ = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!inotify_) return;
  const std::string dir = DirectoryPart(path_);
  if (::inotify_add_watch(inotify_.get(), dir.empty() ? "." : dir.c_str(), kDirectoryEvents) < 0) {
    inotify_.Reset();
    return;
  }
  WatchFile();
}

void FileWatch::WatchFile() {
  // A missing file is fine: its creation shows in the directory. A new file under the
  // name gets a watch of its own at the next change.
  ::inotify_add_watch(inotify_.get(), path_.c_str(), kFileEvents | IN_DONT_FOLLOW);
}

bool FileWatch::MaybeChanged() {
  if (!inotify_) return true;
  bool changed = std::exchange(first_, false);
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t n = ::read(inotify_.get(), events, sizeof events);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    // Anything else (an overflowed or broken queue): give up watching.
    inotify_.Reset();
    return true;
  }
  if (changed) {
    if (IsSymbolicLink(path_)) {
      inotify_.Reset();
      return true;
    }
    WatchFile();
  }
  return changed;
}

}  // namespace kvn
