// Reading CP437 text line by line, the way every text file of the system is read.
//
// A line ends at CR LF, at a lone LF or at a lone CR. Ctrl-Z (26) ends the text. A
// line longer than the reader's width keeps its first `width` bytes and the rest of
// the line is skipped. Reading at the end gives an empty line, so loops of the form
// "until AtEnd(): ReadLine()" behave like the classic text-file loop.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kvn {

inline constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

class TextReader {
 public:
  // `text` must outlive the reader.
  explicit TextReader(std::string_view text);

  // True once no further byte of text remains (end of data or Ctrl-Z).
  bool AtEnd() const { return pos_ >= end_; }

  // The next line, cut to `width` bytes; empty at the end.
  std::string ReadLine(std::size_t width = kWholeLine);
  // The same line as a view into the text.
  std::string_view ReadLineView(std::size_t width = kWholeLine);
  // The bytes that ended the line read last (CR LF, LF or CR); empty when the text
  // ended it.
  std::string_view LastLineEnd() const { return last_end_; }

 private:
  static constexpr std::size_t kNotSearched = std::string_view::npos;

  // The position of the next `c` at or after pos_, or end_. `found` keeps it from line
  // to line, so that each kind of line end is searched for once over the whole text.
  std::size_t NextOf(char c, std::size_t& found);

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // Ctrl-Z or the size of the text
  std::size_t next_cr_ = kNotSearched;
  std::size_t next_lf_ = kNotSearched;
  std::string_view last_end_;
};

// Room for the lines of `text` when its lines end in LF or CR LF (a lone CR is rare): one
// quick count saves a list its regrowth, which for long files moves every line again.
std::size_t LineRoom(std::string_view text);

// Every line of `text`, each cut to `width`: the lines the loop above would read.
std::vector<std::string> SplitTextLines(std::string_view text, std::size_t width = kWholeLine);
// The same lines as views into `text`.
std::vector<std::string_view> SplitTextLineViews(std::string_view text,
                                                 std::size_t width = kWholeLine);

// Appends `line` and CR LF: every line written by the system ends so.
inline void AppendCrLfLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

}  // namespace kvn
