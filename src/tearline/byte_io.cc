#include "tearline/byte_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/file_io.h"

namespace kvn {

std::string DescribeFailure(std::string_view what, int err, bool writing) {
  const int dos = DosErrorFromErrno(err, writing ? IoDirection::kWrite : IoDirection::kRead);
  return "Fehler: " + std::string(what) + " (" + DosErrorText(dos) + ")";
}

void StringSource::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
  std::memcpy(dst, data_.data() + offset, n);
}

FileSource::FileSource(int fd, std::uint64_t size, std::string what)
    : fd_(fd), size_(size), what_(std::move(what)) {}

void FileSource::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
  const ssize_t got = ReadAllAt(fd_, dst, n, static_cast<off_t>(offset));
  // A file that shrank under the rewrite ends early: a read error as well.
  if (got < 0 || static_cast<std::size_t>(got) < n)
    throw ReadFailure{{DescribeFailure(what_, got < 0 ? errno : EIO, false)}};
}

FileSink::FileSink(UniqueFd fd, std::string what)
    : fd_(std::move(fd)),
      what_(std::move(what)),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

void FileSink::Fail(int err) {
  failed_ = true;
  throw WriteFailure{{DescribeFailure(what_, err, true)}};
}

void FileSink::WriteOut(std::string_view data) {
  if (!WriteAll(fd_.get(), data)) Fail(errno);
  written_ += data.size();
  if (writeback_step_ > 0 && written_ - writeback_from_ >= writeback_step_) {
    // Only a hint: a failure here shows again, and is reported, at the fsync.
    ::sync_file_range(fd_.get(), static_cast<off_t>(writeback_from_),
                      static_cast<off_t>(written_ - writeback_from_), SYNC_FILE_RANGE_WRITE);
    writeback_from_ = written_;
  }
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
  if (::fsync(fd_.get()) != 0) Fail(errno);
}

void FileSink::Close() {
  Flush();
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
