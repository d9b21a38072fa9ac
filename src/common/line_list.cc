#include "common/line_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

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

// The bytes a pass sorts by: seven, so that the key's lowest byte can tell how the line
// goes on and one number comparison decides.
constexpr std::size_t kChunk = 7;
// The lowest byte of a key for a line that goes on beyond the chunk; a line that ends
// within it has its length there (0 to 7), so it sorts before the lines it begins.
constexpr std::uint64_t kGoesOn = kChunk + 1;
// How far ahead a loop over lines in sorted order asks for the next line's bytes, so that
// the memory fetches several at once.
constexpr std::size_t kAhead = 16;

// A line and its key for the current pass: the 7 bytes from the pass's start as a
// big-endian number (zero past the end of the line), so that numbers order like the
// bytes they hold, and below them the length left, at most kGoesOn.
struct KeyedLine {
  std::uint64_t key = 0;
  TextPlace place;
};

std::uint64_t KeyAt(const char* text, std::size_t size, std::size_t from) {
  unsigned char bytes[kChunk] = {};
  const std::size_t left = size - from;  // a group's lines reach at least to `from`
  std::memcpy(bytes, text + from, std::min(left, kChunk));
  std::uint64_t value = 0;
  for (unsigned char b : bytes) value = (value << 8) | b;
  return (value << 8) | std::min<std::uint64_t>(left, kGoesOn);
}

TextPlace PlaceOf(std::string_view text, std::string_view line) {
  return {static_cast<std::uint32_t>(line.data() - text.data()),
          static_cast<std::uint32_t>(line.size())};
}

void Prefetch(const char* text, const std::vector<KeyedLine>& lines, std::size_t i,
              std::size_t end) {
  if (i + kAhead < end) __builtin_prefetch(text + lines[i + kAhead].place.offset);
}

// Sorts by 7 bytes at a time, most significant first. Long lists are bound by memory,
// not by the processor: a pass reads each line of a group of equal beginnings once and
// then sorts numbers in the array, where a comparison sort would read two lines for
// every comparison. Among equal chunks a line that ends within the chunk goes first (it
// is the beginning of the others); equal lines end in one group of equal keys, which
// marks all but its first in `duplicate`.
void SortByChunks(const char* text, std::vector<KeyedLine>& lines, std::vector<bool>& duplicate) {
  struct Group {
    std::size_t begin, end, from;
  };
  std::vector<Group> todo{{0, lines.size(), 0}};
  while (!todo.empty()) {
    const Group g = todo.back();
    todo.pop_back();
    for (std::size_t i = g.begin; i < g.end; ++i) {
      Prefetch(text, lines, i, g.end);
      const TextPlace p = lines[i].place;
      lines[i].key = KeyAt(text + p.offset, p.size, g.from);
    }
    std::sort(lines.begin() + static_cast<std::ptrdiff_t>(g.begin),
              lines.begin() + static_cast<std::ptrdiff_t>(g.end),
              [](const KeyedLine& a, const KeyedLine& b) { return a.key < b.key; });
    for (std::size_t i = g.begin; i < g.end;) {
      std::size_t j = i + 1;
      while (j < g.end && lines[j].key == lines[i].key) ++j;
      if ((lines[i].key & 0xff) == kGoesOn) {
        if (j - i > 1) todo.push_back({i, j, g.from + kChunk});
      } else {
        for (std::size_t k = i + 1; k < j; ++k) duplicate[k] = true;
      }
      i = j;
    }
  }
}

template <typename F>
void ForEachLinePlace(std::string_view text, std::size_t width, F f) {
  // A place holds 32-bit numbers.
  TextReader reader(text.substr(0, std::numeric_limits<std::uint32_t>::max()));
  while (!reader.AtEnd()) f(PlaceOf(text, reader.ReadLineView(width)));
}

}  // namespace

std::vector<TextPlace> LinePlaces(std::string_view text, std::size_t width) {
  std::vector<TextPlace> places;
  places.reserve(LineRoom(text));
  ForEachLinePlace(text, width, [&places](TextPlace p) { places.push_back(p); });
  return places;
}

std::vector<TextPlace> SortedUniqueLinePlaces(std::string_view text, std::size_t width) {
  std::vector<KeyedLine> lines;
  lines.reserve(LineRoom(text));
  ForEachLinePlace(text, width, [&lines](TextPlace p) { lines.push_back({0, p}); });
  std::vector<bool> duplicate(lines.size());
  SortByChunks(text.data(), lines, duplicate);
  std::vector<TextPlace> out;
  out.reserve(static_cast<std::size_t>(std::count(duplicate.begin(), duplicate.end(), false)));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!duplicate[i]) out.push_back(lines[i].place);
  return out;
}

std::vector<std::string> SortedUniqueLines(std::string_view text, std::size_t width) {
  const std::vector<TextPlace> places = SortedUniqueLinePlaces(text, width);
  std::vector<std::string> out;
  out.reserve(places.size());
  for (TextPlace p : places) out.emplace_back(text.substr(p.offset, p.size));
  return out;
}

}  // namespace kvn
