// The file that a replacement puts a new version in the place of, resolved once.
//
// The name the user gave is resolved when the job starts, by the link rule of
// platform/link_rule.h: a link that the rule follows leads to the file it names (a list
// kept in a dotfiles folder stays a link), one it does not follow refuses the job (error
// 5, as a file the user may not write); a link that names nothing or no regular file is
// replaced by a file of its own. From then on the job holds the folder of that file open
// and renames within it (renameat): a folder or link swapped later changes nothing. The
// file that was read can be required to be the file that is replaced (device, inode, size
// and modification time), checked just before the rename.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/dos_error.h"
#include "platform/file_io.h"
#include "platform/unique_fd.h"

namespace kvn {

class FileReplacement {
 public:
  // Resolves `path`; a failure names `path` with the operation "Anlegen".
  IoStatus Resolve(const std::string& path);
  // Another job on the same target, with a folder descriptor of its own.
  FileReplacement Duplicate() const;

  const std::string& path() const { return path_; }  // as the user gave it
  const std::string& dir() const { return dir_; }    // of the file replaced, "" or with "/"
  const std::string& name() const { return name_; }
  int dir_fd() const { return dir_fd_.get(); }
  // Whether a regular file is there to be replaced, and its status at Resolve.
  bool exists() const { return exists_; }
  const struct stat& old() const { return old_; }

  // The file to be replaced, opened for reading (see OpenRegularFile).
  RegularFile OpenForReading() const;
  // Fails (5, "Anlegen") when the user may not write the file: rename() would ignore its
  // mode, so it is refused as a read-only folder refuses a new file (root may).
  IoStatus CheckWritable() const;
  // Gives the new file `fd` the owner, group and mode of the file it replaces (0666 less
  // the umask for a new one). File systems that keep neither (vfat, CIFS) refuse with
  // EPERM or ENOTSUP: the new file then keeps its own; any other refusal is error 5.
  IoStatus GiveOwnerAndMode(int fd) const;

  // From now on the rename requires the file to be the one described by `read`.
  void ExpectUnchanged(const struct stat& read) { expected_ = read; }
  // True while the file is the one described by `read`.
  bool Unchanged(const struct stat& read) const;

  // Renames `from_name` of the folder `from_dir_fd` over the file: 0 or the errno;
  // ESTALE when the file is no longer the one ExpectUnchanged described.
  int RenameOver(int from_dir_fd, const std::string& from_name) const;
  // Makes the rename durable.
  void SyncFolder() const;

 private:
  std::string path_;
  std::string dir_;
  std::string name_;
  UniqueFd dir_fd_;
  bool exists_ = false;
  struct stat old_ {};
  std::optional<struct stat> expected_;
};

}  // namespace kvn
