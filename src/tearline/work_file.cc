#include "tearline/work_file.h"

#include <fcntl.h>

#include "platform/atomic_file_writer.h"
#include "platform/files.h"

namespace kvn {

TempFile CreateWorkFile(const std::string& path, const FileReplacement& poll) {
  const std::string dir = DirectoryPart(path);
  const UniqueFd dir_fd(
      ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd) return TempFile();
  TempFile work = TempFile::Named(dir_fd.get(), dir, FileNamePart(path), poll.old());
  if (work && !poll.GiveOwnerAndMode(work.fd()).ok()) work.Remove();
  return work;
}

IoStatus ReplaceWithWorkFile(TempFile& work, const FileReplacement& poll) {
  // Another file under the work file's name is never put in the buffer's place.
  if (!work.StillNamed()) return IoStatus{kDosFileNotFound, kOpRename, work.path()};
  if (IoStatus s = poll.CheckWritable(); !s.ok()) {
    s.operation = kOpRename;
    return s;
  }
  return ReplaceWithFile(poll, work);
}

}  // namespace kvn
