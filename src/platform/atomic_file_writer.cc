/*
 * Gathers data in a memory buffer, spills it to a temporary file and gives that file the target's
 * name by one rename. The calls run Open, then Write as often as needed, then Commit, or else
 * Prepare, Rename and SyncFolder one by one. A failed write is kept in failed_ until the next
 * Open, while a failure in a later step removes the temporary file at once. ReplaceWithFile tries
 * a plain rename first and goes through this writer only between file systems.
 */
#include "platform/atomic_file_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <memory>

#include "platform/file_io.h"

namespace kvn {

namespace {

constexpr std::size_t kWriteBuffer = 1 << 16;
constexpr std::size_t kCopyChunk = 1 << 20;

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

// The error number comes in by value and becomes a status before Abandon runs, so system calls
// made by the cleanup cannot change the reason reported.
IoStatus AtomicFileWriter::Failed(int err, const char* operation) {
  IoStatus s = IoStatus::FromErrno(err, IoDirection::kWrite, operation, target_.path());
  Abandon();
  return s;
}

IoStatus AtomicFileWriter::Open(const std::string& target) {
  Abandon();
  FileReplacement resolved;
  if (IoStatus s = resolved.Resolve(target); !s.ok()) return s;
  return Open(std::move(resolved));
}

IoStatus AtomicFileWriter::Open(FileReplacement target) {
  Abandon();
  target_ = std::move(target);
  failed_ = IoStatus::Ok();
  if (IoStatus s = target_.CheckWritable(); !s.ok()) return s;
  temp_ = TempFile::Beside(target_.dir_fd(), target_.dir(), target_.name());
  if (!temp_) return Failed(temp_.error(), kOpCreate);
  // Comes before any content is written. A failure here already carries its own status, so it is
  // passed on without Failed.
  if (IoStatus s = target_.GiveOwnerAndMode(temp_.fd()); !s.ok()) {
    Abandon();
    return s;
  }
  buffer_.reserve(kWriteBuffer);
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::FlushBuffer() {
  if (!failed_.ok()) return failed_;
  // A failed write may have put part of the buffer into the file, so it cannot simply be repeated:
  // the buffer is dropped and failed_ blocks further writes.
  if (!buffer_.empty() && !WriteAll(temp_.fd(), buffer_))
    failed_ = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpWrite, target_.path());
  buffer_.clear();
  return failed_;
}

IoStatus AtomicFileWriter::Write(std::string_view data) {
  if (!failed_.ok()) return failed_;
  if (!temp_) return IoStatus{kDosWriteError, kOpWrite, target_.path()};
  // With 65000 bytes held, a piece of 1000 would pass 65536, so the buffer goes out first and the
  // piece starts a new one. A piece of 70000 is written directly, after the flush that keeps the
  // bytes in order.
  if (buffer_.size() + data.size() > kWriteBuffer) {
    if (!FlushBuffer().ok()) return failed_;
    if (data.size() >= kWriteBuffer) {
      if (!WriteAll(temp_.fd(), data))
        failed_ = IoStatus::FromErrno(errno, IoDirection::kWrite, kOpWrite, target_.path());
      return failed_;
    }
  }
  buffer_.append(data);
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::Prepare() {
  if (prepared_) return IoStatus::Ok();
  if (!temp_) return failed_.ok() ? IoStatus{kDosWriteError, kOpWrite, target_.path()} : failed_;
  if (!FlushBuffer().ok()) {
    IoStatus s = failed_;
    Abandon();
    return s;
  }
  if (const int err = temp_.SyncAndClose(); err != 0) return Failed(err, kOpWrite);
  prepared_ = true;
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::Rename() {
  if (!prepared_) return IoStatus{kDosWriteError, kOpRename, target_.path()};
  if (const int err = target_.RenameOver(temp_.dir_fd(), temp_.name()); err != 0)
    return Failed(err, kOpRename);
  // Must precede a later Abandon, the destructor's included, which calls Remove on temp_.
  temp_.Renamed();
  prepared_ = false;
  return IoStatus::Ok();
}

IoStatus AtomicFileWriter::Commit() {
  if (IoStatus s = Prepare(); !s.ok()) return s;
  if (IoStatus s = Rename(); !s.ok()) return s;
  SyncFolder();
  return IoStatus::Ok();
}

void AtomicFileWriter::Abandon() {
  prepared_ = false;
  temp_.Remove();
  buffer_.clear();
}

IoStatus WriteFileAtomically(const std::string& path, std::string_view data) {
  AtomicFileWriter writer;
  if (IoStatus s = writer.Open(path); !s.ok()) return s;
  if (IoStatus s = writer.Write(data); !s.ok()) return s;
  return writer.Commit();
}

IoStatus ReplaceWithFile(const FileReplacement& target, TempFile& from) {
  const int err = target.RenameOver(from.dir_fd(), from.name());
  if (err == 0) {
    from.Renamed();
    target.SyncFolder();
    return IoStatus::Ok();
  }
  if (err != EXDEV) return IoStatus::FromErrno(err, IoDirection::kWrite, kOpRename, target.path());
  AtomicFileWriter out;
  if (IoStatus s = out.Open(target.Duplicate()); !s.ok()) return s;
  auto chunk = std::make_unique_for_overwrite<char[]>(kCopyChunk);
  // Reading by position leaves the descriptor's own offset out of play. A source of 2.5 MiB gives
  // chunks of 1, 1 and 0.5 MiB, then 0 ends the loop.
  for (off_t at = 0;;) {
    const ssize_t n = ReadAllAt(from.read_fd(), chunk.get(), kCopyChunk, at);
    if (n < 0) return IoStatus::FromErrno(errno, IoDirection::kRead, kOpRead, from.path());
    if (n == 0) break;
    if (IoStatus s = out.Write({chunk.get(), static_cast<std::size_t>(n)}); !s.ok()) return s;
    at += n;
  }
  if (IoStatus s = out.Commit(); !s.ok()) return s;
  // The source goes only after Commit has succeeded; an earlier return leaves it in place.
  from.Remove();
  return IoStatus::Ok();
}

}  // namespace kvn
