// Writing KELVAN.MAK so that the user's edited file is never lost: the new file goes to
// a temporary file beside it and is renamed over it only when complete; just before,
// the old file is copied to KELVAN.BAK when it holds something the new one drops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "platform/files.h"

namespace kvn {

// The macro file there before the run.
struct OldMacroFile {
  std::vector<std::string> bytes;  // each line as the file holds it, without its end
  std::vector<std::string> texts;  // the same lines as CP437 text, for the comparison
  TextFormat format;               // how it is written; CP437 with CR LF when absent
};

class MacroFileWriter {
 public:
  // `dir` is the program directory, with trailing "/". Both names are found without
  // regard to case, so an existing "kelvan.mak" is the one replaced.
  explicit MacroFileWriter(const std::string& dir);

  // The macro file there now (no lines when there is none), CP437 or UTF-8 as the
  // user's files are; throws ProgramExit when it cannot be read.
  OldMacroFile Old() const;

  // Creates the temporary file; throws ProgramExit on failure.
  void Create();
  // Bytes as they are (a line with its end, a byte-order mark); throws ProgramExit on
  // failure.
  void Write(std::string_view bytes);
  // One line with CR LF.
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
