#include "tearline/byte_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/file_io.h"

namespace kvn {

void StringSource::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
  std::memcpy(dst, data_.data() + offset, n);
}

FileSource::FileSource(int fd, std::uint64_t size, std::string what)
    : fd_(fd), size_(size), what_(std::move(what)) {}

void FileSource::ReadAt(std::uint64_t offset, char* dst, std::size_t n) {
  const ssize_t got = ReadAllAt(fd_, dst, n, static_cast<off_t>(offset));
  // A file that shrank under the rewrite ends early: a read error as well.
  if (got < 0 || static_cast<std::size_t>(got) < n)
    throw ReadFailure(DescribeFailure(what_, got < 0 ? errno : EIO, false));
}

}  // namespace kvn
