#include "platform/file_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/file_io.h"

namespace kvn {

std::string DescribeFailure(std::string_view what, int err, bool writing) {
  const int dos = DosErrorFromErrno(err, writing ? IoDirection::kWrite : IoDirection::kRead);
  return "Fehler: " + std::string(what) + " (" + DosErrorText(dos) + ")";
}

FileSink::FileSink(UniqueFd fd, std::string what)
    : fd_(std::move(fd)),
      what_(std::move(what)),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

void FileSink::Fail(int err) {
  failed_ = true;
  throw WriteFailure(DescribeFailure(what_, err, true));
}

void FileSink::WriteOut(std::string_view data) {
  if (!WriteAll(fd_.get(), data)) Fail(errno);
  Written(data.size());
}

void FileSink::Written(std::uint64_t n) {
  written_ += n;
  if (writeback_step_ == 0) return;
  while (written_ - writeback_from_ >= writeback_step_) {
    const auto from = static_cast<off_t>(writeback_from_);
    const auto step = static_cast<off_t>(writeback_step_);
    // Only hints and waits: a write error shows again, and is reported, at the fsync.
    ::sync_file_range(fd_.get(), from, step, SYNC_FILE_RANGE_WRITE);
    // Waiting for an earlier window keeps the dirty pages few, so the disk is never
    // flooded and the final fsync is short. Not the window just before: the disk keeps
    // several windows in flight, and waiting for the last one started stalls the rewrite.
    const off_t back = kWindowsInFlight * step;
    if (from >= back)
      ::sync_file_range(
          fd_.get(), from - back, step,
          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    writeback_from_ += writeback_step_;
  }
}

void FileSink::Reserve(std::uint64_t bytes) {
  // A file system that cannot reserve is written as before. One that ran out of room may
  // keep the blocks it took so far: they are the first ones the writes need, and what lies
  // beyond the end is given back all the same.
  reserved_ = ::fallocate(fd_.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0 ||
              errno == ENOSPC || errno == EDQUOT;
}

void FileSink::ReleaseReserve() {
  if (!reserved_) return;
  reserved_ = false;
  // Cutting the file at its own size frees the blocks beyond it; what is written stays.
  if (::ftruncate(fd_.get(), static_cast<off_t>(written_)) != 0) Fail(errno);
}

void FileSink::WriteLong(std::string_view data) {
  Flush();
  WriteOut(data);
}

void FileSink::WriteSlow(std::string_view data) {
  if (failed_) Fail(EIO);
  Flush();
  if (data.size() >= kBufferSize) {
    WriteOut(data);
    return;
  }
  std::memcpy(buffer_.get(), data.data(), data.size());
  used_ = data.size();
}

void FileSink::Flush() {
  if (failed_) Fail(EIO);
  const std::size_t n = used_;
  used_ = 0;
  WriteOut({buffer_.get(), n});
}

void FileSink::Sync() {
  Flush();
  ReleaseReserve();
  if (::fsync(fd_.get()) != 0) Fail(errno);
}

void FileSink::Close() {
  Flush();
  ReleaseReserve();
  if (fd_.Close() != 0) Fail(errno);
}

void FileSink::CloseQuietly() {
  if (!failed_) {
    try {
      Flush();
    } catch (const WriteFailure&) {
    }
  }
  fd_.Close();
}

}  // namespace kvn
