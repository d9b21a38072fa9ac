/*
 * Reads the field descriptors once on opening to learn where each field lies, then takes each
 * record whole into record_, from which FieldText cuts views. A file behind a read-ahead buffer
 * and a string in memory share one path: both go through ReadExactly, which fetches at position_
 * and moves it on. position_ and record_size_ carry over from the descriptors to the records, so
 * an open must succeed before the first NextBoardRecord.
 */
#include "boardmak/board_database.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dos_error.h"
#include "platform/file_io.h"

namespace kvn {

namespace {

constexpr std::uint64_t kFieldCountOffset = 32;
constexpr std::uint64_t kDescriptorsOffset = 64;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kSizeOffset = 16;
constexpr std::size_t kReadAhead = 1 << 16;

std::uint8_t Byte(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

// A length-prefixed text limited to the bytes actually there.
std::string_view PrefixedText(std::string_view bytes) {
  if (bytes.empty()) return {};
  const std::size_t length = std::min<std::size_t>(Byte(bytes, 0), bytes.size() - 1);
  return bytes.substr(1, length);
}

}  // namespace

BoardDatabase::~BoardDatabase() = default;

// Both opens start here: ReadDescriptors adds to record_size_ and so needs it at 0, and a leftover
// buffer_ would answer reads with the earlier file's bytes.
void BoardDatabase::Reset(const std::string& path) {
  fd_.Reset();
  in_memory_ = false;
  memory_.clear();
  path_ = path;
  fields_.clear();
  record_size_ = 0;
  record_.clear();
  record_read_ = false;
  buffer_.clear();
  buffer_start_ = 0;
  position_ = 0;
}

IoStatus BoardDatabase::OpenBoardDatabaseBytes(std::string bytes, const std::string& name) {
  Reset(name);
  in_memory_ = true;
  memory_ = std::move(bytes);
  file_size_ = memory_.size();
  return ReadDescriptors();
}

IoStatus BoardDatabase::OpenBoardDatabase(const std::string& path) {
  Reset(path);
  RegularFile file = OpenRegularFile(path);
  if (!file) return IoStatus::FromErrno(file.error, IoDirection::kRead, kOpOpen, path);
  fd_ = std::move(file.fd);
  file_size_ = static_cast<std::uint64_t>(file.st.st_size);
  return ReadDescriptors();
}

IoStatus BoardDatabase::ReadDescriptors() {
  std::string bytes;
  position_ = kFieldCountOffset;
  if (IoStatus s = ReadExactly(1, bytes); !s.ok()) return s;
  const std::size_t field_count = std::size_t{Byte(bytes, 0)} + 1;
  position_ = kDescriptorsOffset;
  fields_.resize(field_count);
  for (BoardField& field : fields_) {
    if (IoStatus s = ReadExactly(kDescriptorSize, bytes); !s.ok()) return s;
    field.name = PrefixedText(std::string_view(bytes).substr(0, kNameBytes));
    field.size = Byte(bytes, kSizeOffset);
    // Sizes 5, 31 and 8 give offsets 0, 5 and 36 and a record_size_ of 44.
    field.offset = record_size_;
    record_size_ += field.size;
  }
  return IoStatus::Ok();
}

Result<bool> BoardDatabase::NextBoardRecord() {
  position_ += 1;  // the prefix byte, never looked at
  if (position_ >= file_size_) return false;
  // Cleared first because a failed read can leave record_ short, and FieldText would then cut at
  // offsets beyond its end.
  record_read_ = false;
  if (IoStatus s = ReadExactly(record_size_, record_); !s.ok()) return s;
  record_read_ = true;
  return true;
}

std::string_view BoardDatabase::FieldText(std::size_t i) const {
  if (!record_read_ || i >= fields_.size()) return {};
  return PrefixedText(std::string_view(record_).substr(fields_[i].offset, fields_[i].size));
}

IoStatus BoardDatabase::CloseBoardDatabase() {
  in_memory_ = false;
  memory_.clear();
  if (!fd_) return IoStatus::Ok();
  if (fd_.Close() != 0) return IoStatus::FromErrno(errno, IoDirection::kRead, kOpClose, path_);
  return IoStatus::Ok();
}

IoStatus BoardDatabase::ReadExactly(std::size_t n, std::string& out) {
  if (in_memory_) {
    // The position is tested first so the subtraction cannot wrap: with 10 bytes and position_ 32
    // it would give a huge remainder.
    if (position_ > memory_.size() || n > memory_.size() - position_)
      return IoStatus{kDosReadError, kOpRead, path_};
    out.assign(memory_, static_cast<std::size_t>(position_), n);
    position_ += n;
    return IoStatus::Ok();
  }
  out.clear();
  while (out.size() < n) {
    // False after Reset, as the buffer is empty, so the first read fills it.
    const bool buffered = position_ >= buffer_start_ && position_ < buffer_start_ + buffer_.size();
    if (!buffered) {
      const Result<bool> filled = FillBuffer();
      if (!filled.ok()) return filled.status();
      if (!*filled) return IoStatus{kDosReadError, kOpRead, path_};
    }
    const std::size_t at = static_cast<std::size_t>(position_ - buffer_start_);
    // With 30 bytes left in the buffer, a 100-byte read takes 30, refills and takes 70.
    const std::size_t take = std::min(n - out.size(), buffer_.size() - at);
    out.append(buffer_, at, take);
    position_ += take;
  }
  return IoStatus::Ok();
}

Result<bool> BoardDatabase::FillBuffer() {
  buffer_.resize(kReadAhead);
  buffer_start_ = position_;
  const ssize_t got =
      ReadAllAt(fd_.get(), buffer_.data(), buffer_.size(), static_cast<off_t>(position_));
  if (got < 0) return IoStatus::FromErrno(errno, IoDirection::kRead, kOpRead, path_);
  // Cut to what was read, so near the end of the file the buffered test does not count unread
  // bytes.
  buffer_.resize(static_cast<std::size_t>(got));
  return got > 0;
}

}  // namespace kvn
