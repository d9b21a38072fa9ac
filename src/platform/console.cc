/*
 * Sends text to C streams, converting CP437 to UTF-8 and passing text that is already UTF-8
 * through TerminalSafe. The line methods flush at their end, while Write and ReturnToLineStart
 * leave their bytes in the stream's buffer until a later flush.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/cp437.h"
#include "common/terminal_text.h"

namespace kvn {

namespace {

// NO_COLOR, set and not empty, asks every program for no colour at all.
bool ColourWanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || *no_color == '\0';
}

}  // namespace

// colour_ is computed from is_terminal_, and members are initialised in the order of their
// declaration, so is_terminal_ must stay declared before it.
Console::Console(std::FILE* out, std::FILE* in, std::FILE* err)
    : out_(out),
      in_(in),
      err_(err),
      is_terminal_(isatty(fileno(out)) == 1),
      colour_(is_terminal_ && ColourWanted()) {}

Console& Console::Standard() {
  static Console console(stdout, stdin);
  return console;
}

void Console::Write(std::string_view text) {
  const std::string utf8 = Cp437ToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), out_);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void Console::WriteTextLine(std::string_view utf8) {
  const std::string shown = TerminalSafe(utf8);
  std::fwrite(shown.data(), 1, shown.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void Console::WriteBrightLine(std::string_view text) {
  // Only the foreground changes: background and blink stay as they are, and the
  // terminal's own foreground comes back afterwards.
  if (colour_) std::fputs("\x1b[97m", out_);
  // Not WriteLine, because the foreground has to be reset before the newline goes out.
  Write(text);
  if (colour_) std::fputs("\x1b[39m", out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void Console::WriteErrorLine(std::string_view text) {
  std::fflush(out_);
  const std::string utf8 = Cp437ToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), err_);
  std::fputc('\n', err_);
  std::fflush(err_);
}

void Console::WriteErrorTextLine(std::string_view utf8) {
  std::fflush(out_);
  const std::string shown = TerminalSafe(utf8);
  std::fwrite(shown.data(), 1, shown.size(), err_);
  std::fputc('\n', err_);
  std::fflush(err_);
}

void Console::ReturnToLineStart() {
  std::fputc(is_terminal_ ? '\r' : '\n', out_);
}

void Console::WaitForEnter() {
  // A prompt sent with Write may still be buffered and must be visible before the read blocks.
  std::fflush(out_);
  // An int, so that EOF stays distinct from a byte of value 255.
  int c;
  while ((c = std::fgetc(in_)) != EOF && c != '\n') {
  }
}

void Console::Flush() {
  std::fflush(out_);
}

}  // namespace kvn
