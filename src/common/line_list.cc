#include "common/line_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/text_reader.h"

namespace kvn {

// std::string compares through char_traits<char>, which orders like memcmp: unsigned
// bytes, a prefix first. That is exactly the byte order the lists need.

std::vector<std::string> SortedUnique(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

namespace {

constexpr std::size_t kChunk = 8;
// How far ahead a loop over lines in sorted order asks for the next line's bytes, so that
// the memory fetches several at once.
constexpr std::size_t kAhead = 16;

// A line and the 8 bytes of it that the current pass sorts by, as a big-endian number
// (zero past the end of the line), so that numbers order like the bytes they hold.
struct KeyedLine {
  std::uint64_t chunk = 0;
  std::string_view text;
};

std::uint64_t ChunkAt(std::string_view text, std::size_t from) {
  unsigned char bytes[kChunk] = {};
  if (from + kChunk <= text.size()) {
    std::memcpy(bytes, text.data() + from, kChunk);  // one load, the usual case
  } else if (from < text.size()) {
    std::memcpy(bytes, text.data() + from, text.size() - from);
  }
  std::uint64_t value = 0;
  for (unsigned char b : bytes) value = (value << 8) | b;
  return value;
}

void Prefetch(const std::vector<KeyedLine>& lines, std::size_t i, std::size_t end) {
  if (i + kAhead < end) __builtin_prefetch(lines[i + kAhead].text.data());
}

// Sorts by 8 bytes at a time, most significant first. Long lists are bound by memory,
// not by the processor: a pass reads each line of a group of equal beginnings once and
// then sorts numbers in the array, where a comparison sort would read two lines for
// every comparison. Among equal chunks a line that ends within the chunk goes first (it
// is the beginning of the others); equal lines end in one group, which marks all but its
// first in `duplicate`.
void SortByChunks(std::vector<KeyedLine>& lines, std::vector<bool>& duplicate) {
  struct Group {
    std::size_t begin, end, from;
  };
  std::vector<Group> todo{{0, lines.size(), 0}};
  while (!todo.empty()) {
    const Group g = todo.back();
    todo.pop_back();
    for (std::size_t i = g.begin; i < g.end; ++i) {
      Prefetch(lines, i, g.end);
      lines[i].chunk = ChunkAt(lines[i].text, g.from);
    }
    // Lines longer than the chunk all share the last length, std::min(size, limit).
    const std::size_t limit = g.from + kChunk + 1;
    const auto key = [limit](const KeyedLine& l) {
      return std::pair(l.chunk, std::min(l.text.size(), limit));
    };
    std::sort(lines.begin() + static_cast<std::ptrdiff_t>(g.begin),
              lines.begin() + static_cast<std::ptrdiff_t>(g.end),
              [&key](const KeyedLine& a, const KeyedLine& b) { return key(a) < key(b); });
    for (std::size_t i = g.begin; i < g.end;) {
      std::size_t j = i + 1;
      while (j < g.end && key(lines[j]) == key(lines[i])) ++j;
      if (key(lines[i]).second == limit) {
        if (j - i > 1) todo.push_back({i, j, g.from + kChunk});
      } else {
        for (std::size_t k = i + 1; k < j; ++k) duplicate[k] = true;
      }
      i = j;
    }
  }
}

}  // namespace

std::vector<std::string> SortedUniqueLines(std::string_view text, std::size_t width) {
  std::vector<KeyedLine> lines;
  for (std::string_view line : SplitTextLineViews(text, width)) lines.push_back({0, line});
  std::vector<bool> duplicate(lines.size());
  SortByChunks(lines, duplicate);
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Prefetch(lines, i, lines.size());
    if (!duplicate[i]) out.emplace_back(lines[i].text);
  }
  return out;
}

}  // namespace kvn
