#include "tearline/poll_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace kvn {

PollReader::PollReader(ByteSource& source, std::size_t window)
    : source_(source),
      size_(source.Size()),
      window_(std::max<std::size_t>(window, 16)),
      buffer_(std::make_unique_for_overwrite<char[]>(window_)) {}

void PollReader::Fill(std::uint64_t offset, std::size_t want) {
  // Bytes from `offset` that are already held move to the front and are not read again.
  std::size_t keep = 0;
  if (offset >= start_ && offset < start_ + held_) {
    keep = static_cast<std::size_t>(start_ + held_ - offset);
    std::memmove(buffer_.get(), buffer_.get() + (offset - start_), keep);
  }
  start_ = offset;
  held_ = keep;
  const std::size_t total =
      static_cast<std::size_t>(std::min<std::uint64_t>(std::max(want, window_), size_ - offset));
  if (total > keep) source_.ReadAt(offset + keep, buffer_.get() + keep, total - keep);
  held_ = total;
}

std::string_view PollReader::PeekSlow(std::uint64_t offset, std::size_t want) {
  if (offset >= size_) return {};
  want = static_cast<std::size_t>(std::min<std::uint64_t>(std::min(want, window_), size_ - offset));
  if (offset < start_ || offset + want > start_ + held_) Fill(offset, want);
  const std::size_t at = static_cast<std::size_t>(offset - start_);
  return {buffer_.get() + at, held_ - at};
}

namespace {

// True when some byte of `word` is below 0x20: only then can it hold CR, LF or Ctrl-Z.
bool HasControlByte(std::uint64_t word) {
  return ((word - 0x2020202020202020ull) & ~word & 0x8080808080808080ull) != 0;
}

bool IsLineStop(char c, bool ctrl_z_stops) {
  return c == '\r' || c == '\n' || (c == '\x1A' && ctrl_z_stops);
}

// Index of the first stop byte in `bytes`, or its size. Text is skipped sixteen bytes at a
// time where the processor compares so many at once, else eight; one comparison finds the
// bytes up to Ctrl-Z, and only those few are looked at one by one.
std::size_t FirstLineStop(std::string_view bytes, bool ctrl_z_stops) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i highest_stop = _mm_set1_epi8('\x1A');
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, highest_stop), v)));
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(mask));
      if (IsLineStop(bytes[k], ctrl_z_stops)) return k;
    }
  }
#endif
  while (i + 8 <= bytes.size()) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (HasControlByte(word)) {
      for (std::size_t k = i; k < i + 8; ++k)
        if (IsLineStop(bytes[k], ctrl_z_stops)) return k;
    }
    i += 8;
  }
  for (; i < bytes.size(); ++i)
    if (IsLineStop(bytes[i], ctrl_z_stops)) return i;
  return bytes.size();
}

}  // namespace

std::uint64_t PollReader::FindLineEnd(std::uint64_t from, std::uint64_t to, bool ctrl_z_stops) {
  // Most lines end within the bytes at hand.
  if (from >= start_ && from - start_ < held_) {
    const std::size_t at = static_cast<std::size_t>(from - start_);
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(held_ - at, to - from));
    const std::size_t stop = FirstLineStop({buffer_.get() + at, n}, ctrl_z_stops);
    if (stop < n) return from + stop;
    if (n == to - from) return to;
  }
  std::uint64_t pos = from;
  while (pos < to) {
    // Asking from `from` keeps the line's start in the window while its end is sought,
    // so that the caller finds the whole line at hand afterwards.
    const std::uint64_t seen = pos - from;
    std::string_view bytes =
        seen < window_
            ? Peek(from, static_cast<std::size_t>(seen + 1)).substr(static_cast<std::size_t>(seen))
            : Peek(pos);
    bytes =
        bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), to - pos)));
    const std::size_t stop = FirstLineStop(bytes, ctrl_z_stops);
    if (stop < bytes.size()) return pos + stop;
    pos += bytes.size();
  }
  return to;
}

bool PollReader::Contains(std::uint64_t from, std::uint64_t to, std::string_view needle) {
  const std::size_t overlap = needle.size() - 1;
  std::uint64_t pos = from;
  while (pos < to && to - pos >= needle.size()) {
    std::string_view bytes = Peek(pos, needle.size());
    bytes =
        bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), to - pos)));
    if (bytes.find(needle) != std::string_view::npos) return true;
    pos += bytes.size() - overlap;
  }
  return false;
}

bool PollReader::StartsWith(std::uint64_t from, std::uint64_t to, std::string_view prefix) {
  if (to - from < prefix.size()) return false;
  return Peek(from, prefix.size()).substr(0, prefix.size()) == prefix;
}

std::string_view PollReader::Bytes(std::uint64_t from, std::uint64_t to, std::string& scratch) {
  const std::size_t n = static_cast<std::size_t>(to - from);
  if (n <= window_) return Peek(from, n).substr(0, n);
  StringSink gathered;
  CopyTo(gathered, from, to);
  scratch = std::move(gathered.text);
  return scratch;
}

void PollReader::CopyTo(ByteSink& sink, std::uint64_t from, std::uint64_t to) {
  // A long run goes from the window to the sink as it was read, one copy less.
  const bool long_run = to - from >= kLongRun;
  while (from < to) {
    std::string_view bytes = Peek(from);
    bytes =
        bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), to - from)));
    if (long_run)
      sink.WriteLong(bytes);
    else
      sink.Write(bytes);
    from += bytes.size();
  }
}

}  // namespace kvn
