// Writes a file that replaces another: everything goes to a temporary file beside the
// target (platform/temp_file.h), which is flushed and renamed over the target (resolved
// once, platform/replacement.h) on Commit, and the folder is flushed. Until then the
// target is untouched; a writer destroyed without a successful Commit removes its
// temporary file. The new file gets the mode, owner and group of the file it replaces. A
// file the user may not write is not replaced, nor one behind a link the link rule does
// not follow. Every failure names the target as the user gave it, never the temporary.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/replacement.h"
#include "platform/temp_file.h"

namespace kvn {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // Resolves `target` and creates its temporary file. Fails with 5 ("Anlegen") for a
  // target the user may not write, as a read-only directory fails.
  IoStatus Open(const std::string& target);
  // The same for a target resolved before (whose expectations the rename then checks).
  IoStatus Open(FileReplacement target);
  // Buffered; a failure sticks and is reported again by Commit.
  IoStatus Write(std::string_view data);
  // Flushes, syncs and closes the temporary file, which is then complete on disk; the
  // target is still untouched. Lets a caller write several files before renaming any.
  IoStatus Prepare();
  // After Prepare: the rename alone; the folder is not flushed yet (SyncFolder), so that
  // two files can be renamed back to back.
  IoStatus Rename();
  void SyncFolder() const { target_.SyncFolder(); }
  // Prepare (unless done), Rename and SyncFolder.
  IoStatus Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon();

  std::string temp_path() const { return temp_.path(); }
  const FileReplacement& target() const { return target_; }

 private:
  IoStatus FlushBuffer();
  IoStatus Failed(int err, const char* operation);

  FileReplacement target_;
  TempFile temp_;
  bool prepared_ = false;
  std::string buffer_;
  IoStatus failed_;
};

// `data` as the new content of `path`, through AtomicFileWriter.
IoStatus WriteFileAtomically(const std::string& path, std::string_view data);

// Puts the complete file `from` (flushed, see TempFile::SyncAndClose) in the place of
// `target`: renamed over it, or, across file systems, copied to a temporary file beside
// it that is flushed and then renamed; then the target's folder is flushed. The target
// is never removed first. On failure it is as it was and `from` stays; ESTALE (see
// FileReplacement::RenameOver) comes back as error 101 "Umbenennen".
IoStatus ReplaceWithFile(const FileReplacement& target, TempFile& from);

}  // namespace kvn
