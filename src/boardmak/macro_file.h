// Writing KELVAN.MAK so that the user's edited file is never lost: the new file goes to
// a temporary file beside it and is renamed over it only when complete; just before,
// the old file is copied to KELVAN.BAK when it holds something the new one drops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kvn {

class MacroFileWriter {
 public:
  // `dir` is the program directory, with trailing "/". Both names are found without
  // regard to case, so an existing "kelvan.mak" is the one replaced.
  explicit MacroFileWriter(const std::string& dir);

  // The lines of the macro file there now (none when there is none); throws
  // ProgramExit when it cannot be read.
  std::vector<std::string> OldLines() const;

  // Creates the temporary file; throws ProgramExit on failure.
  void Create();
  // One line with CR LF; throws ProgramExit on failure.
  void WriteLine(std::string_view line);
  // Keeps the old macro file as KELVAN.BAK when `keep_backup` (otherwise KELVAN.BAK
  // stays as it is), then puts the new one in its place; throws ProgramExit on
  // failure, leaving the old macro file as it was.
  void Commit(bool keep_backup);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string backup_path_;
  AtomicFileWriter writer_;
};

}  // namespace kvn
