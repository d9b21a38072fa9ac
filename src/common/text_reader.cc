#include "common/text_reader.h"

#include <cstring>

namespace kvn {

TextReader::TextReader(std::string_view text) : text_(text) {
  const void* z = std::memchr(text.data(), 26, text.size());
  end_ = z ? static_cast<std::size_t>(static_cast<const char*>(z) - text.data()) : text.size();
}

std::string TextReader::ReadLine(std::size_t width) {
  std::size_t start = pos_;
  std::size_t stop = start;
  while (stop < end_ && text_[stop] != '\r' && text_[stop] != '\n') ++stop;
  std::string line(text_.substr(start, std::min(stop - start, width)));
  pos_ = stop;
  if (pos_ < end_) {
    if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < end_ && text_[pos_] == '\n') ++pos_;
    } else {
      ++pos_;  // lone LF
    }
  }
  return line;
}

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  TextReader reader(text);
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine(width));
  return lines;
}

}  // namespace kvn
