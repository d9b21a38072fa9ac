// A cheap "may this file have changed?" for a file looked at again and again: inotify
// watches on the file itself (a write through any of its names) and on its directory (the
// name removed, created or renamed over). Where inotify is not at hand, or the name is a
// symbolic link, every question is answered "maybe", and the caller looks itself.
#pragma once

#include <string>

#include "tearline/unique_fd.h"

namespace kvn {

class FileWatch {
 public:
  // Watches from now on; a change made before is not reported.
  explicit FileWatch(std::string path);

  // True when the file may have changed since the last call (the first call included).
  // False only when nothing happened to it or to any name in its directory.
  bool MaybeChanged();

 private:
  void WatchFile();

  std::string path_;
  UniqueFd inotify_;
  bool first_ = true;
};

}  // namespace kvn
