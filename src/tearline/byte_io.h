// Where the poll buffer rewrite reads from and writes to: the real files, or strings in
// tests. Failures are thrown, so that the rewrite itself reads as the plain algorithm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/unique_fd.h"

namespace kvn {

// Ends the rewrite. `message` is the German console line (UTF-8), "Fehler: ..." without
// the closing word about the poll buffer.
struct TearlineFailure : std::exception {
  explicit TearlineFailure(std::string text) : message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};
struct ReadFailure : TearlineFailure {
  using TearlineFailure::TearlineFailure;
};
struct WriteFailure : TearlineFailure {
  using TearlineFailure::TearlineFailure;
};

// "Fehler: <what> (<reason of errno>)".
std::string DescribeFailure(std::string_view what, int err, bool writing);

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads exactly `n` bytes at `offset`, which lie within Size(); throws ReadFailure.
  virtual void ReadAt(std::uint64_t offset, char* dst, std::size_t n) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Throws WriteFailure.
  virtual void Write(std::string_view data) = 0;
  // The same for a long run of bytes, which a buffered sink writes out from where they
  // are instead of copying them into its buffer first.
  virtual void WriteLong(std::string_view data) { Write(data); }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string data) : data_(std::move(data)) {}
  std::uint64_t Size() const override { return data_.size(); }
  void ReadAt(std::uint64_t offset, char* dst, std::size_t n) override;

 private:
  std::string data_;
};

class StringSink : public ByteSink {
 public:
  void Write(std::string_view data) override { text.append(data); }
  std::string text;
};

// A regular file read at byte positions; its size is taken once, when the rewrite starts.
class FileSource : public ByteSource {
 public:
  // `fd` is not owned. `what` names the file in messages.
  FileSource(int fd, std::uint64_t size, std::string what);
  std::uint64_t Size() const override { return size_; }
  void ReadAt(std::uint64_t offset, char* dst, std::size_t n) override;

 private:
  int fd_;
  std::uint64_t size_;
  std::string what_;
};

// A buffered file writer; every write() is checked. Nothing is written by the destructor:
// Flush, Sync or Close say when data must be on disk, and CloseQuietly keeps what it can
// on a path that has already failed.
class FileSink : public ByteSink {
 public:
  static constexpr std::size_t kBufferSize = 1 << 20;
  static constexpr int kWindowsInFlight = 4;

  FileSink(UniqueFd fd, std::string what);
  // Every `step` bytes written form a window whose writeback to disk starts at once;
  // then the window kWindowsInFlight before it is waited for. The disk thus writes
  // while the rest is rewritten, and Sync at the end finds only the last windows left.
  // Durability still comes from Sync alone.
  void StartWritebackEvery(std::uint64_t step) { writeback_step_ = step; }
  // The file is to hold about `bytes`, written from its start: their blocks are taken at
  // once, beyond the file's end, instead of page by page as the writes come, which costs
  // the file system far less. Only a hint (where it fails, the writes take their blocks as
  // usual); Sync and Close give back what lies beyond the end written.
  void Reserve(std::uint64_t bytes);
  // What the buffer holds goes first, then `data` straight from where it is.
  void WriteLong(std::string_view data) override;
  void Write(std::string_view data) override {
    if (!failed_ && data.size() <= kBufferSize - used_) {
      std::memcpy(buffer_.get() + used_, data.data(), data.size());
      used_ += data.size();
      return;
    }
    WriteSlow(data);
  }
  void Flush();
  // Flush and fsync.
  void Sync();
  // Flush and close, with close() checked.
  void Close();
  // Flush and close, ignoring errors.
  void CloseQuietly();

 private:
  void WriteSlow(std::string_view data);
  void WriteOut(std::string_view data);
  void Written(std::uint64_t n);
  void ReleaseReserve();
  [[noreturn]] void Fail(int err);

  UniqueFd fd_;
  std::string what_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::uint64_t written_ = 0;         // bytes in the file
  std::uint64_t writeback_from_ = 0;  // end of the last window whose writeback started
  std::uint64_t writeback_step_ = 0;  // 0: never
  bool reserved_ = false;             // blocks may lie beyond the end written
};

}  // namespace kvn
