// Writing KELVAN.MAK so that the user's edited file is never lost: the new file goes to
// a temporary file beside it and is renamed over it only when complete; just before,
// the old file is copied to KELVAN.BAK.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace kvn {

class MacroFileWriter {
 public:
  // `dir` is the program directory, with trailing "/". Both names are found without
  // regard to case, so an existing "kelvan.mak" is the one replaced.
  explicit MacroFileWriter(const std::string& dir);

  // Creates the temporary file; throws ProgramExit on failure.
  void Create();
  // One line with CR LF; throws ProgramExit on failure.
  void WriteLine(std::string_view line);
  // Keeps the old macro file as KELVAN.BAK, then puts the new one in its place; throws
  // ProgramExit on failure, leaving the old macro file as it was.
  void Commit();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string backup_path_;
  AtomicFileWriter writer_;
};

}  // namespace kvn
