// The console of the start-up and of the tearline module: lines on standard output in
// the terminal's encoding, the bright banner colour, the progress line, error lines on
// standard error, and "wait for Enter" on standard input.
#pragma once

#include <cstdio>
#include <string_view>

namespace kvn {

class Console {
 public:
  // Streams are not owned. A terminal is detected on `out`.
  Console(std::FILE* out, std::FILE* in, std::FILE* err = stderr);
  static Console& Standard();

  bool IsTerminal() const { return is_terminal_; }

  // `text` is CP437; it is converted to UTF-8.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // A UTF-8 line that names things from outside (paths, values): shown as text only,
  // control bytes and bytes that are no UTF-8 as "?".
  void WriteTextLine(std::string_view utf8);
  // A line in foreground colour 15 (only on a terminal, and not under NO_COLOR), then
  // the old colours.
  void WriteBrightLine(std::string_view text);
  // A line about a problem, on the error stream: a script sees the progress on `out`
  // and what went wrong apart from it. `out` is flushed first, so that on one terminal
  // the lines come in their order.
  void WriteErrorLine(std::string_view text);
  // The same for a UTF-8 line that names things from outside, shown as WriteTextLine
  // shows it.
  void WriteErrorTextLine(std::string_view utf8);
  // Back to column 1 of the current line (only on a terminal: elsewhere a new line).
  void ReturnToLineStart();
  // Reads one line; end of input counts as Enter.
  void WaitForEnter();
  void Flush();

 private:
  std::FILE* out_;
  std::FILE* in_;
  std::FILE* err_;
  bool is_terminal_;
  bool colour_;  // a terminal, and NO_COLOR not set
};

}  // namespace kvn
