// Where the poll buffer rewrite reads from and writes to: the real files, or strings in
// tests. Failures are thrown, so that the rewrite itself reads as the plain algorithm;
// the writer of the real work file is platform/file_sink.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_sink.h"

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

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads exactly `n` bytes at `offset`, which lie within Size(); throws ReadFailure.
  virtual void ReadAt(std::uint64_t offset, char* dst, std::size_t n) = 0;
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

}  // namespace kvn
