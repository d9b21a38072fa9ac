// The one writer of large files: a buffered sink whose every write() is checked, with
// the writeback and block reservation that a file of hundreds of megabytes needs. Failures
// are thrown, so that the code that fills a sink reads as the plain algorithm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kvn {

// Thrown by a sink that could not write. `message` is the German console line (UTF-8),
// "Fehler: ..." without a closing word about what stays unchanged.
struct WriteFailure : std::exception {
  explicit WriteFailure(std::string text) : message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

// "Fehler: <what> (<reason of errno>)".
std::string DescribeFailure(std::string_view what, int err, bool writing);

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Throws WriteFailure.
  virtual void Write(std::string_view data) = 0;
  // The same for a long run of bytes, which a buffered sink writes out from where they
  // are instead of copying them into its buffer first.
  virtual void WriteLong(std::string_view data) { Write(data); }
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
