/*
 * Cuts text into lines at CR LF, lone CR or lone LF and stops at the first Ctrl-Z. Each read moves
 * pos_ past one line and its end, while the next CR and LF found are kept between reads. The split
 * functions drive one reader to its end.
 */
#include "common/text_reader.h"

#include <algorithm>
#include <cstring>

namespace kvn {

TextReader::TextReader(std::string_view text) : text_(text) {
  const void* z = std::memchr(text.data(), 26, text.size());
  end_ = z ? static_cast<std::size_t>(static_cast<const char*>(z) - text.data()) : text.size();
}

std::size_t TextReader::NextOf(char c, std::size_t& found) {
  if (pos_ >= end_) return end_;
  // A place found stays good until pos_ passes it, and end_ means none is left: in "a\nb\n" the CR
  // search runs once and gives 4.
  if (found == kNotSearched || found < pos_) {
    const void* p = std::memchr(text_.data() + pos_, c, end_ - pos_);
    found = p ? static_cast<std::size_t>(static_cast<const char*>(p) - text_.data()) : end_;
  }
  return found;
}

std::string TextReader::ReadLine(std::size_t width) {
  return std::string(ReadLineView(width));
}

std::string_view TextReader::ReadLineView(std::size_t width) {
  const std::size_t start = pos_;
  const std::size_t stop = std::min(NextOf('\r', next_cr_), NextOf('\n', next_lf_));
  const std::string_view line = text_.substr(start, std::min(stop - start, width));
  // Skips what width cut off, so the rest of a long line is dropped, not read as the next.
  pos_ = stop;
  if (pos_ < end_) {
    if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < end_ && text_[pos_] == '\n') ++pos_;
    } else {
      ++pos_;  // lone LF
    }
  }
  last_end_ = text_.substr(stop, pos_ - stop);
  return line;
}

std::size_t LineRoom(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  // Counts LF only, so a text with lone CRs reserves too little and the vector just grows.
  std::size_t lines = 1;
  for (const char* p = text.data();
       const void* lf = std::memchr(p, '\n', text.data() + text.size() - p);
       p = static_cast<const char*>(lf) + 1)
    ++lines;
  return lines;
}

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  lines.reserve(LineRoom(text));
  TextReader reader(text);
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine(width));
  return lines;
}

std::vector<std::string_view> SplitTextLineViews(std::string_view text, std::size_t width) {
  std::vector<std::string_view> lines;
  lines.reserve(LineRoom(text));
  TextReader reader(text);
  while (!reader.AtEnd()) lines.push_back(reader.ReadLineView(width));
  return lines;
}

}  // namespace kvn
