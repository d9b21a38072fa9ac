// Writing KELVAN.MAK so that the user's edited file is never lost: the new file goes to
// a temporary file beside it and is renamed over it only when complete; just before,
// the old file is copied to KELVAN.BAK when it holds something the new one drops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "platform/files.h"
#include "platform/result.h"

namespace kvn {

// The macro file there before the run.
struct OldMacroFile {
  std::vector<std::string> bytes;  // each line as the file holds it, without its end
  std::vector<std::string> texts;  // the same lines as CP437 text, for the comparison
  // How it is written: its encoding and the end of its first line (CR LF for a CP437
  // file whose lines have no end); CP437 with CR LF when there is no file.
  TextFormat format;
};

class MacroFileWriter {
 public:
  // `dir` is the program directory, with trailing "/". Both names are found without
  // regard to case, so an existing "kelvan.mak" is the one replaced.
  explicit MacroFileWriter(const std::string& dir);

  // Each step returns its failure under the name the user knows (KELVAN.MAK or
  // KELVAN.BAK, never the temporary file's).

  // The macro file there now (no lines when there is none), CP437 or UTF-8 as the
  // user's files are.
  Result<OldMacroFile> Old() const;

  // Creates the temporary file.
  [[nodiscard]] IoStatus Create();
  // Bytes as they are (lines with their ends, a byte-order mark).
  [[nodiscard]] IoStatus Write(std::string_view bytes);
  // Keeps the old macro file as KELVAN.BAK when `keep_backup` (otherwise KELVAN.BAK
  // stays as it is), then puts the new one in its place; on failure the old macro file
  // stays as it was.
  [[nodiscard]] IoStatus Commit(bool keep_backup);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string backup_path_;
  AtomicFileWriter writer_;
};

}  // namespace kvn
