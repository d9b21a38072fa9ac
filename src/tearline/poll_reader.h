// The poll buffer seen through one fixed window, addressed by byte position. The rewrite
// walks the buffer forward and only steps back within one mail (a body is scanned for its
// tearline, then copied), so memory stays at one window whatever the size of the buffer,
// of a mail or of a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tearline/byte_io.h"

namespace kvn {

class PollReader {
 public:
  static constexpr std::size_t kDefaultWindow = 1 << 20;
  // From this length on, a copy is worth write calls of its own.
  static constexpr std::uint64_t kLongRun = 256 << 10;

  // `source` must outlive the reader. `window` is at least 16 bytes.
  explicit PollReader(ByteSource& source, std::size_t window = kDefaultWindow);

  std::uint64_t size() const { return size_; }
  std::size_t window() const { return window_; }

  // The bytes from `offset` on that are at hand: at least min(want, size() - offset)
  // of them (`want` at most the window), maybe more. Empty at the end.
  std::string_view Peek(std::uint64_t offset, std::size_t want = 1) {
    // Inline for the common case: the bytes are in the window already.
    if (offset >= start_ && offset - start_ < held_ && want <= held_ - (offset - start_)) {
      const std::size_t at = static_cast<std::size_t>(offset - start_);
      return {buffer_.get() + at, held_ - at};
    }
    return PeekSlow(offset, want);
  }

  // The first position in [from, to) whose byte is CR or LF (and Ctrl-Z when
  // `ctrl_z_stops`); `to` when there is none.
  std::uint64_t FindLineEnd(std::uint64_t from, std::uint64_t to, bool ctrl_z_stops);

  // True when `needle` (not empty) lies wholly within [from, to).
  bool Contains(std::uint64_t from, std::uint64_t to, std::string_view needle);

  // True when the bytes at `from` begin with `prefix` and lie within `to`.
  bool StartsWith(std::uint64_t from, std::uint64_t to, std::string_view prefix);

  // The bytes [from, to): in the window when they fit, otherwise gathered in `scratch`.
  std::string_view Bytes(std::uint64_t from, std::uint64_t to, std::string& scratch);

  // Writes the bytes [from, to) to `sink`.
  void CopyTo(ByteSink& sink, std::uint64_t from, std::uint64_t to);

 private:
  std::string_view PeekSlow(std::uint64_t offset, std::size_t want);
  void Fill(std::uint64_t offset, std::size_t want);

  ByteSource& source_;
  std::uint64_t size_;
  std::size_t window_;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t start_ = 0;  // position of buffer_[0]
  std::size_t held_ = 0;     // bytes held from start_ on
};

}  // namespace kvn
