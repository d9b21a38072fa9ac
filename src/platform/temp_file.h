// A file that this run creates in a folder and holds (an exclusive flock, see
// platform/held_file.h) from its creation until it is renamed into place or removed, so
// that no other run takes it for the leftover of a killed one. It is created with
// O_EXCL and never through a link; the folder is held open, so that the file is renamed
// or removed in the folder it was made in.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kvn {

class TempFile {
 public:
  enum class Status {
    kOk,
    kCannotCreate,  // no file can be made there (error() tells why)
    kInUse,         // a fixed name that another run holds
  };

  // A temporary ".NAME.XXXXXX" for the file `target_name` in `dir` (open as `dir_fd`,
  // which is duplicated). The temporaries of that file that killed runs left (those
  // nobody holds) are removed first.
  static TempFile Beside(int dir_fd, const std::string& dir, std::string_view target_name);
  // The fixed name `name` in `dir`. What lies there already is never written through: a
  // file that no run holds (left by a run that ended or was killed) is removed whatever
  // its mode, a link is removed, and a file that another run holds is left (kInUse), as
  // is the file `keep` (the one the new file is to replace) under that name.
  static TempFile Named(int dir_fd, const std::string& dir, const std::string& name,
                        const struct stat& keep);

  Status status() const { return status_; }
  int error() const { return error_; }
  explicit operator bool() const { return status_ == Status::kOk; }

  int fd() const { return fd_.get(); }
  // A descriptor of the file for reading it back, also after SyncAndClose.
  int read_fd() const { return fd_ ? fd_.get() : hold_.get(); }
  int dir_fd() const { return dir_fd_.get(); }
  const std::string& name() const { return name_; }
  std::string path() const { return dir_ + name_; }

  // True while the name still names the file this run holds open.
  bool StillNamed() const;
  // Flushes and closes the file; the lock stays until Renamed or Remove. 0 or the errno.
  int SyncAndClose();
  // The file went to its place under another name: only the lock is left to drop.
  void Renamed();
  // Removes the file while its name still names it, and drops the lock.
  void Remove();

 private:
  bool Hold(UniqueFd fd);

  Status status_ = Status::kCannotCreate;
  int error_ = 0;
  UniqueFd dir_fd_;
  std::string dir_;
  std::string name_;
  UniqueFd fd_;
  UniqueFd hold_;  // shares the lock; outlives fd_ until the rename
};

}  // namespace kvn
